#include "app/layer_split.hpp"

namespace hk::app {

LayerSplit::Result LayerSplit::update(const std::vector<WorldItem>& items, double now) {
    Result result;
    result.stillChanged = forced_;
    forced_ = false;
    ++generation_;
    for (const WorldItem& item : items) {
        auto [it, added] = tracks_.try_emplace(item.object);
        Track& t = it->second;
        t.seen = generation_;
        if (added) {
            // Something new (a scene load, a copy of a template) joins the still picture.
            t.item = item;
            result.stillChanged = true;
        } else if (!(t.item == item)) {
            t.item = item;
            t.lastChange = now;
            if (!t.moving) result.stillChanged = true;
            t.moving = true;
        } else if (t.moving && now - t.lastChange >= settle_) {
            t.moving = false;
            result.stillChanged = true;
        }
        (t.moving ? result.moving : result.still).push_back(&item);
    }
    for (auto it = tracks_.begin(); it != tracks_.end();) {
        if (it->second.seen == generation_) {
            ++it;
            continue;
        }
        if (!it->second.moving) result.stillChanged = true;
        it = tracks_.erase(it);
    }
    return result;
}

}  // namespace hk::app
