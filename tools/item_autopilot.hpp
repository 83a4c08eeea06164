#pragma once

// The part of the sim's autopilot that uses the items seat 1 carries: at each moment the table
// offers them (before the deal, in his turn, at an exhausted wall) it opens the item panel once
// and makes one pick, chosen uniformly among the picks the panel would accept, then answers
// whatever that item asks (tiles to be dealt, a seat to look at or to hit, going on after the
// wall is rebuilt). Header-only, like the driver.

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/device.hpp"
#include "platform/scene.hpp"
#include "table/allcsrd.hpp"

namespace hk::tool {

class ItemAutopilot {
  public:
    using Press = std::function<bool(SceneObject*)>;

    // The picks come from the autopilot's own generator, seeded with the run's seed, so that
    // they leave the table's draws alone.
    ItemAutopilot(Scene& scene, const AllCsrd& table, uint64_t seed, Press press)
        : table_(table), random_(seed), press_(std::move(press)) {
        offer_ = scene.find("Canvas/Pan1/Usetool");
        inturn_ = scene.find("Canvas/Pan1/Turntool");
        panel_ = scene.find("Canvas/Pan1/Toolpanel");
        go_ = scene.find("Canvas/Pan1/Toolpanel/Go");
        tilechoice_ = scene.find("Canvas/Pan1/Selectcard");
        dealchosen_ = scene.find("Canvas/Pan1/Selectcard/Done");
        magnifier_ = scene.find("Canvas/Pan1/Mglasspan");
        closemagnifier_ = scene.find("Canvas/Pan1/Mglasspan/Close");
        badhand_ = scene.find("Canvas/Pan1/Bhandpan");
        goon_ = scene.find("Canvas/Pan1/Contin");
        for (int i = 1; i <= 6; ++i) {
            const std::string n = std::to_string(i);
            items_.push_back({scene.find("Canvas/Pan1/Toolpanel/Btn" + n),
                              scene.find("Canvas/Pan1/Toolpanel/Used" + n),
                              scene.find("Canvas/Pan1/Toolpanel/Limit" + n),
                              scene.find("Canvas/Pan1/Toolpanel/Carried" + n)});
        }
        for (int c = 0; c < kCounters; ++c) {
            const std::string n = std::to_string(c);
            counters_.push_back(scene.find("Canvas/Pan1/Selectcard/Count" + n));
            plus_.push_back(scene.find("Canvas/Pan1/Selectcard/Keys/Plus" + n));
        }
        for (int s = 2; s <= 4; ++s) {
            lookat_.push_back(scene.find("Canvas/Pan1/Mglasspan/Seat" + std::to_string(s)));
            hit_.push_back(scene.find("Canvas/Pan1/Bhandpan/Seat" + std::to_string(s)));
        }
    }

    // One step with the items when one is due; false when the items ask for nothing now.
    // `moment` tells the human's turns apart, so that each is offered the panel once.
    bool act(long moment) {
        if (!shown(panel_)) picked_ = false;
        if (shown(tilechoice_)) return choosetiles();
        if (shown(magnifier_))
            return table_.player1turn == 2 ? pressany(lookat_) : press(closemagnifier_);
        if (shown(badhand_)) return hitaseat();
        if (press(goon_)) return true;
        if (shown(panel_)) return pick();
        if (press(offer_)) return true;
        if (table_.player1turn == 1 && table_.gamestate == 2 && moment != lastturn_) {
            lastturn_ = moment;
            return press(inturn_);
        }
        return false;
    }

  private:
    // The tile choice: a counter per face (four copies each), then one per flower; five tiles.
    static constexpr int kFaceCounters = 34;
    static constexpr int kCounters = 42;
    static constexpr int kMostChosen = 5;

    struct ItemRow {
        SceneObject *button, *used, *limit, *carried;
    };

    static bool shown(const SceneObject* o) { return o && o->activeInHierarchy(); }
    static int number(const SceneObject* o) {
        return o && o->label() ? std::atoi(o->label()->text.c_str()) : 0;
    }
    bool press(SceneObject* o) { return shown(o) && press_(o); }

    // One of the controls, uniformly.
    bool pressany(const std::vector<SceneObject*>& choices) {
        if (choices.empty()) return false;
        return press(
            choices[static_cast<size_t>(random_.range(0, static_cast<int>(choices.size())))]);
    }

    // A pick the panel accepts: the item is offered now, carried, and not at its limit.
    bool pick() {
        if (picked_) return press(go_);
        picked_ = true;
        std::vector<SceneObject*> legal;
        for (const ItemRow& row : items_)
            if (shown(row.button) && number(row.carried) >= 1 &&
                number(row.used) < number(row.limit))
                legal.push_back(row.button);
        return legal.empty() ? press(go_) : pressany(legal);
    }

    // Up to five tiles, each a counter that can still rise, then the deal.
    bool choosetiles() {
        int chosen = 0;
        std::vector<SceneObject*> legal;
        for (size_t c = 0; c < counters_.size(); ++c) {
            const int held = number(counters_[c]);
            chosen += held;
            if (held < (c < kFaceCounters ? 4 : 1)) legal.push_back(plus_[c]);
        }
        if (chosen >= kMostChosen || legal.empty()) return press(dealchosen_);
        return pressany(legal);
    }

    // A seat that has not declared ready.
    bool hitaseat() {
        std::vector<SceneObject*> legal;
        for (int s = 2; s <= 4; ++s)
            if (table_.Allplayers[s]->listenind == 0)
                legal.push_back(hit_[static_cast<size_t>(s - 2)]);
        return pressany(legal);
    }

    const AllCsrd& table_;
    Random random_;
    Press press_;
    SceneObject *offer_ = nullptr, *inturn_ = nullptr, *panel_ = nullptr, *go_ = nullptr,
                *tilechoice_ = nullptr, *dealchosen_ = nullptr, *magnifier_ = nullptr,
                *closemagnifier_ = nullptr, *badhand_ = nullptr, *goon_ = nullptr;
    std::vector<ItemRow> items_;
    std::vector<SceneObject*> counters_, plus_, lookat_, hit_;
    bool picked_ = false;  // the panel now open has had its pick
    long lastturn_ = -1;
};

}  // namespace hk::tool
