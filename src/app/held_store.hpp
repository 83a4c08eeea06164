#pragma once

#include <memory>
#include <string>

#include "platform/store.hpp"

namespace hk::app {

// The progress store while the game starts: what the first scene writes (entering the table
// costs energy) is read back at once but reaches the file only once the game is known to run,
// with `release()`. A game that cannot open its window and ends changes nothing in the file.
// The game's own save points begun meanwhile are kept: one still open at the release lands
// with its commit.
class HeldStore : public KeyValueStore {
  public:
    explicit HeldStore(std::unique_ptr<SqliteStore> store);
    SqliteStore& inner() { return *store_; }
    void release();

    bool hasKey(const std::string& key) const override { return store_->hasKey(key); }
    int getInt(const std::string& key) const override { return store_->getInt(key); }
    std::string getText(const std::string& key) const override { return store_->getText(key); }
    void setInt(const std::string& key, int value) override { store_->setInt(key, value); }
    void setText(const std::string& key, const std::string& value) override {
        store_->setText(key, value);
    }
    void begin() override;
    void commit() override;

  private:
    std::unique_ptr<SqliteStore> store_;
    bool holding_ = true;
    bool gameSavePoint_ = false;  // the game began a save point while the writes were held
};

}  // namespace hk::app
