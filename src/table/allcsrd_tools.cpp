// Items at the table: the item panel of the three moments (before the deal, the human's turn,
// the exhausted wall), the picks that spend the items, and what items 1 to 5 do.
#include <string>
#include <vector>

#include "platform/platform.hpp"
#include "progress/allgamedatanodestory.hpp"
#include "table/allcsrd.hpp"

namespace hk {

namespace {

// Columns of the item table: the state offering the item, the count carried, the per-hand limit.
constexpr int kOfferedIn = 0;
constexpr int kCarried = 2;
constexpr int kPerHand = 4;

// Item rows.
constexpr int kGreenBacks = 0;
constexpr int kChooseTiles = 1;
constexpr int kYellowBacks = 2;
constexpr int kMagnifier = 3;
constexpr int kBadHand = 4;
constexpr int kReshuffle = 5;
constexpr int kItems = 6;

// Item 3 marks the copies of this tile id upward: the four 1 of bamboo.
constexpr int kFirstYellowTile = 36;

constexpr int kBackPart = 5;
constexpr int kNoticeLabel = 18;

std::vector<SceneObject*> textLabels(const SceneObject& panel) {
    std::vector<SceneObject*> out;
    for (const auto& child : panel.children())
        if (child->shape == "text") out.push_back(child.get());
    return out;
}

// Item i's row of the panel: uses this hand, per-hand limit, count carried.
void showToolCounts(AllCsrd& t, int i) {
    const auto& item = t.ui.gamedatas->alltools[i];
    t.ui.pantooltext[3 * i]->setText(std::to_string(t.items.toolusedcount[i]));
    t.ui.pantooltext[3 * i + 1]->setText(std::to_string(item[kPerHand]));
    t.ui.pantooltext[3 * i + 2]->setText(std::to_string(item[kCarried]));
}

// While an item is in use in the human's turn his prompt buttons take no presses, so that the
// turn cannot move on under the open panel.
void lockTurnPrompts(AllCsrd& t, bool locked) {
    for (SceneObject* b :
         {t.ui.Buttoneat, t.ui.Buttonlisten, t.ui.Buttonsteel, t.ui.Buttonasteel, t.ui.Buttoncoll,
          t.ui.Buttonup1, t.ui.Buttonup2, t.ui.Buttonup3, t.ui.Buttonpass, t.ui.Buttondsteel1,
          t.ui.Buttondsteel2, t.ui.Buttondsteel3})
        b->interactable = !locked;
    for (SceneObject* b : t.ui.listenbtns) b->interactable = !locked;
}

void handBackTurn(AllCsrd& t) {
    t.turn.player1turn = 1;
    t.turn.gamestate = TablePhase::playing;
    lockTurnPrompts(t, false);
}

}  // namespace

void AllCsrd::openToolPanel() {
    if (turn.gamestate == TablePhase::wallOut) {
        turn.gamestate = TablePhase::itemsAtWallOut;
    } else if (turn.gamestate == TablePhase::playing) {
        // Only at the human's moment to discard; his tile taps wait while the panel is open.
        if (turn.player1turn != 1) return;
        turn.player1turn = 2;
        turn.gamestate = TablePhase::itemsInTurn;
        lockTurnPrompts(*this, true);
    } else if (turn.gamestate == TablePhase::itemOffer) {
        turn.gamestate = TablePhase::itemsBeforeDeal;
        ui.usetoolbtn->setActive(false);
        ui.notusetoolbtn->setActive(false);
    } else {
        return;
    }
    items.toolusenew = {};
    ui.pantools->setActive(true);
    ui.pantooltext[kNoticeLabel]->setText(turn.gamestate == TablePhase::itemsAtWallOut
                                              ? "流局，要用發寶嗎?"
                                              : "注意! 㩒左冇得取消。");
    for (int i = 0; i < kItems; ++i) {
        showToolCounts(*this, i);
        // An item of another moment shows neither its button nor its counts.
        const bool offered = ui.gamedatas->alltools[i][kOfferedIn] == code(turn.gamestate);
        ui.pantoolbtn[i]->setActive(offered);
        for (int k = 0; k < 3; ++k) ui.pantooltext[3 * i + k]->setActive(offered);
    }
}

void AllCsrd::toolseltouse(int ind) {
    if (ind < 0 || ind >= kItems || !ui.pantools->active()) return;
    auto& item = ui.gamedatas->alltools[ind];
    if (item[kCarried] < 1 || items.toolusedcount[ind] >= item[kPerHand]) return;
    // Spent at the pick: a pick cannot be taken back.
    items.toolusedcount[ind] += 1;
    items.toolusenew[ind] += 1;
    item[kCarried] -= 1;
    showToolCounts(*this, ind);

    if (ind == kReshuffle) {
        ui.pantools->setActive(false);
        reshuffle();
        ui.continbtn->setActive(true);
    } else if (ind == kBadHand) {
        // With all three computer seats declared there is nobody left to hit; the item is gone.
        if (seat(Seat(2)).listenind + seat(Seat(3)).listenind + seat(Seat(4)).listenind > 8) return;
        ui.pantools->setActive(false);
        ui.panbadhand->setActive(true);
    } else if (ind == kMagnifier) {
        ui.pantools->setActive(false);
        ui.panmglass->setActive(true);
    }
    // Items 1 to 3 act when the panel is closed.
}

void AllCsrd::toolusego() {
    if (!ui.pantools->active()) return;
    ui.pantools->setActive(false);
    if (turn.gamestate == TablePhase::itemsAtWallOut) {
        nocarddraw();
    } else if (turn.gamestate == TablePhase::itemsInTurn) {
        handBackTurn(*this);
    } else if (turn.gamestate == TablePhase::itemsBeforeDeal) {
        if (items.toolusenew[kGreenBacks] > 0)
            for (SceneObject* card : wall.allcards)
                card->setMaterial(kBackPart, "Pic/Materials/greenside");
        for (int k = 0; k < items.toolusenew[kYellowBacks]; ++k)
            piece(kFirstYellowTile + k).setMaterial(kBackPart, "Pic/Materials/yellowside");
        if (items.toolusenew[kChooseTiles] == 0) {
            Gamestart(3);
            return;
        }
        // The tile choice's own confirm button goes on with the deal.
        items.cardselectedcount = 0;
        ui.panselectcard->setActive(true);
        for (SceneObject* label : textLabels(*ui.panselectcard)) label->setText("0");
        items.cardpreselected = {};
    }
}

void AllCsrd::selectcardsam(int ind) {
    // Button 2c+1 takes one tile of counter c away, button 2c+2 adds one.
    if (ind < 1 || ind > 2 * kChoiceCounters || !ui.panselectcard->active()) return;
    const int c = (ind - 1) / 2;
    int& counter = items.cardpreselected[c];
    if (ind % 2 == 1) {
        if (counter <= 0) return;
        counter -= 1;
        items.cardselectedcount -= 1;
    } else {
        const int most = c < kFaceCounters ? 4 : 1;
        if (counter >= most || items.cardselectedcount >= kMostChosen) return;
        counter += 1;
        items.cardselectedcount += 1;
    }
    textLabels(*ui.panselectcard)[c]->setText(std::to_string(counter));
}

void AllCsrd::toolmglass(int stepi) {
    if (!ui.panmglass->active()) return;
    if (stepi == 1 && (turn.player1turn == 2 || turn.player1turn == 5)) {
        ui.panmglass->setActive(false);
        // A declared computer hand lies face down again; the others stand again.
        for (int p = 2; p <= 4; ++p) {
            const player& s = seat(Seat(p));
            const Vec3 back = s.listenind == 3 ? s.opendownangle : s.handlistangle;
            for (int tile : s.handlist) piece(tile).setRotation(back);
        }
        handBackTurn(*this);
    } else if (turn.player1turn == 2 && stepi >= 2 && stepi <= 4) {
        // One seat per use: the magnifier is spent on the first look.
        turn.player1turn = 5;
        const player& s = seat(Seat(stepi));
        for (int tile : s.handlist) piece(tile).setRotation(s.openupangle);
    }
}

void AllCsrd::toolbadhand(int stepi) {
    if (!ui.panbadhand->active() || stepi < 2 || stepi > 4) return;
    // A ready seat cannot be chosen.
    if (seat(Seat(stepi)).listenind != 0) return;
    ui.panbadhand->setActive(false);
    handBackTurn(*this);
    seat(Seat(stepi)).aistate = 10;
}

}  // namespace hk
