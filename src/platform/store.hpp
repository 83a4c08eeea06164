#pragma once

#include <map>
#include <memory>
#include <string>

namespace hk {

// The persistent key-value store of integers and texts. A missing integer reads 0, a missing
// text reads empty. Writes between begin() and commit() land together or not at all.
class KeyValueStore {
  public:
    virtual ~KeyValueStore() = default;
    virtual bool hasKey(const std::string& key) const = 0;
    virtual int getInt(const std::string& key) const = 0;
    virtual std::string getText(const std::string& key) const = 0;
    virtual void setInt(const std::string& key, int value) = 0;
    virtual void setText(const std::string& key, const std::string& value) = 0;
    virtual void begin() = 0;
    virtual void commit() = 0;
};

// Keeps everything in memory (tests, tools, simulations).
class MemoryStore : public KeyValueStore {
  public:
    bool hasKey(const std::string& key) const override;
    int getInt(const std::string& key) const override;
    std::string getText(const std::string& key) const override;
    void setInt(const std::string& key, int value) override;
    void setText(const std::string& key, const std::string& value) override;
    void begin() override {}
    void commit() override {}

  private:
    std::map<std::string, int> ints_;
    std::map<std::string, std::string> texts_;
};

// One SQLite database file. A file that is not a database or cannot be read is moved aside
// (renamed, never deleted) and a fresh store is started; `recoveryNote()` then says so.
class SqliteStore : public KeyValueStore {
  public:
    explicit SqliteStore(const std::string& path);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    bool hasKey(const std::string& key) const override;
    int getInt(const std::string& key) const override;
    std::string getText(const std::string& key) const override;
    void setInt(const std::string& key, int value) override;
    void setText(const std::string& key, const std::string& value) override;
    void begin() override;
    void commit() override;

    // Empty, or a line telling that a damaged store was moved aside and where.
    const std::string& recoveryNote() const { return recoveryNote_; }

    // "$XDG_DATA_HOME/hkmahjong/progress.db", or "~/.local/share/hkmahjong/progress.db".
    static std::string defaultPath();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string recoveryNote_;
};

}  // namespace hk
