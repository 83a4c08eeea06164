#include "app/held_store.hpp"

namespace hk::app {

// The held writes are one save point of the store, never committed when the game ends first.
HeldStore::HeldStore(std::unique_ptr<SqliteStore> store) : store_(std::move(store)) {
    store_->begin();
}

void HeldStore::release() {
    if (!holding_) return;
    holding_ = false;
    if (!gameSavePoint_) store_->commit();
}

void HeldStore::begin() {
    if (holding_)
        gameSavePoint_ = true;
    else
        store_->begin();
}

void HeldStore::commit() {
    if (holding_)
        gameSavePoint_ = false;
    else
        store_->commit();
}

}  // namespace hk::app
