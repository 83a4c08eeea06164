// A seat's own kongs after its draw, concealed or added to a pong, and the robbing of them by a
// seat that waits on the kong's tile.
#include <algorithm>

#include "platform/scene_object.hpp"
#include "table/allcsrd.hpp"
#include "table/computer_seats.hpp"
#include "table/rules/claim_rules.hpp"
#include "table/rules/win_split.hpp"

namespace hk {

namespace {

// laststep after a kong: a second kong's when a kong has already been made in this turn. Only
// the kong markers count; a first-draw or flower marker left over from a passed win is no kong.
int laststepAfterKong(int marker) {
    const bool kongBefore = marker == kKongReplacement || marker == kSecondKongReplacement ||
                            marker == kRobbedKong || marker == kOwnKongTile;
    return kongBefore ? kSecondKongReplacement : kKongReplacement;
}

}  // namespace

// After-draw step 4 for a computer seat: the first concealed kong it holds, else an added kong.
void AllCsrd::checkdasteel() {
    const player& s = seat(activeSeat());
    if (playsStrong(*this, activeSeat())) {
        if (strongSeatKongs(*this, activeSeat())) return;
    } else if (looksForOwnKongs(s, policyRuleSet(*this, activeSeat()), scoring.fanrequired)) {
        options.detecteddsteelind = s.checkdasteel();
        if (options.detecteddsteelind[0] > 0) {
            choosetodsteel(activeSeat(), options.detecteddsteelind[1],
                           options.detecteddsteelind[2]);
            return;
        }
        if (options.detecteddsteelind[7] != -1) {
            choosetoasteel(activeSeat(), options.detecteddsteelind[7],
                           options.detecteddsteelind[8]);
            return;
        }
    }
    nextAfterDrawStep();
}

// lineorend 0: the four tiles stand at ind..ind+3; 1: three there and the fourth is the drawn
// tile at the hand's end.
void AllCsrd::choosetodsteel(Seat p, int lineorend, int ind) {
    player& s = seat(p);
    announceMeld(p, ClaimKind::kong);
    std::vector<int> meld(s.handlist.begin() + ind, s.handlist.begin() + ind + 3);
    s.handlist.erase(s.handlist.begin() + ind, s.handlist.begin() + ind + 3);
    const int fourthat = lineorend == 0 ? ind : static_cast<int>(s.handlist.size()) - 1;
    meld.push_back(s.handlist[fourthat]);
    s.handlist.erase(s.handlist.begin() + fourthat);
    const int m = static_cast<int>(s.openlist.size());
    s.openlist.push_back(meld);
    tell(TableEventKind::concealedKong, p, meld);

    // Three face down in a row, the fourth face up on the second.
    for (int k = 0; k < 4; ++k) {
        SceneObject& obj = piece(meld[k]);
        obj.setPosition(k < 3 ? meldPlace(p, m, k) : meldPlace(p, m, 1) + kKongTopOffset);
        obj.setRotation(k < 3 ? s.opendownangle : s.openupangle);
        if (p.isHuman()) obj.setScale(kLyingScale);
    }
    if (p.isHuman()) buttondisable();
    reordercards(p.number());
    writeMeldRow(p, m, GroupKind::concealedKong);
    afterOwnKong(p, Tile(meld[3]), true);
}

void AllCsrd::choosetoasteel(Seat p, int oind, int hind) {
    player& s = seat(p);
    announceMeld(p, ClaimKind::kong);
    const int added = s.handlist[hind];
    std::vector<int> meld = s.openlist[oind];
    meld.push_back(added);

    SceneObject& obj = piece(added);
    obj.setPosition(piece(meld[0]).position() + kKongTopOffset);
    obj.setRotation(s.openupangle);
    if (p.isHuman()) {
        obj.setScale(kLyingScale);
        buttondisable();
    }
    s.handlist.erase(s.handlist.begin() + hind);
    reordercards(p.number());
    s.openlist[oind] = meld;
    tell(TableEventKind::addedKong, p, meld);
    writeMeldRow(p, oind, GroupKind::addedKong);
    afterOwnKong(p, Tile(added), false);
}

int AllCsrd::checkrobwin(Seat p, Tile acard) const {
    const player& s = seat(p);
    if (s.listenind != 2 && s.listenind != 3) return 0;
    const auto& waits = s.listenlist;
    if (!waitsFor(waits, acard)) return 0;
    return completesWin(s, acard, rules()) ? 1 : 0;
}

// A kong of the seat's own tiles may be robbed by the first seat, from seat 1 on, that waits on
// its tile; a concealed kong only by a seat ready on thirteen orphans. The human is asked; a
// computer takes it when the table's minimum allows. Otherwise the kong maker draws its
// replacement.
void AllCsrd::afterOwnKong(Seat p, Tile kongtile, bool concealed) {
    // While his kong is settled the human cannot throw a tile.
    if (p.isHuman()) turn.player1turn = 0;
    turn.laststep = laststepAfterKong(turn.laststep);

    Seat robber = kNoSeat;
    for (int i = 1; i <= 4 && robber == kNoSeat; ++i) {
        if ((!concealed || seat(Seat(i)).splisten == 1) && checkrobwin(Seat(i), kongtile) == 1)
            robber = Seat(i);
    }
    if (robber == kNoSeat) {
        turnstoaction(TurnStep::replacementDraw);
        return;
    }
    turn.passind = Prompt::robOffer;
    turn.laststep = !concealed && robber == p ? kOwnKongTile : kRobbedKong;
    turn.activecard = kongtile.id();
    if (robber.isHuman()) {
        ui.Buttoneat->setActive(true);
        ui.Buttonpass->setActive(true);
        return;
    }
    // A concealed kong is robbed only for thirteen orphans, which always reach the minimum.
    const int selfdrawn = robber == p ? 1 : 0;
    if (playsStrong(*this, robber)
            ? strongSeatTakesWin(*this, robber, selfdrawn, p)
            : concealed || scoring.fanrequired == 0 ||
                  precheckfan(robber, kongtile, selfdrawn) >= scoring.fanrequired)
        choosetowin(robber, 0, selfdrawn);
    else
        turnstoaction(TurnStep::replacementDraw);
}

// The robbed tile leaves the kong it was declared into: the meld is three tiles again, read as
// a pong.
void AllCsrd::takeRobbedTile() {
    player& maker = seat(activeSeat());
    for (size_t m = 0; m < maker.openlist.size(); ++m) {
        std::vector<int>& meld = maker.openlist[m];
        const auto it = std::find(meld.begin(), meld.end(), turn.activecard);
        if (it == meld.end()) continue;
        meld.erase(it);
        WinRow& row = maker.winarray[m];
        row[0] = code(GroupKind::pong);
        row[6] = 0;
        return;
    }
}

}  // namespace hk
