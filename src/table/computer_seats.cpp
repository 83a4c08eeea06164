/*
 * Plays the computer seats' part at the table's decision points: the discard, claims, kongs,
 * declaring ready and taking a win. Discards and claims branch on playsStrong: a strong seat's
 * answer comes from the strong policy working on a SeatView filled from the table, another seat's
 * from the plain computer functions under its policy rule set. The strongSeat functions do not
 * test the policy themselves, so their caller has to. strongSeatKongs and strongSeatDeclares also
 * carry out what they choose, by calling the table's own steps.
 */
#include "table/computer_seats.hpp"

#include <algorithm>
#include <utility>

#include "table/allcsrd.hpp"
#include "table/rules/claim_rules.hpp"
#include "table/rules/listen.hpp"

namespace hk {

namespace {

constexpr int kDeclared = 3;
// Waits held without a declaration. seatView sets a seat's declared flag only for kDeclared, so
// the other seats' views do not give this state away.
constexpr int kSilentlyReady = 2;

// The seat that may chow a discard: the one after the discarder.
bool mayChow(const AllCsrd& table, Seat p) { return p == table.activeSeat().next(); }

Claim strongClaimOf(ClaimKind kind) {
    return kind == ClaimKind::kong   ? Claim::kong
           : kind == ClaimKind::pong ? Claim::pong
                                     : Claim::chow;
}

// Ready or not after throwing the tile at `at`: the waits of the option of that tile.
void keepReady(const AllCsrd& table, player& s, int at) {
    // The hand still holds the tile to be thrown. Each option leads with a discard and goes on
    // with the waits it leaves: if {12, 3, 6} is the option for thrown tile 12, listenlist becomes
    // {3, 6}.
    const ListenResult result = listen(s.handlist, table.rules());
    for (std::span<const int> option : result.options) {
        // An option of fewer than two entries names no wait and cannot make the seat ready.
        if (option.size() < 2 || option.front() != s.handlist[static_cast<size_t>(at)]) continue;
        s.listenind = kSilentlyReady;
        s.listenlist.assign(option.begin() + 1, option.end());
        s.splisten = result.speciallisten;
        return;
    }
    // All three fields are reset together, so that waits from an earlier turn do not outlast a
    // discard that breaks them.
    s.listenind = 0;
    s.listenlist.clear();
    s.splisten = 0;
}

}  // namespace

// The concealed hand is read for seat p alone; of the other seats only melds, discards, the number
// of flowers and declarations go in, so a policy that works on the view cannot peek.
SeatView seatView(const AllCsrd& table, Seat p) {
    const player& own = table.seat(p);
    SeatView view;
    view.seat = p.number();
    view.hand = own.handlist;
    // Rows of winarray are taken only as far as there are melds in openlist, and the smaller size
    // keeps the copy inside both lists.
    const size_t melds = std::min(own.openlist.size(), own.winarray.size());
    view.meldRows.assign(own.winarray.begin(), own.winarray.begin() + static_cast<long>(melds));
    view.flowers = own.flowerlist;
    view.poswind = own.poswind;
    for (int s = 1; s <= 4; ++s) {
        const player& other = table.seat(Seat(s));
        // The view's arrays count seats from 0, while declaredat is indexed by the seat number
        // itself: seat 3 fills entry 2 from declaredat[3].
        const size_t i = static_cast<size_t>(s - 1);
        view.melds[i] = other.openlist;
        view.discards[i] = other.throwlist;
        view.flowerCount[i] = static_cast<int>(other.flowerlist.size());
        view.declared[i] = other.listenind == kDeclared;
        view.declaredAt[i] = table.seats.declaredat[static_cast<size_t>(s)];
    }
    view.wind = table.turn.wind;
    view.boss = table.turn.boss;
    view.hkorgd = table.scoring.hkorgd;
    view.fanrequired = table.scoring.fanrequired;
    view.wallLeft = static_cast<int>(table.wall.backlist.size());
    view.laststep = table.turn.laststep;
    return view;
}

bool playsStrong(const AllCsrd& table, Seat p) {
    const int number = p.number();
    // The range is tested first, because the seat number indexes seatpolicy directly.
    return number >= 1 && number <= 4 &&
           table.seats.seatpolicy[static_cast<size_t>(number)] == SeatPolicy::strong;
}

RuleSet policyRuleSet(const AllCsrd& table, Seat p) {
    return policyRuleSet(table.seats.seatpolicy[static_cast<size_t>(p.number())], table.rules());
}

int computerTurn(AllCsrd& table, Seat p, const RandomRange& randomRange, LogSink log) {
    player& s = table.seat(p);
    if (!playsStrong(table, p))
        return computerDiscard(s, policyRuleSet(table, p), table.seats.p11type, table.seats.p12type,
                               Wind(table.turn.wind), table.turn.cardjustupped, randomRange,
                               std::move(log));
    // The bad-hand item's random throw acts on a strong seat too.
    const int at = s.aistate == 1
                       ? strongDiscard(seatView(table, p))
                       : computerDiscard(s, table.rules(), table.seats.p11type, table.seats.p12type,
                                         Wind(table.turn.wind), table.turn.cardjustupped,
                                         randomRange, std::move(log));
    // This runs while the tile is still in the hand, since keepReady looks it up by position; -1
    // means no discard and leaves the waits alone.
    if (at >= 0) keepReady(table, s, at);
    return at;
}

bool claimConsidered(const AllCsrd& table, Seat p, ClaimKind kind) {
    const player& s = table.seat(p);
    // The strong policy gives one answer for the discard, so of the kinds the table asks about at
    // most one matches. A seat that has declared ready claims nothing here.
    if (playsStrong(table, p))
        return s.listenind != kDeclared &&
               strongClaim(seatView(table, p), table.activeTile(), mayChow(table, p)).kind ==
                   strongClaimOf(kind);
    const RuleSet rules = policyRuleSet(table, p);
    return kind == ClaimKind::chow ? considersChow(s, rules, table.activeTile())
                                   : considersKongOrPong(s, rules, table.activeTile());
}

std::optional<std::pair<int, int>> chosenChow(const AllCsrd& table, Seat p,
                                              const std::array<int, 7>& options) {
    if (!playsStrong(table, p)) return firstChowOption(options);
    // Chowing is passed as allowed without testing the seat order, so the caller must ask only for
    // the seat after the discarder.
    const ClaimChoice choice = strongClaim(seatView(table, p), table.activeTile(), true);
    if (choice.kind != Claim::chow) return std::nullopt;
    return std::make_pair(choice.first, choice.second);
}

bool strongSeatKongs(AllCsrd& table, Seat p) {
    const player& s = table.seat(p);
    if (s.listenind == kDeclared) return false;
    const SeatView view = seatView(table, p);
    // The result goes into the table's options, in the layout the kong buttons read: a count in
    // entry 0, concealed kongs in pairs from entry 1, the added kong in 7 and 8.
    table.options.detecteddsteelind = s.checkdasteel();
    const std::array<int, 9>& found = table.options.detecteddsteelind;
    // Kong k sits in entries 2k+1 and 2k+2, so k = 1 reads 3 and 4. The limit of 3 keeps the pairs
    // clear of entries 7 and 8.
    for (int k = 0; k < found[0] && k < 3; ++k) {
        const int at = found[static_cast<size_t>(2 * k + 2)];
        if (strongMakesKong(view, faceOf(Tile(s.handlist[static_cast<size_t>(at)])), true)) {
            table.choosetodsteel(p, found[static_cast<size_t>(2 * k + 1)], at);
            // Only one kong is made per call: the view and the positions found describe the hand
            // as it was before it.
            return true;
        }
    }
    // A negative entry 7 means there is no added kong. It is weighed only when no concealed kong
    // was chosen.
    if (found[7] >= 0 &&
        strongMakesKong(view, faceOf(Tile(s.handlist[static_cast<size_t>(found[8])])), false)) {
        table.choosetoasteel(p, found[7], found[8]);
        return true;
    }
    return false;
}

bool strongSeatDeclares(AllCsrd& table, Seat p) {
    player& s = table.seat(p);
    const int option = strongDeclares(seatView(table, p), table.options.forlisten);
    if (option < 0) return false;
    // An option starts with the tile to throw, but nowlisten takes a hand position, hence the
    // search in handlist.
    const int tile = table.options.forlisten[static_cast<size_t>(option)].front();
    const auto at = std::find(s.handlist.begin(), s.handlist.end(), tile);
    s.splisten = table.options.speciallisten;
    s.listenind = kDeclared;
    table.nowlisten(static_cast<int>(at - s.handlist.begin()), option);
    return true;
}

bool strongSeatTakesWin(const AllCsrd& table, Seat p, int selfdraw, Seat discarder) {
    const player& s = table.seat(p);
    return strongTakesWin(seatView(table, p), table.activeTile(), selfdraw == 1, discarder,
                          s.listenlist);
}

}  // namespace hk
