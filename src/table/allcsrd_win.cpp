// Wins: the win check of a seat on the tile in play, and carrying out a win.
#include "platform/platform.hpp"
#include "table/allcsrd.hpp"
#include "table/box_position.hpp"

namespace hk {

// Whether seat p wins on activecard. Until the winning-hand rules decide here, no seat wins and
// the chain goes on: after a draw to the next after-draw step, after a discard to the next
// claim step.
void AllCsrd::checkwin(int /*p*/) {
    matched = 0;
    if (afterdrawturn < 3)
        nextafterdrawstep();
    else
        nextclaimstep();
}

// drawthrow 0: the winning tile belongs to another seat and first travels to p's hand (arrival
// code 7 calls back with drawthrow 1). drawthrow2 1 counts the win as self-drawn.
void AllCsrd::choosetowin(int p, int drawthrow, int drawthrow2) {
    buttondisable();
    if (drawthrow == 0) {
        playvoice(p, 38);
        loseplayer = activeplayer;
        player& loser = seat(loseplayer);
        if (!loser.throwlist.empty()) loser.throwlist.back() = -1;
        activeplayer = p;
        box(activecard).drawmove(seat(p).handlistp[13], 7);
        return;
    }
    for (int s = 1; s <= 4; ++s)
        for (int tile : seat(s).handlist) piece(tile).setRotation(seat(s).openupangle);
    trace2->setPosition(piece(activecard).position());
    tocountfan(drawthrow2);
}

// Counts the fan and settles the hand. Until scoring is in, the hand simply ends: the result
// panel comes up with its next-hand and leave buttons.
void AllCsrd::tocountfan(int /*drawthrow2*/) { scrollview->setActive(true); }

}  // namespace hk
