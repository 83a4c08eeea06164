#pragma once

#include <unordered_map>
#include <vector>

#include "app/world_renderer.hpp"

namespace hk::app {

// Splits the 3D items of a frame into those that stood still lately, which the renderer keeps
// in a cached picture, and those that move (a tile in flight, a spinning marker), which it
// draws over that picture every frame. An item counts as still again once it has not changed
// for `settleSeconds`.
class LayerSplit {
  public:
    explicit LayerSplit(double settleSeconds = 0.3) : settle_(settleSeconds) {}

    struct Result {
        std::vector<const WorldItem*> still, moving;
        bool stillChanged = false;  // the cached picture of still items must be redrawn
    };
    // `items` must outlive the result.
    Result update(const std::vector<WorldItem>& items, double now);
    // The next update redraws the still picture (camera moved, window resized).
    void invalidate() { forced_ = true; }

  private:
    struct Track {
        WorldItem item;
        double lastChange = 0;
        bool moving = false;
        unsigned seen = 0;
    };
    double settle_;
    bool forced_ = true;
    unsigned generation_ = 0;
    std::unordered_map<const SceneObject*, Track> tracks_;
};

}  // namespace hk::app
