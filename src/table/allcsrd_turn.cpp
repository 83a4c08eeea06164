// The turn cycle: draws, the after-draw chain, discards, the claim order and the Pass button.
#include "platform/platform.hpp"
#include "table/allcsrd.hpp"
#include "table/box_position.hpp"
#include "table/computer_seats.hpp"

namespace hk {

// Starts one step for the active seat and returns before that step is over: a draw goes on in
// resopne when the tile lands, a computer's throw runs after a wait, and the human's discard comes
// from BoxPosition::onTap, which takes taps only while player1turn is 1.
void AllCsrd::turnstoaction(TurnStep t) {
    if (t == TurnStep::frontDraw || t == TurnStep::replacementDraw) {
        if (wall.backlist.empty()) {
            // Kept so that reshuffcontin can repeat this very step on the rebuilt wall: a
            // replacement draw must not come back as a front draw.
            wall.reshuffind = static_cast<int>(t);
            nocard();
        } else if (t == TurnStep::frontDraw) {
            drawfrontcard(activeSeat());
        } else {
            drawbackcard(activeSeat());
        }
    } else if (t == TurnStep::discard) {
        player& s = seat(activeSeat());
        if (s.listenind == 3) {
            // A declared hand throws the tile it has just drawn.
            wait(0.5, [this] {
                // The index is worked out when the wait ends. drawIntoHand appends the drawn tile,
                // so the last place is the right one: 13 in a hand of 14.
                playerthrowcard(static_cast<int>(seat(activeSeat()).handlist.size()) - 1);
            });
        } else if (activeSeat().isHuman()) {
            turn.player1turn = 1;
        } else {
            wait(1, [this] {
                Random& random = platform().device.random();
                const int at = computerTurn(
                    *this, activeSeat(), [&random](int lo, int hi) { return random.range(lo, hi); },
                    [this](const std::string& line) { platform().device.log(line); });
                // A negative result throws nothing from here.
                if (at >= 0) playerthrowcard(at);
            });
        }
    } else if (t == TurnStep::afterClaim) {
        checklisten(2);
        if (activeSeat().isHuman()) turn.player1turn = 1;
    }
}

// Needs a wall with at least one tile, since front() and erase() on an empty vector are undefined;
// turnstoaction tests this before calling.
void AllCsrd::drawfrontcard(Seat p) {
    const int tile = wall.backlist.front();
    wall.backlist.erase(wall.backlist.begin());
    tell(TableEventKind::draw, p, {tile});
    drawIntoHand(p, Tile(tile));
}

void AllCsrd::drawbackcard(Seat p) {
    const int tile = takeBackCard();
    tell(TableEventKind::replacement, p, {tile});
    drawIntoHand(p, Tile(tile));
}

// The drawn tile joins the hand last and flies to the hand's slot 13.
void AllCsrd::drawIntoHand(Seat p, Tile drawn) {
    const int tile = drawn.id();
    player& s = seat(p);
    s.handlist.push_back(tile);
    if (p.isHuman()) {
        box(tile).clickable = 1;
        // onTap finds the tile through this index and ignores the tap if another piece stands
        // there, so it has to match the place in handlist.
        box(tile).orderinhand = static_cast<int>(s.handlist.size()) - 1;
    }
    // Set before the flight starts, because resopne learns from activecard which piece has landed.
    turn.activecard = tile;
    box(tile).drawmove(s.handlistp[13], Arrival::drawnTile);
}

// Called by BoxPosition when a flight ends; the arrival kind says how the turn goes on. It works
// on the active seat and activecard as they are at the landing, so neither may change to something
// unrelated during a flight.
void AllCsrd::resopne(Arrival indexi) {
    player& s = seat(activeSeat());
    SceneObject& obj = piece(turn.activecard);
    switch (indexi) {
        case Arrival::drawnTile:
            // Every drawn tile, replacements included, restarts the chain at step 1, so a second
            // flower in a row is caught as well.
            turn.afterdrawturn = 1;
            obj.setRotation(s.handlistangle);
            if (activeSeat().isHuman()) obj.setScale(kHumanHandScale);
            afterdraw(1);
            break;
        case Arrival::claimedTile:
            obj.setRotation(s.openupangle);
            turnstoaction(TurnStep::afterClaim);
            break;
        case Arrival::kongTile:
            obj.setRotation(s.openupangle);
            turnstoaction(TurnStep::replacementDraw);
            break;
        case Arrival::discard:
            ui.trace->setPosition(obj.position());
            // Once p12type is set nothing more is recorded. Discards of kinds 0, 0 and 2 give
            // p11type 0 and p12type 2; kinds of 3 and above are passed over.
            if (seats.p12type == -1 && activeSeat().isHuman()) {
                // The computers remember the first two suits the human lets go.
                const int kind = tileKind(turn.activecard);
                if (kind < 3) {
                    if (seats.p11type == -1)
                        seats.p11type = kind;
                    else if (kind != seats.p11type)
                        seats.p12type = kind;
                }
            }
            turn.cpindex = -1;  // the claim order starts at its first step
            countDiscardPairs();
            nextClaimStep();
            break;
        case Arrival::wonDiscard:
            obj.setRotation(s.handlistangle);
            if (activeSeat().isHuman()) obj.setScale(kHumanHandScale);
            // choosetowin has already made the winner the active seat, so the tile joins the
            // winner's hand. The second call passes 1 to go on to the count, and 0 to keep the win
            // settled as a discard win.
            s.handlist.push_back(turn.activecard);
            choosetowin(activeSeat(), 1, 0);
            break;
        case Arrival::none:
            break;
    }
}

// The chain after a draw: flowers, win, the seat's own options, checkdasteel, discard. Steps don't
// fall through; each check moves the chain on itself or leaves it waiting for a choice.
void AllCsrd::afterdraw(int indexi) {
    player& s = seat(activeSeat());
    switch (indexi) {
        case 1:
            if (s.flowerlist.size() == 8) {
                turn.laststep = kEightFlowers;
                choosetowin(activeSeat(), 1, 1);
            } else {
                checkflower();
            }
            break;
        case 2:
            // A seat that has not yet thrown, set aside or melded anything may hold a complete
            // hand straight from the deal. Once item 6 has put the discards back into the wall,
            // empty discard rows no longer mean that.
            if (s.throwlist.empty() && s.flowerlist.empty() && s.openlist.empty() &&
                items.toolusedcount[5] == 0) {
                readReadyOptions(s.handlist, true);
                if (options.forlisten.size() == 14) {
                    s.splisten = options.speciallisten >= 1 && options.speciallisten <= 3
                                     ? options.speciallisten
                                     : 0;
                    // This mark lets checkwin consider a seat whose listenind is still 0; without
                    // it an undeclared hand is not tested for completion.
                    turn.laststep = kFirstDrawHand;
                }
            }
            checkwin(activeSeat());
            break;
        case 3:
            if (activeSeat().isHuman())
                p1checkall();
            else
                checklisten(1);
            break;
        case 4:
            checkdasteel();
            break;
        case 5:
            turn.afterdrawturn += 1;
            turnstoaction(TurnStep::discard);
            break;
        default:
            break;
    }
}

void AllCsrd::nextAfterDrawStep() {
    // Raised before the step runs, so the counter names the step in progress. checkwin relies on
    // that: below 3 it continues this chain, from 3 on it continues the claim order.
    turn.afterdrawturn += 1;
    afterdraw(turn.afterdrawturn);
}

void AllCsrd::nextClaimStep() {
    const std::vector<int>& order = turn.checkplayers[turn.activeplayer];
    // Bit n stands for step n of afterthrow: a mask of 0x40 skips step 6, the otherchecksteel call
    // for seat 2. A mask worked out for another tile counts as 0, so that no step is skipped on
    // stale data.
    const uint32_t idle = discardPairsTile_ == turn.activecard ? idleClaimSteps_ : 0;
    turn.cpindex += 1;
    // Each idle step would clear `matched` and hand on; the last step is never idle.
    while (idle >> order[turn.cpindex] & 1u) {
        turn.matched = 0;
        turn.cpindex += 1;
    }
    afterthrow(order[turn.cpindex]);
}

void AllCsrd::checkflower() {
    if (seat(activeSeat()).checkdrawflower() == 1)
        choosetoflower();
    else
        nextAfterDrawStep();
}

void AllCsrd::choosetoflower() {
    const int flower = seat(activeSeat()).handlist.back();
    playVoice(activeSeat(), flowerVoiceColumn(Tile(flower)));
    SceneObject* bubbles[] = {ui.P1talkflower, ui.P2talkflower, ui.P3talkflower, ui.P4talkflower};
    showBubble(bubbles[turn.activeplayer - 1], 0);
    wait(0.6, [this] {
        player& s = seat(activeSeat());
        // Read again after the wait; the flower must still be the last tile of the hand, as
        // pop_back below removes it by place.
        const int tile = s.handlist.back();
        s.flowerlist.push_back(tile);
        SceneObject& obj = piece(tile);
        obj.setPosition(s.flowerlistp[s.flowerlist.size() - 1]);
        obj.setRotation(s.openupangle);
        if (activeSeat().isHuman()) obj.setScale(kLyingScale);
        s.handlist.pop_back();
        tell(TableEventKind::flower, activeSeat(), {tile});
        // While tiles remain, the replacement comes first, even with seven or eight flowers; the
        // chain after that draw looks at the flowers. On an empty wall no such draw follows, so
        // the flower win is taken here.
        if (!wall.backlist.empty()) {
            turnstoaction(TurnStep::replacementDraw);
        } else if (s.flowerlist.size() == 7 || s.flowerlist.size() == 8) {
            turn.laststep = s.flowerlist.size() == 7 ? kSevenFlowers : kEightFlowers;
            choosetowin(activeSeat(), 1, 1);
        } else {
            // The wall is empty here too: turnstoaction records the replacement draw as the one
            // owed and calls nocard.
            turnstoaction(TurnStep::replacementDraw);
        }
    });
}

void AllCsrd::playerthrowcard(int orderi) {
    player& s = seat(activeSeat());
    // Must be worked out before the erase below shortens the hand.
    const bool wasLast = orderi == static_cast<int>(s.handlist.size()) - 1;
    // orderi is not checked here, so the caller has to pass a valid place in the hand. The id is
    // copied because the erase removes the element.
    turn.activecard = s.handlist[orderi];
    playVoice(activeSeat(), tileVoiceColumn(activeTile()));

    s.throwlist.push_back(turn.activecard);
    tell(TableEventKind::discard, activeSeat(), {turn.activecard});
    turn.cardjustupped = 1000;
    s.handlist.erase(s.handlist.begin() + orderi);
    reordercards(turn.activeplayer);

    SceneObject& obj = piece(turn.activecard);
    if (activeSeat().isHuman()) {
        obj.setScale(kLyingScale);
        obj.setPosition(obj.position() + Vec3{0, 0, -5});
    } else {
        obj.setRotation(s.openupangle);
        // A computer's tile is put at a hand slot first, as drawmove starts from the piece's
        // current position. The hand is already one shorter: 13 tiles left give slot 0, 10 left
        // give slot 3.
        obj.setPosition(wasLast ? s.handlistp[13] : s.handlistp[13 - s.handlist.size()]);
    }
    // Clears marks such as kFirstDrawHand, which would otherwise let checkwin offer this discard
    // to undeclared seats.
    turn.laststep = kOrdinaryStep;
    box(turn.activecard).drawmove(s.throwSlot(s.throwlist.size() - 1), Arrival::discard);
}

// Steps 1 and 2 ask the human; each later group of three covers seats 2 to 4, so step 8 is seat 4
// and step 12 is seat 2. Step 15 means that nobody claimed.
void AllCsrd::afterthrow(int indexi) {
    if (indexi == 1)
        checkwin(kHumanSeat);
    else if (indexi == 2)
        p1checkothers();
    else if (indexi >= 3 && indexi <= 5)
        checkwin(Seat(indexi - 1));
    else if (indexi >= 6 && indexi <= 8)
        otherchecksteel(Seat(indexi - 4));
    else if (indexi >= 9 && indexi <= 11)
        othercheckcol(Seat(indexi - 7));
    else if (indexi >= 12 && indexi <= 14)
        othercheckup(Seat(indexi - 10));
    else if (indexi == 15) {
        // Seats run from 1 to 4: seat 3 gives 4, and seat 4 gives 4 % 4 + 1 = 1.
        turn.activeplayer = turn.activeplayer % 4 + 1;
        turnstoaction(TurnStep::frontDraw);
    }
}

// Resumes the flow that a prompt interrupted, as told by passind, which has to be set when the
// prompt is shown. In phases other than play and the item offer a press does nothing.
void AllCsrd::choosetopass() {
    if (turn.gamestate == TablePhase::playing) {
        // This also zeroes the idle mask, so after a pass the remaining claim steps for the same
        // discard are all run.
        buttondisable();
        switch (turn.passind) {
            case Prompt::claimOrder:
            case Prompt::claimOrderAgain:
                nextClaimStep();
                break;
            case Prompt::afterDrawReady:
                // The win offer belongs to step 2; going straight to step 3 keeps the declined win
                // from being offered again on this draw.
                turn.afterdrawturn = 3;
                afterdraw(3);
                break;
            case Prompt::afterDrawStep:
                // Runs the step the counter already names, without raising it as nextAfterDrawStep
                // would.
                afterdraw(turn.afterdrawturn);
                break;
            case Prompt::afterClaim:
                turnstoaction(TurnStep::afterClaim);
                break;
            case Prompt::robOffer:
                // With the robbery declined, the active seat goes on to its replacement tile.
                turnstoaction(TurnStep::replacementDraw);
                break;
        }
    } else if (turn.gamestate == TablePhase::itemOffer) {
        ui.pantools->setActive(false);
        ui.usetoolbtn->setActive(false);
        ui.notusetoolbtn->setActive(false);
        Gamestart(3);
    }
}

void AllCsrd::buttondisable() {
    // A claim or win may change the hands.
    discardPairs_.fill(-1);
    idleClaimSteps_ = 0;
    for (SceneObject* b : {ui.Buttoneat, ui.Buttonlisten, ui.Buttonsteel, ui.Buttonasteel,
                           ui.Buttoncoll, ui.Buttonup1, ui.Buttonup2, ui.Buttonup3, ui.Buttonpass,
                           ui.Buttondsteel1, ui.Buttondsteel2, ui.Buttondsteel3})
        if (b->active()) b->setActive(false);  // most are hidden already
    // The list is emptied with its buttons, so that a second reset never destroys them again.
    for (SceneObject* b : ui.listenbtns) platform().scene().destroy(b);
    ui.listenbtns.clear();
}

}  // namespace hk
