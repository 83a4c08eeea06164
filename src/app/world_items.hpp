#pragma once

#include <unordered_map>
#include <vector>

#include "app/world_renderer.hpp"
#include "platform/scene.hpp"

namespace hk::app {

// The 3D items of the frames, kept from one frame to the next. When the scene names the few
// objects changed since the last frame (the spinning marker's two quads) and each is a drawn
// object without children, only their items are worked out again; anything else walks the
// whole scene. The items come out the same either way.
class WorldItems {
  public:
    struct Update {
        bool walked = true;           // every item was worked out again
        std::vector<size_t> changed;  // else the positions of the items that were
    };
    const Update& update(Scene& scene, const SceneChanges& changes, const SceneObject* highlighted);
    // No items; the next update walks the scene.
    void clear();
    const std::vector<WorldItem>& items() const { return items_; }

  private:
    bool updateChanged(const SceneChanges& changes, const SceneObject* highlighted);

    std::vector<WorldItem> items_;
    std::unordered_map<const SceneObject*, size_t> positions_;
    const SceneObject* highlighted_ = nullptr;
    bool walked_ = false;  // the items hold a walk of the scene and what changed since
    Update update_;
};

}  // namespace hk::app
