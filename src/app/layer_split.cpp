#include "app/layer_split.hpp"

namespace hk::app {

// The still picture changes where the track's item stands: it leaves or joins the picture.
void LayerSplit::noteStillChange(const Track& t, Result& result) {
    result.stillChanged = true;
    result.stillChangedAt.push_back(t.item.model);
}

void LayerSplit::follow(Track& t, const WorldItem& item, bool compare, double now,
                        Result& result) const {
    if (compare && !(t.item == item)) {
        if (!t.moving) noteStillChange(t, result);
        t.item = item;
        t.lastChange = now;
        t.moving = true;
    } else if (t.moving && now - t.lastChange >= settle_) {
        t.moving = false;
        noteStillChange(t, result);
    }
    (t.moving ? result.moving : result.still).push_back(&item);
}

LayerSplit::Result LayerSplit::update(const std::vector<WorldItem>& items, double now) {
    Result result;
    result.stillChanged = result.stillChangedEverywhere = forced_;
    forced_ = false;
    ++generation_;
    trackAt_.clear();
    movingAt_.clear();
    result.still.reserve(items.size());
    for (const WorldItem& item : items) {
        auto [it, added] = tracks_.try_emplace(item.object);
        Track& t = it->second;
        t.seen = generation_;
        trackAt_.push_back(&t);
        if (added) {
            // Something new (a scene load, a copy of a template) joins the still picture.
            t.item = item;
            noteStillChange(t, result);
            result.still.push_back(&item);
        } else {
            follow(t, item, true, now, result);
        }
        movingAt_.push_back(t.moving);
    }
    for (auto it = tracks_.begin(); it != tracks_.end();) {
        if (it->second.seen == generation_) {
            ++it;
            continue;
        }
        if (!it->second.moving) noteStillChange(it->second, result);
        it = tracks_.erase(it);
    }
    return result;
}

LayerSplit::Result LayerSplit::update(const std::vector<WorldItem>& items,
                                      const std::vector<size_t>& changed, double now) {
    Result result;
    result.stillChanged = result.stillChangedEverywhere = forced_;
    forced_ = false;
    std::vector<bool> compare(items.size());
    for (size_t i : changed) compare[i] = true;
    result.still.reserve(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        // Most items neither changed nor moved lately: their tracks, each in a node of its
        // own, are not looked at.
        if (!compare[i] && !movingAt_[i]) {
            result.still.push_back(&items[i]);
            continue;
        }
        follow(*trackAt_[i], items[i], compare[i], now, result);
        movingAt_[i] = trackAt_[i]->moving;
    }
    return result;
}

}  // namespace hk::app
