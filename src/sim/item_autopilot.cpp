/*
 * Plays seat 1's items by pressing the controls the scene shows. The constructor looks the
 * controls up once, and `act` then picks its step from which panel is open, ending at the first
 * press that succeeds. Panels asking for an answer come before the item panel, and that before
 * opening it. `picked_` limits an open panel to one pick and `lastTurn_` limits a turn to one
 * opening.
 */
#include "sim/item_autopilot.hpp"

#include <cstdlib>
#include <string>

namespace hk::sim {

ItemAutopilot::ItemAutopilot(Scene& scene, const AllCsrd& table, uint64_t seed, Press press)
    : table_(table), random_(seed), press_(std::move(press)) {
    // These pointers are kept for the autopilot's life, so the scene's objects must outlive it. A
    // control that was not found is null, which `shown` treats as hidden.
    offer_ = scene.find("Canvas/Pan1/Usetool");
    inTurn_ = scene.find("Canvas/Pan1/Turntool");
    panel_ = scene.find("Canvas/Pan1/Toolpanel");
    go_ = scene.find("Canvas/Pan1/Toolpanel/Go");
    tileChoice_ = scene.find("Canvas/Pan1/Selectcard");
    dealChosen_ = scene.find("Canvas/Pan1/Selectcard/Done");
    magnifier_ = scene.find("Canvas/Pan1/Mglasspan");
    closeMagnifier_ = scene.find("Canvas/Pan1/Mglasspan/Close");
    badHand_ = scene.find("Canvas/Pan1/Bhandpan");
    goOn_ = scene.find("Canvas/Pan1/Contin");
    for (int i = 1; i <= 6; ++i) {
        const std::string n = std::to_string(i);
        items_.push_back({scene.find("Canvas/Pan1/Toolpanel/Btn" + n),
                          scene.find("Canvas/Pan1/Toolpanel/Used" + n),
                          scene.find("Canvas/Pan1/Toolpanel/Limit" + n),
                          scene.find("Canvas/Pan1/Toolpanel/Carried" + n)});
    }
    for (int c = 0; c < kChoiceCounters; ++c) {
        const std::string n = std::to_string(c);
        counters_.push_back(scene.find("Canvas/Pan1/Selectcard/Count" + n));
        plus_.push_back(scene.find("Canvas/Pan1/Selectcard/Keys/Plus" + n));
    }
    // Index 0 in both lists is seat 2.
    for (int s = 2; s <= 4; ++s) {
        lookAt_.push_back(scene.find("Canvas/Pan1/Mglasspan/Seat" + std::to_string(s)));
        hit_.push_back(scene.find("Canvas/Pan1/Bhandpan/Seat" + std::to_string(s)));
    }
}

bool ItemAutopilot::act(long moment) {
    // The flag is reset when a call finds the panel closed, which readies it for the next opening.
    if (!shown(panel_)) picked_ = false;
    if (shown(tileChoice_)) return chooseTiles();
    // A seat is chosen while `player1turn` is 2; in other states the panel is closed.
    if (shown(magnifier_))
        return table_.turn.player1turn == 2 ? pressAny(lookAt_) : press(closeMagnifier_);
    if (shown(badHand_)) return hitASeat();
    if (press(goOn_)) return true;
    if (shown(panel_)) return pick();
    if (press(offer_)) return true;
    if (table_.turn.player1turn == 1 && table_.turn.gamestate == TablePhase::playing &&
        moment != lastTurn_) {
        // Noted before the press, so a press that fails still uses up this turn's offer.
        lastTurn_ = moment;
        return press(inTurn_);
    }
    return false;
}

// Reads the number from the label's text; a missing control, a missing label or text that is no
// number gives 0.
int ItemAutopilot::number(const SceneObject* o) {
    return o && o->label() ? std::atoi(o->label()->text.c_str()) : 0;
}

// One of the controls, uniformly.
bool ItemAutopilot::pressAny(const std::vector<SceneObject*>& choices) {
    if (choices.empty()) return false;
    // Relies on `range` leaving out its upper bound: three choices give an index from 0 to 2.
    return press(choices[static_cast<size_t>(random_.range(0, static_cast<int>(choices.size())))]);
}

// A pick the panel accepts: the item is offered now, carried, and not at its limit.
bool ItemAutopilot::pick() {
    // The pick and the confirmation take two calls: the first presses an item, the next presses
    // Go. With no legal item, Go is pressed at once.
    if (picked_) return press(go_);
    picked_ = true;
    std::vector<SceneObject*> legal;
    for (const ItemRow& row : items_)
        if (shown(row.button) && number(row.carried) >= 1 && number(row.used) < number(row.limit))
            legal.push_back(row.button);
    return legal.empty() ? press(go_) : pressAny(legal);
}

// Up to five tiles, each a counter that can still rise, then the deal.
bool ItemAutopilot::chooseTiles() {
    // One press per call. The total is read from the labels again each time, so no count has to be
    // kept here.
    int chosen = 0;
    std::vector<SceneObject*> legal;
    for (size_t c = 0; c < counters_.size(); ++c) {
        const int held = number(counters_[c]);
        chosen += held;
        // Counters below `kFaceCounters` may rise to 4, the rest to 1.
        if (held < (c < kFaceCounters ? 4 : 1)) legal.push_back(plus_[c]);
    }
    if (chosen >= kMostChosen || legal.empty()) return press(dealChosen_);
    return pressAny(legal);
}

// A seat that has not declared ready.
bool ItemAutopilot::hitASeat() {
    std::vector<SceneObject*> legal;
    for (int s = 2; s <= 4; ++s)
        if (table_.seat(Seat(s)).listenind == 0) legal.push_back(hit_[static_cast<size_t>(s - 2)]);
    // With no seat left to hit, nothing is pressed and the result is false.
    return pressAny(legal);
}

}  // namespace hk::sim
