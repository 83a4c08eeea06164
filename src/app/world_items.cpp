#include "app/world_items.hpp"

#include "app/scene_walk.hpp"

namespace hk::app {

const WorldItems::Update& WorldItems::update(Scene& scene, const SceneChanges& changes,
                                             const SceneObject* highlighted) {
    update_.changed.clear();
    update_.walked = !walked_ || changes.all || highlighted != highlighted_ ||
                     !updateChanged(changes, highlighted);
    if (update_.walked) {
        update_.changed.clear();
        collectWorldItems(scene, highlighted, items_);
        positions_.clear();
        for (size_t i = 0; i < items_.size(); ++i) positions_[items_[i].object] = i;
        highlighted_ = highlighted;
        walked_ = true;
    }
    return update_;
}

// Objects on the on-screen layer draw no item. Any other object must have had an item in the
// last frame, still draw one and have no children, whose places follow its own.
bool WorldItems::updateChanged(const SceneChanges& changes, const SceneObject* highlighted) {
    for (size_t k = 0; k < changes.count; ++k) {
        const SceneObject* changed = changes.objects[k];
        if (changed->onScreen) continue;
        auto at = positions_.find(changed);
        if (at == positions_.end() || !changed->children().empty()) return false;
        if (!describeWorldItem(*changed, worldMatrixOf(*changed), highlighted, items_[at->second]))
            return false;
        update_.changed.push_back(at->second);
    }
    return true;
}

void WorldItems::clear() {
    items_.clear();
    positions_.clear();
    walked_ = false;
}

}  // namespace hk::app
