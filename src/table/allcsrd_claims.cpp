// Claims of a discard: the human's kong, pong and chow prompts, the computers' claim rules, and
// the melds they make.
#include <array>
#include <string>

#include "platform/platform.hpp"
#include "table/allcsrd.hpp"
#include "table/box_position.hpp"
#include "table/computer_seats.hpp"
#include "table/rules/win_split.hpp"
#include "table/ui_pictures.hpp"

namespace hk {

namespace {

constexpr int kDeclaredReady = 3;  // a seat's listenind once it has declared

// The claim steps of each seat, as bits of their numbers (see buildCheckPlayers): its win check,
// and for a computer its kong and pong checks; the human's claims are one step of their own.
constexpr std::array<uint32_t, 5> kWinStep = {0, 1u << 1, 1u << 3, 1u << 4, 1u << 5};
constexpr std::array<uint32_t, 5> kPairSteps = {0, 0, 1u << 6 | 1u << 9, 1u << 7 | 1u << 10,
                                                1u << 8 | 1u << 11};

// The direction in which a seat's meld runs away from its slot.
Vec3 meldStep(int p) {
    switch (p) {
        case 1:
            return {-4, 0, 0};
        case 2:
            return {0, 0, -4};
        case 3:
            return {4, 0, 0};
        default:
            return {0, 0, 4};
    }
}

}  // namespace

Vec3 AllCsrd::meldPlace(Seat p, int m, int k) const {
    return seat(p).openlistp[m] + meldStep(p.number()) * static_cast<float>(k);
}

void AllCsrd::announceMeld(Seat p, ClaimKind claim) {
    playVoice(p, claim == ClaimKind::kong   ? Voice::kong
                 : claim == ClaimKind::pong ? Voice::pong
                                            : Voice::chow);
    if (p.isHuman()) return;  // the human has no call bubbles
    const std::array<SceneObject*, 3> bubbles =
        claim == ClaimKind::kong   ? std::array{ui.P2talksteel, ui.P3talksteel, ui.P4talksteel}
        : claim == ClaimKind::pong ? std::array{ui.P2talkcol, ui.P3talkcol, ui.P4talkcol}
                                   : std::array{ui.P2talkup, ui.P3talkup, ui.P4talkup};
    showBubble(bubbles[p.number() - 2], 0);
}

void AllCsrd::writeMeldRow(Seat p, int m, GroupKind kind) {
    player& s = seat(p);
    const std::vector<int>& meld = s.openlist[m];
    WinRow& row = s.winarray[m];
    row[0] = code(kind);
    row[1] = tileKind(meld[0]);
    row[2] = kind == GroupKind::concealedKong ? 1 : 0;
    // A pong or chow leaves the fourth face column as it was.
    for (size_t k = 0; k < meld.size(); ++k) row[3 + k] = tileFace(meld[k]);
}

// Seat p takes the discard in play with its hand tiles at `handpositions` (ascending). Kongs fly
// the discard onto the meld's second tile, pongs and chows to its third place; on arrival the
// turn cycle goes on with p's replacement draw or its discard.
void AllCsrd::claimDiscard(Seat p, std::initializer_list<int> handpositions, ClaimKind claim) {
    player& s = seat(p);
    const int discard = turn.activecard;
    const bool kong = claim == ClaimKind::kong;
    announceMeld(p, claim);

    std::vector<int>& thrown = seat(activeSeat()).throwlist;
    thrown.pop_back();  // the discard in play is the discarder's last
    thrown.push_back(-1);

    const int m = static_cast<int>(s.openlist.size());
    std::vector<int> meld;
    meld.reserve(handpositions.size() + 1);
    // Positions shift down as the tiles before them leave the hand.
    for (size_t k = 0; k < handpositions.size(); ++k) {
        const int at = handpositions.begin()[k] - static_cast<int>(k);
        const int tile = s.handlist[at];
        s.handlist.erase(s.handlist.begin() + at);
        meld.push_back(tile);
        SceneObject& obj = piece(tile);
        obj.setPosition(meldPlace(p, m, static_cast<int>(k)));
        obj.setRotation(s.openupangle);
        if (p.isHuman()) obj.setScale(kLyingScale);
    }
    meld.push_back(discard);
    s.openlist.push_back(std::move(meld));
    tell(kong                       ? TableEventKind::kong
         : claim == ClaimKind::pong ? TableEventKind::pong
                                    : TableEventKind::chow,
         p, s.openlist.back(), activeSeat());
    reordercards(p.number());
    writeMeldRow(p, m,
                 kong                       ? GroupKind::exposedKong
                 : claim == ClaimKind::pong ? GroupKind::pong
                                            : GroupKind::chow);

    // The discard row keeps a picture of the tile that was taken from it.
    SceneObject& from = piece(discard);
    SceneObject* marker = platform().scene().instantiate(*ui.eatencardtemplate, nullptr);
    marker->setPosition(from.position());
    marker->setRotation(from.rotation());
    marker->setSprite(uiPicture(faceIndex(discard)));
    ui.eatencards.push_back(marker);

    if (claim == ClaimKind::chow) {
        turn.cardjustupped = faceIndex(discard);
        // Made to size at once: joined piece by piece it grew three times.
        std::string line;
        line.reserve(64);
        line.append("current active player is : ")
            .append(std::to_string(turn.activeplayer))
            .append(" --- acard upped uid : ")
            .append(std::to_string(turn.cardjustupped));
        platform().device.log(std::move(line));
    }
    buttondisable();
    turn.activeplayer = p.number();
    if (kong) {
        turn.laststep = kKongReplacement;
        box(discard).drawmove(meldPlace(p, m, 1) + kKongTopOffset, Arrival::kongTile);
    } else {
        box(discard).drawmove(meldPlace(p, m, 2), Arrival::claimedTile);
    }
}

void AllCsrd::choosetosteel(Seat p, int ind) {
    claimDiscard(p, {ind, ind + 1, ind + 2}, ClaimKind::kong);
}

void AllCsrd::choosetocol(Seat p, int ind) { claimDiscard(p, {ind, ind + 1}, ClaimKind::pong); }

void AllCsrd::choosetoup(Seat p, int ind1, int ind2) {
    claimDiscard(p, {ind1, ind2}, ClaimKind::chow);
}

void AllCsrd::countDiscardPairs() {
    discardPairsTile_ = turn.activecard;
    // checkwin reads a hand complete from the deal, and from an after-draw step hands on there.
    const bool winsHandOn = turn.afterdrawturn >= 3 && turn.laststep != kFirstDrawHand;
    uint32_t idle = 0;
    for (int p = 1; p <= 4; ++p) {
        const player& s = seat(Seat(p));
        if (p == turn.activeplayer) {
            discardPairs_[static_cast<size_t>(p)] = -1;
            continue;
        }
        // A declared seat makes no kong or pong of a discard: its hand is not read.
        const bool pair = s.listenind != kDeclaredReady && s.copiesOf(activeTile()) >= 2;
        discardPairs_[static_cast<size_t>(p)] = pair;
        if (winsHandOn && !(s.listenind > 0 && waitsFor(s.listenlist, activeTile())))
            idle |= kWinStep[p];
        if (!pair) idle |= kPairSteps[p];
    }
    idleClaimSteps_ = idle;
}

// Claim step 2: the human may kong or pong any discard, and chow the discard of seat 4, the seat
// before him. Each possible claim shows its button; Pass goes on with the claim order.
void AllCsrd::p1checkothers() {
    const player& human = seat(kHumanSeat);
    bool offered = false;
    auto offer = [&](SceneObject* button) {
        button->setActive(true);
        ui.Buttonpass->setActive(true);
        turn.passind = Prompt::claimOrderAgain;
        offered = true;
    };
    if (human.listenind != 3) {
        const bool paired = mayClaimByPair(kHumanSeat);
        if (paired && human.checksteel(activeTile()) >= 0) offer(ui.Buttonsteel);
        // The kong finds the same first position: both buttons use this one.
        options.usefulornot = paired ? human.checkcol(activeTile()) : -1;
        if (options.usefulornot >= 0) offer(ui.Buttoncoll);
        if (turn.activeplayer == 4) {
            options.usefulornotarr = human.checkup(activeTile());
            const int f = faceIndex(turn.activecard);
            SceneObject* const buttons[3] = {ui.Buttonup1, ui.Buttonup2, ui.Buttonup3};
            SceneObject* const pictures[3][3] = {{ui.Btnup1p1, ui.Btnup1p2, ui.Btnup1p3},
                                                 {ui.Btnup2p1, ui.Btnup2p2, ui.Btnup2p3},
                                                 {ui.Btnup3p1, ui.Btnup3p2, ui.Btnup3p3}};
            for (int k = 0; k < 3; ++k) {
                if (options.usefulornotarr[2 * k + 1] < 0) continue;
                // Option k runs from f - 2 + k to f + k.
                for (int j = 0; j < 3; ++j) pictures[k][j]->setSprite(uiPicture(f - 2 + k + j));
                offer(buttons[k]);
            }
        }
    }
    if (!offered) nextClaimStep();
}

void AllCsrd::otherchecksteel(Seat p) {
    turn.matched = 0;
    const player& s = seat(p);
    // The hand is looked at first: most discards match nothing, and whether the seat would
    // claim is a question without side effects.
    if (const int at = mayClaimByPair(p) ? s.checksteel(activeTile()) : -1;
        at >= 0 && claimConsidered(*this, p, ClaimKind::kong)) {
        turn.matched = 1;
        choosetosteel(p, at);
        return;
    }
    nextClaimStep();
}

void AllCsrd::othercheckcol(Seat p) {
    turn.matched = 0;
    const player& s = seat(p);
    // As for a kong: the hand first.
    if (const int at = mayClaimByPair(p) ? s.checkcol(activeTile()) : -1;
        at >= 0 && claimConsidered(*this, p, ClaimKind::pong)) {
        turn.matched = 1;
        choosetocol(p, at);
        return;
    }
    nextClaimStep();
}

void AllCsrd::othercheckup(Seat p) {
    turn.matched = 0;
    const player& s = seat(p);
    if (claimConsidered(*this, p, ClaimKind::chow)) {
        options.usefulornotarr = s.checkup(activeTile());
        if (const auto chow = chosenChow(*this, p, options.usefulornotarr)) {
            turn.matched = 1;
            choosetoup(p, chow->first, chow->second);
            return;
        }
    }
    nextClaimStep();
}

}  // namespace hk
