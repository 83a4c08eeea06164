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
        // Where it changed: the places (unit shapes) of the items that left or joined it, or
        // everywhere (the first picture, after invalidate()).
        bool stillChangedEverywhere = false;
        std::vector<Mat4> stillChangedAt;
    };
    // `items` must outlive the result.
    Result update(const std::vector<WorldItem>& items, double now);
    // The same when `items` are the objects of the last update in the same order, and only
    // those at the positions `changed` may differ from then.
    Result update(const std::vector<WorldItem>& items, const std::vector<size_t>& changed,
                  double now);
    // The next update redraws the still picture (camera moved, window resized).
    void invalidate() { forced_ = true; }

  private:
    struct Track {
        WorldItem item;
        double lastChange = 0;
        bool moving = false;
        unsigned seen = 0;
    };
    static void noteStillChange(const Track& t, Result& result);
    // Follows an item's track into this frame and files the item as still or moving.
    void follow(Track& t, const WorldItem& item, bool compare, double now, Result& result) const;

    double settle_;
    bool forced_ = true;
    unsigned generation_ = 0;
    std::unordered_map<const SceneObject*, Track> tracks_;
    std::vector<Track*> trackAt_;  // the track of each item of the last update
    std::vector<bool> movingAt_;   // and whether it is moving
};

}  // namespace hk::app
