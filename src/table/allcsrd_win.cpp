// Wins: the win check of a seat on the tile in play, the computers' fan pre-count, and carrying
// out a win up to the count.
#include <algorithm>
#include <optional>
#include <string>

#include "platform/platform.hpp"
#include "table/allcsrd.hpp"
#include "table/box_position.hpp"
#include "table/computer_seats.hpp"
#include "table/rules/fan_best.hpp"
#include "table/rules/fan_count.hpp"
#include "table/rules/win_split.hpp"

namespace hk {

namespace {

bool holds(const player& s, int tile) {
    return std::find(s.handlist.begin(), s.handlist.end(), tile) != s.handlist.end();
}

}  // namespace

void AllCsrd::checkwin(Seat p) {
    turn.matched = 0;
    player& s = seat(p);
    if (p.isHuman() && p == activeSeat() && turn.afterdrawturn == 2 &&
        (turn.laststep == kKongReplacement || turn.laststep == kSecondKongReplacement) &&
        (s.listenind == 1 || s.listenind == 2))
        rereadWaitsAfterKong();

    // A computer takes a win only when it reaches the table's minimum.
    const auto reachesMinimum = [&](int selfdraw) {
        if (playsStrong(*this, p)) return strongSeatTakesWin(*this, p, selfdraw, activeSeat());
        return scoring.fanrequired <= 0 ||
               precheckfan(p, activeTile(), selfdraw) >= scoring.fanrequired;
    };
    const auto offerOrTake = [&](bool ondraw) {
        if (p.isHuman()) {
            turn.matched = 1;
            ui.Buttoneat->setActive(true);
            ui.Buttonpass->setActive(true);
        } else if (reachesMinimum(ondraw ? 1 : 0)) {
            turn.matched = 1;
            choosetowin(p, ondraw ? 1 : 0, ondraw ? 1 : 0);
        }
    };

    // A win is offered only on a hand that the tile completes, whatever the waits say.
    if (s.listenind > 0) {
        if (waitsFor(s.listenlist, activeTile()) && completesWin(s, activeTile(), rules())) {
            turn.passind =
                turn.afterdrawturn == 2 ? Prompt::afterDrawReady : Prompt::claimOrderAgain;
            offerOrTake(p == activeSeat());
        }
    } else if (turn.laststep == kFirstDrawHand && completesWin(s, activeTile(), rules())) {
        turn.passind = Prompt::afterDrawReady;
        offerOrTake(true);
    }
    if (turn.matched == 0 && s.flowerlist.size() == 7 && turn.afterdrawturn == 2) {
        turn.matched = 1;
        turn.passind = Prompt::afterDrawReady;
        turn.laststep = kSevenFlowers;
        if (p.isHuman()) {
            ui.Buttoneat->setActive(true);
            ui.Buttonpass->setActive(true);
        } else {
            choosetowin(p, 1, 1);
        }
    }
    if (turn.matched == 1) return;
    if (turn.afterdrawturn < 3)
        nextAfterDrawStep();
    else
        nextClaimStep();
}

void AllCsrd::choosetowin(Seat p, int drawthrow, int drawthrow2) {
    buttondisable();
    player& winner = seat(p);
    // The tile of the seat's own added kong lies on its meld, not in its hand: it travels back
    // first, whatever the button said.
    if (drawthrow == 1 && turn.laststep < kSevenFlowers && !holds(winner, turn.activecard))
        drawthrow = 0;
    if (drawthrow == 0) {
        playVoice(p, Voice::discardWin);
        scoring.loseplayer = turn.activeplayer;
        player& loser = seat(Seat(scoring.loseplayer));
        // Only a won discard is marked taken; a robbed kong tile never lay among the discards.
        if (!loser.throwlist.empty() && loser.throwlist.back() == turn.activecard)
            loser.throwlist.back() = -1;
        // A robbed kong is a pong again.
        if (turn.laststep == kRobbedKong || turn.laststep == kOwnKongTile) takeRobbedTile();
        turn.activeplayer = p.number();
        box(turn.activecard).drawmove(winner.handlistp[13], Arrival::wonDiscard);
        return;
    }
    // A seat that robbed its own added kong drew that tile itself: nobody discarded it, so the
    // win is settled as self-drawn.
    if (drawthrow2 == 0 && Seat(scoring.loseplayer) == p) drawthrow2 = 1;

    for (int s = 1; s <= 4; ++s)
        for (int tile : seat(Seat(s)).handlist) piece(tile).setRotation(seat(Seat(s)).openupangle);
    // Before the count, which may write to the log.
    if (drawthrow2 == 1) playVoice(activeSeat(), Voice::selfDrawWin);
    // The hand is read the way it scores most and that reading counted once; special hands and
    // flower wins have no groups.
    std::optional<FanCount> counted;
    if (turn.laststep < kSevenFlowers) {
        counted = scoreBestWin(winner, winner.handlist, drawthrow2,
                               fanContext(drawthrow2 == 1 ? kNoSeat : Seat(scoring.loseplayer)));
        if (!counted && winner.splisten == 0)
            writeWinRows(winner.winarray, static_cast<int>(winner.openlist.size()),
                         assignwinarray(winner.handlist, drawthrow2));
    }
    ui.trace2->setPosition(piece(turn.activecard).position());
    tocountfan(drawthrow2, counted ? &*counted : nullptr);
}

int AllCsrd::precheckfan(Seat p, Tile /*cardid*/, int drawthrow2) {
    const player& s = seat(p);
    player scratch{Seat(p)};
    scratch.splisten = s.splisten;
    scratch.poswind = s.poswind;
    scratch.listenind = s.listenind;
    scratch.listenlist = s.listenlist;

    const int melds = static_cast<int>(s.openlist.size());
    for (int r = 0; r < melds && r < 5; ++r) scratch.winarray[r] = s.winarray[r];
    std::vector<int> hand = s.handlist;
    if (!holds(s, turn.activecard)) hand.push_back(turn.activecard);
    // On a discard its thrower is the discarder; the table's own record of who paid last is
    // left alone. The hand is read as the count will read it.
    const FanContext context = fanContext(drawthrow2 == 1 ? kNoSeat : Seat(turn.activeplayer));
    if (!readBestWin(scratch, hand, drawthrow2, context) && scratch.splisten == 0)
        writeWinRows(scratch.winarray, melds, assignwinarray(hand, drawthrow2));
    if (scratch.splisten > 0) return 8;  // special hands always reach the minimum

    const int fan = precountfan(scratch, drawthrow2, context);
    platform().device.log("the precheckfan result is " + std::to_string(fan));
    return fan;
}

}  // namespace hk
