/*
 * Plays seat 1 by a computer seat's policy, pressing the buttons a person would use. `answer`
 * looks at a win first, then at declaring ready, then at a claim, and in seat 1's own turn at a
 * kong before the discard. The decisions come from rule functions that read the table's state,
 * with separate ones for the strong policy, and are carried out through `press`. Declaring ready
 * spans two calls, joined by `declaring_` and `option_`.
 */
#include "sim/policy_pilot.hpp"

#include <cstdlib>

#include "table/computer_seats.hpp"
#include "table/rules/ai.hpp"
#include "table/rules/claim_rules.hpp"
#include "table/rules/strong_policy.hpp"
#include "table/rules/vocabulary.hpp"

namespace hk::sim {

namespace {

// The number an option button shows: its first text.
int shownNumber(const SceneObject& o) {
    // A label of the button itself goes before those of its children; with no label at all the
    // number is 0.
    if (o.label()) return std::atoi(o.label()->text.c_str());
    for (const auto& child : o.children())
        if (child->label()) return std::atoi(child->label()->text.c_str());
    return 0;
}

}  // namespace

PolicyPilot::PolicyPilot(Scene& scene, AllCsrd& table, SeatPolicy policy, Press press)
    : table_(table), policy_(policy), press_(std::move(press)) {
    eat_ = scene.find("Canvas/Eat");
    pass_ = scene.find("Canvas/Pass");
    listen_ = scene.find("Canvas/Listen");
    // The scene must have this object, since its children are walked directly when the ready
    // options are searched.
    canvas_ = scene.find("Canvas");
    kong_ = scene.find("Canvas/Steel");
    pong_ = scene.find("Canvas/Collide");
    // The order matters: `answerClaim` uses the position in this list as the chow's number.
    for (const char* chow : {"Canvas/UP1", "Canvas/UP2", "Canvas/UP3"})
        chows_.push_back(scene.find(chow));
    ownKong_ = scene.find("Canvas/DSteel1");
    addedKong_ = scene.find("Canvas/ASteel");
}

bool PolicyPilot::answer() {
    if (shown(eat_)) return answerWin();
    // False here can also mean that the policy chose not to declare, so the steps below still get
    // their chance.
    if (answerReady()) return true;
    if (shown(kong_) || shown(pong_) || shown(chows_[0]) || shown(chows_[1]) || shown(chows_[2]))
        return answerClaim();
    // The discard is tried only when no kong was pressed.
    if (table_.turn.player1turn == 1) return answerOwnKong() || discard();
    return press(pass_);
}

bool PolicyPilot::takesWin() {
    const int selfdraw = table_.activeSeat().isHuman() ? 1 : 0;
    if (policy_ == SeatPolicy::strong)
        return strongSeatTakesWin(table_, kHumanSeat, selfdraw, table_.activeSeat());
    // With no minimum the win is taken without counting. With a minimum of 3, a hand worth 2 is
    // passed and one worth 3 is taken.
    return table_.scoring.fanrequired <= 0 ||
           table_.precheckfan(kHumanSeat, Tile(0), selfdraw) >= table_.scoring.fanrequired;
}

bool PolicyPilot::answerWin() { return takesWin() ? press(eat_) : press(pass_); }

SceneObject* PolicyPilot::shownOption(int index) const {
    // Hidden options are skipped, so an option that exists but is not on offer gives null.
    for (const auto& child : canvas_->children())
        if (child->name() == "Listenbtn" + std::to_string(index) && child->activeInHierarchy())
            return child.get();
    return nullptr;
}

// The computer policies declare every ready hand with the option showing the most unseen
// tiles; the strong one only the option it chooses, and otherwise plays on.
bool PolicyPilot::answerReady() {
    if (declaring_) {
        // Cleared before the press, so if the option cannot be pressed the declaration starts over
        // with the listen button below.
        declaring_ = false;
        SceneObject* best = shownOption(option_);
        if (option_ < 0) {
            // Starting at -1 lets an option showing 0 be chosen. On a tie the first stays: of 3,
            // 5, 5 the first 5 is pressed.
            int most = -1;
            for (const auto& child : canvas_->children()) {
                if (child->name().rfind("Listenbtn", 0) != 0 || !child->activeInHierarchy())
                    continue;
                if (shownNumber(*child) > most) {
                    most = shownNumber(*child);
                    best = child.get();
                }
            }
        }
        if (press(best)) return true;
    }
    if (!shown(listen_)) return false;
    option_ = -1;
    if (policy_ == SeatPolicy::strong) {
        option_ = strongDeclares(seatView(table_, kHumanSeat), table_.options.forlisten);
        // A negative option means no declaration; returning false lets `answer` go on to a claim
        // or the discard.
        if (option_ < 0) return false;
    }
    // This press is the first half; the option itself is pressed on the next call, and only if
    // this one succeeded.
    declaring_ = press(listen_);
    return declaring_;
}

bool PolicyPilot::answerClaim() {
    const player& human = table_.seat(kHumanSeat);
    const int tile = table_.turn.activecard;
    if (policy_ == SeatPolicy::strong) {
        const ClaimChoice choice =
            strongClaim(seatView(table_, kHumanSeat), Tile(tile), table_.turn.activeplayer == 4);
        // When the button of the chosen claim cannot be pressed, control falls through to the pass
        // at the end.
        if (choice.kind == Claim::kong && press(kong_)) return true;
        if (choice.kind == Claim::pong && press(pong_)) return true;
        if (choice.kind == Claim::chow) {
            // Button k holds the chow from k - 2 below the discard's face up.
            int low = faceIndex(tile);
            // `first` and `second` are positions in the hand, not tiles, so they are looked up
            // before their faces are compared.
            for (int at : {choice.first, choice.second})
                low = std::min(low, faceIndex(human.handlist[static_cast<size_t>(at)]));
            // For a discard of face 5 taken with 4 and 6, `low` is 4 and `k` is 4 - 3 = 1, the
            // second button. With 3 and 4 it is 0, with 6 and 7 it is 2.
            const int k = low - (faceIndex(tile) - 2);
            if (k >= 0 && k < 3 && press(chows_[static_cast<size_t>(k)])) return true;
        }
        return press(pass_);
    }
    const RuleSet rules = policyRuleSet(policy_, table_.rules());
    // One judgement covers both claims; the kong goes first, and the pong is pressed if the kong
    // cannot be.
    if (considersKongOrPong(human, rules, Tile(tile)) && (press(kong_) || press(pong_)))
        return true;
    if (considersChow(human, rules, Tile(tile)))
        for (SceneObject* chow : chows_)
            if (press(chow)) return true;
    return press(pass_);
}

bool PolicyPilot::answerOwnKong() {
    if (!shown(ownKong_) && !shown(addedKong_)) return false;
    const player& human = table_.seat(kHumanSeat);
    if (policy_ != SeatPolicy::strong) {
        // As with claims, the policy judges once for both kinds of kong, and the buttons decide
        // which is made.
        return looksForOwnKongs(human, policyRuleSet(policy_, table_.rules()),
                                table_.scoring.fanrequired) &&
               (press(ownKong_) || press(addedKong_));
    }
    const SeatView view = seatView(table_, kHumanSeat);
    // Turns a position in the hand into a face; a position outside the hand gives `Face(0)`
    // instead of reading past the list.
    const auto faceAt = [&human](int at) {
        return at >= 0 && at < static_cast<int>(human.handlist.size())
                   ? faceOf(Tile(human.handlist[static_cast<size_t>(at)]))
                   : Face(0);
    };
    // Slot 2 holds the hand position for the `ownKong_` button and slot 8 the one for
    // `addedKong_`. The strong policy judges them separately, so it may refuse the first and still
    // make the second.
    const auto& found = table_.options.detecteddsteelind;
    if (shown(ownKong_) && strongMakesKong(view, faceAt(found[2]), true) && press(ownKong_))
        return true;
    return shown(addedKong_) && strongMakesKong(view, faceAt(found[8]), false) && press(addedKong_);
}

bool PolicyPilot::discard() {
    player& human = table_.seat(kHumanSeat);
    int at = -1;
    if (policy_ == SeatPolicy::strong) {
        at = strongDiscard(seatView(table_, kHumanSeat));
    } else {
        const DiscardContext context{
            human.poswind, table_.turn.wind, table_.turn.cardjustupped, {}};
        at = policyRuleSet(policy_, table_.rules()).claimsEverything()
                 ? AI1(human.handlist, context)
                 : AI2(human.handlist, human.todotype, table_.seats.p11type, table_.seats.p12type,
                       context);
    }
    // A negative position means no discard was found, and nothing is pressed.
    if (at < 0) return false;
    // Two lookups lead to the object: if `at` is 3 and `handlist[3]` is 57, `allcards[57]` is
    // pressed.
    return press(
        table_.wall.allcards[static_cast<size_t>(human.handlist[static_cast<size_t>(at)])]);
}

}  // namespace hk::sim
