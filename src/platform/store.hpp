#pragma once

#include <map>
#include <memory>
#include <string>
#include <variant>

namespace hk {

// The persistent key-value store of integers and texts. A missing integer reads 0, a missing
// text reads empty. Writes between begin() and commit() land together or not at all; a write
// outside them lands on its own. A write never throws: a store that cannot save keeps the
// values in memory and says so (see SqliteStore).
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

// How opening the progress file went. Every outcome but `saving` and `movedAside` plays on
// with the values in memory and writes nothing to the file.
enum class StoreOpening {
    saving,      // a healthy or new store: progress is saved
    movedAside,  // not a store of ours or damaged: moved aside with its journal, a fresh one saves
    busy,        // another program holds the store's lock: not saved, nothing touched
    secondCopy,  // another copy of the game is running on this store: not saved, nothing touched
    readOnly,    // the file or its folder cannot be written: what it holds is loaded, not saved
    notAFile,    // a directory, device or FIFO: refused, nothing renamed
    noFolder,    // its folder does not exist and cannot be made: not saved
};

// The progress file: one SQLite database, read whole at open and kept in memory. Writes go to
// memory and to the file; a write the file refuses (busy, full, read-only) stays waiting and
// is written whole, with whatever waits with it, at the next write or `flush()`.
class SqliteStore : public KeyValueStore {
  public:
    struct Options {
        // How long opening waits for another program's lock before giving up.
        double openBusySeconds = 3;
        // How long a write waits; what it could not write waits for the next one.
        double writeBusySeconds = 0.5;
        // Hold "<path>.lock" for the store's lifetime, so that a second copy notices.
        bool lifetimeLock = true;
    };
    explicit SqliteStore(const std::string& path);
    SqliteStore(const std::string& path, Options options);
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

    StoreOpening opening() const { return opening_; }
    // True while writes reach the file.
    bool saving() const;
    // One line on how the store was opened, for the log; empty for a plain healthy open.
    const std::string& openNote() const { return openNote_; }
    // Writes a failed write left waiting, as one transaction. False when they still wait.
    bool flush();
    bool unsaved() const { return !pending_.empty() && saving(); }
    // Why the last write failed; empty when the file holds everything written so far.
    const std::string& writeProblem() const { return writeProblem_; }

    // "$XDG_DATA_HOME/hkmahjong/progress.db", or "~/.local/share/hkmahjong/progress.db".
    static std::string defaultPath();

  private:
    using Value = std::variant<int, std::string>;
    void open(const std::string& path);
    void write(const std::string& key, Value value);

    struct Database;
    std::unique_ptr<Database> db_;  // null when nothing is written to a file
    Options options_;
    StoreOpening opening_ = StoreOpening::saving;
    std::string openNote_;
    std::string writeProblem_;
    std::map<std::string, Value> values_;
    std::map<std::string, Value> pending_;  // written to memory, not yet to the file
    std::map<std::string, Value> batch_;    // written since begin(), waiting for commit()
    bool inBatch_ = false;
    int lockFd_ = -1;
};

}  // namespace hk
