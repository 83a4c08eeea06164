/*
 * Turns a parsed hand and a situation into a scored result in two stages: it checks that the hand
 * could have won, then builds the seats and the table context which the rules functions read, and
 * runs them. scoreHand drives both; readyBefore supplies the waits from before the win, and
 * refuseImpossible relies on the winning tile having been checked. Seat 1 carries the state
 * between the rules calls: the best reading goes into it, and the count is taken from it. The
 * context points at local seats, so everything the caller needs is copied into the ScoredHand.
 */
#include "hand_score.hpp"

#include <optional>
#include <string>

#include "args.hpp"
#include "table/rules/fan_best.hpp"
#include "table/rules/listen.hpp"
#include "table/rules/win_split.hpp"

namespace hk::tool {

namespace {

// Seats count from 1 but the array of seats from 0, so the winner's record is seats[kWinner - 1].
constexpr int kWinner = 1;

// The table's `laststep` for the special moments of a win.
constexpr int kRobbedKong = 5;
constexpr int kFirstDraw = 30;

// A row holds the group type, the kind of the first tile, a flag that is 1 just for a concealed
// kong, and the tile faces from index 3. A kong fills 3 to 6; a meld of three leaves the last
// place 0. A kind not matched below stays a chow.
WinRow meldRow(const WrittenMeld& m) {
    int type = kGroupChow;
    if (m.kind == MeldKind::concealedkong) type = kGroupConcealedKong;
    if (m.kind == MeldKind::kong) type = kGroupExposedKong;
    if (m.kind == MeldKind::pong) type = kGroupPong;
    WinRow row{type, tileKind(m.tiles[0]), type == kGroupConcealedKong ? 1 : 0, 0, 0, 0, 0};
    for (size_t k = 0; k < m.tiles.size(); ++k) row[3 + k] = tileFace(m.tiles[k]);
    return row;
}

struct ReadyHand {
    std::vector<int> waits;
};

int kongsOf(const WrittenHand& hand) {
    int kongs = 0;
    for (const WrittenMeld& m : hand.melds)
        kongs += m.kind == MeldKind::kong || m.kind == MeldKind::concealedkong ? 1 : 0;
    return kongs;
}

// Situations no table can reach with this hand.
void refuseImpossible(const char* command, const WrittenHand& hand, const Situation& s) {
    const auto fail = [command](const std::string& what) {
        throw UsageError(std::string(command) + ": " + what);
    };
    // Each replacement tile needs a kong of its own: with one kong in the hand a value of 1 passes
    // and 2 is refused.
    const int kongs = kongsOf(hand);
    if (s.kongreplacement > kongs)
        fail("--kong-replacement " + std::to_string(s.kongreplacement) + " needs " +
             (s.kongreplacement == 1 ? "a kong" : "two kongs") + " in the hand, which holds " +
             std::to_string(kongs));
    if (s.kongreplacement > 0 && s.lasttile)
        fail("--last-tile: a kong's replacement is never the wall's last tile");
    if (s.firstdraw)
        for (const WrittenMeld& m : hand.melds)
            if (m.kind != MeldKind::concealedkong)
                fail("--first-draw: the seat has claimed nothing before its first draw");
    // Read without a test, because scoreHand refuses an unmarked hand before it calls this.
    const int winning = *hand.marked;
    const int held = hand.copiesOf(faceOf(Tile(winning)));
    if (s.robkong && held > 1)
        fail("--rob-kong: the robbed kong shows three copies of " + tileName(Tile(winning)) +
             ", so the hand holds one, not " + std::to_string(held));
    if (s.robkong && s.seen > 0)
        fail("--seen " + std::to_string(s.seen) +
             ": the robbed kong shows the other three copies of " + tileName(Tile(winning)));
    // Three copies held and two seen would make five, so that is refused; three and one pass.
    if (held + s.seen > 4)
        fail("--seen " + std::to_string(s.seen) + ": the hand holds " + std::to_string(held) +
             " of " + tileName(Tile(winning)) + " and a face has four copies");
}

// The ready hand that the winning tile completed: the analysis' option of discarding that tile
// again, when it waits on the tile's face.
std::optional<ReadyHand> readyBefore(const std::vector<int>& handlist, int winning, RuleSet rules) {
    // Each option starts with the tile to discard, followed by the waits it leaves. The match is
    // on the tile number, not the face, so another copy of the face does not count.
    const ListenResult result = listen(handlist, rules);
    for (std::span<const int> option : result.options) {
        if (option[0] != winning) continue;
        std::vector<int> waits(option.begin() + 1, option.end());
        if (!waitsFor(waits, Tile(winning))) break;
        return ReadyHand{waits};
    }
    return std::nullopt;
}

}  // namespace

// A winner with wind 2 gets 3 and any other gets 2, so the result is never the dealer's wind 1 nor
// the winner's own.
int defaultDiscarderWind(int seatwind) { return seatwind == 2 ? 3 : 2; }

ScoredHand scoreHand(const char* command, const WrittenHand& hand, const Situation& situation,
                     const TableRules& rules) {
    const auto fail = [command](const std::string& what) {
        throw UsageError(std::string(command) + ": " + what);
    };
    if (!hand.marked) fail("mark the winning tile with '+', as in +4p");
    const size_t melds = hand.melds.size();
    const int winning = *hand.marked;
    const std::vector<int> handlist = hand.handlist();

    // These checks come before refuseImpossible, so a hand that does not win is reported as such,
    // whatever the situation claims.
    if (!completeHand(handlist, rules.ruleSet))
        fail("the hand does not win on " + tileName(Tile(winning)));
    const std::optional<ReadyHand> ready = readyBefore(handlist, winning, rules.ruleSet);
    if (!ready) fail("the hand does not win on " + tileName(Tile(winning)));
    refuseImpossible(command, hand, situation);

    ScoredHand out;
    const int boss = situation.seatwind;  // seat 1's wind is the dealer's seat number
    std::array<player, 4> seats{player(kHumanSeat), player(Seat(2)), player(Seat(3)),
                                player(Seat(4))};
    for (int s = 1; s <= 4; ++s) {
        // Winds fall as seat numbers rise. With boss 2, seats 1 to 4 get winds 2, 1, 4 and 3: the
        // winner keeps seatwind and seat 2 deals.
        out.seatwinds[s] = (boss - s + 4) % 4 + 1;
        seats[s - 1].poswind = out.seatwinds[s];
        if (!situation.selfdraw && out.seatwinds[s] == situation.discarderwind) out.discarder = s;
    }

    player& winner = seats[kWinner - 1];
    winner.handlist = handlist;
    winner.flowerlist = hand.flowers;
    for (const WrittenMeld& m : hand.melds) {
        // The size before the push is the index of this meld, which keeps the rows of winarray in
        // step with openlist.
        winner.winarray[winner.openlist.size()] = meldRow(m);
        winner.openlist.push_back(m.tiles);
    }
    // A first-draw hand wins before the seat was ever ready.
    winner.listenind = situation.firstdraw ? 0 : situation.ready ? 3 : 2;
    if (!situation.firstdraw) winner.listenlist = ready->waits;
    const int selfdraw = situation.selfdraw ? 1 : 0;

    // The copies in view lie in a seat other than the winner's.
    player& shows = seats[out.discarder ? out.discarder - 1 : 1];
    // Successive copies are numbered after an offset equal to the copies held: one held and two
    // seen give offsets 1 and 2 from the face's base. The limit of four checked above keeps the
    // offset at 3 or less.
    const int firstcopy = (faceIndex(winning) - 1) * 4 + hand.copiesOf(faceOf(Tile(winning)));
    for (int k = 0; k < situation.seen; ++k) shows.throwlist.push_back(firstcopy + k);

    FanContext table;
    table.wind = Wind(situation.wind);
    table.boss = Seat(boss);
    table.activeplayer = Seat(kWinner);
    table.loseplayer = Seat(out.discarder);
    // One field holds one moment, so the first match decides: a robbed kong, then a first draw,
    // then the replacement count 1 or 2 as it stands.
    table.laststep = situation.robkong           ? kRobbedKong
                     : situation.firstdraw       ? kFirstDraw
                     : situation.kongreplacement ? situation.kongreplacement
                                                 : 0;
    table.activecard = Tile(winning);
    table.wallempty = situation.lasttile;
    table.rules = rules.ruleSet;
    for (int s = 0; s < 4; ++s) table.seats[s] = &seats[s];

    // The hand is read the way it scores most, as the table reads it.
    readBestWin(winner, handlist, selfdraw, table);
    // Copied only after readBestWin, which has the winner's record to write its reading into.
    out.splisten = winner.splisten;
    out.waits = ready->waits;
    out.groups = winner.winarray;
    // An ordinary hand has five groups, open ones included; for other kinds only the melds are
    // counted.
    out.groupcount = winner.splisten == kOrdinaryHand ? 5 : static_cast<int>(melds);
    out.count = countFan(winner, selfdraw, table);
    out.items = scoredItems(out.count.items, rules.ruleSet);
    out.settlement = settleFan(out.count.fan, rules.fanrequired, rules.ruleSet, selfdraw,
                               Seat(kWinner), Seat(out.discarder));
    return out;
}

}  // namespace hk::tool
