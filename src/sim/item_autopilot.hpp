#pragma once

// The part of the sim's autopilot that uses the items seat 1 carries: at each moment the table
// offers them (before the deal, in his turn, at an exhausted wall) it opens the item panel once
// and makes one pick, chosen uniformly among the picks the panel would accept, then answers
// whatever that item asks (tiles to be dealt, a seat to look at or to hit, going on after the
// wall is rebuilt).

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/device.hpp"
#include "platform/scene.hpp"
#include "table/allcsrd.hpp"

namespace hk::sim {

class ItemAutopilot {
  public:
    using Press = std::function<bool(SceneObject*)>;

    // The picks come from the autopilot's own generator, seeded with the run's seed, so that
    // they leave the table's draws alone.
    ItemAutopilot(Scene& scene, const AllCsrd& table, uint64_t seed, Press press);

    // One step with the items when one is due; false when the items ask for nothing now.
    // `moment` tells the human's turns apart, so that each is offered the panel once.
    bool act(long moment);

  private:
    struct ItemRow {
        SceneObject *button, *used, *limit, *carried;
    };

    static bool shown(const SceneObject* o) { return o && o->activeInHierarchy(); }
    static int number(const SceneObject* o);
    bool press(SceneObject* o) { return shown(o) && press_(o); }
    bool pressAny(const std::vector<SceneObject*>& choices);
    bool pick();
    bool chooseTiles();
    bool hitASeat();

    const AllCsrd& table_;
    Random random_;
    Press press_;
    SceneObject *offer_ = nullptr, *inTurn_ = nullptr, *panel_ = nullptr, *go_ = nullptr,
                *tileChoice_ = nullptr, *dealChosen_ = nullptr, *magnifier_ = nullptr,
                *closeMagnifier_ = nullptr, *badHand_ = nullptr, *goOn_ = nullptr;
    std::vector<ItemRow> items_;
    std::vector<SceneObject*> counters_, plus_, lookAt_, hit_;
    bool picked_ = false;  // the panel now open has had its pick
    long lastTurn_ = -1;
};

}  // namespace hk::sim
