// The person's figures from a handful of crafted records, overall and per day.

#include "records/hand_stats.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace hk::records {
namespace {

// Seats run from 1 to 4, while change is indexed from 0, so change[0] belongs to the person in
// seat 1.
struct Crafted {
    const char* day;
    int mode;
    const char* kind;  // "win" or "drawn"
    int winner, from, fan;
    bool selfDraw, falseWin;
    std::array<int64_t, 4> change;
};

// Ids follow the position in the list, starting at 1, so an expected biggestId can be read off the
// table of hands. The ending is placed last, after a bare deal event.
std::vector<HandRecord> craft(const std::vector<Crafted>& hands) {
    std::vector<HandRecord> out;
    for (const Crafted& c : hands) {
        HandRecord r;
        r.id = static_cast<int64_t>(out.size()) + 1;
        r.played = c.day;
        r.mode = c.mode;
        HandEvent end;
        end.kind = c.kind;
        end.seat = c.winner;
        end.from = c.from;
        end.fan = c.fan;
        end.selfDraw = c.selfDraw;
        end.falseWin = c.falseWin;
        end.change = c.change;
        HandEvent deal;
        deal.kind = "deal";
        r.events = {deal, end};
        out.push_back(r);
    }
    return out;
}

// The person's true wins are hands 1 and 5, giving a mean fan of (3 + 8) / 2 = 5.5. Hand 4 counts
// as a false win and not as a win, and hand 7 is no deal-in although it came from seat 1, because
// the other player's win was false. Gains are 30 + 100 + 200 = 330 and losses 50 + 600 + 10 = 660.
TEST(HandStats, FiguresOfCraftedHands) {
    const std::vector<HandRecord> records = craft({
        {"2026-12-24", 1, "win", 1, 0, 3, true, false, {30, -10, -10, -10}},  // self-drawn
        {"2026-12-24", 1, "win", 2, 1, 5, false, false, {-50, 50, 0, 0}},     // dealt in
        {"2026-12-25", 4, "drawn", 0, 0, 0, false, false, {0, 0, 0, 0}},
        {"2026-12-25", 4, "win", 1, 3, 1, false, true, {-600, 200, 200, 200}},  // false win
        {"2026-12-25", 4, "win", 1, 3, 8, false, false, {100, 0, -100, 0}},     // on seat 3
        {"2026-12-25", 9, "win", 3, 0, 4, true, false, {-10, -10, 30, -10}},    // paid a share
        {"2026-12-25", 9, "win", 2, 1, 0, false, true, {200, -600, 200, 200}},  // their false win
    });
    const HandStatistics stats = tally(records);

    struct Expected {
        // A reference into stats, which therefore has to outlive the table.
        const HandTally& tally;
        int hands, wins, selfDraws, dealIns, drawn, falseWins, biggestFan;
        int64_t biggestId, won, lost;
        double winRate, selfDrawRate, dealInRate, meanFan;
    };
    ASSERT_EQ(stats.byDay.size(), 2u);
    const Expected table[] = {
        {stats.overall, 7, 2, 1, 1, 1, 1, 8, 5, 330, 660, 2.0 / 7, 0.5, 1.0 / 7, 5.5},
        {stats.byDay.at("2026-12-24"), 2, 1, 1, 1, 0, 0, 3, 1, 30, 50, 0.5, 1, 0.5, 3},
        {stats.byDay.at("2026-12-25"), 5, 1, 0, 0, 1, 1, 8, 5, 300, 610, 0.2, 0, 0, 8},
    };
    // The self-draw rate is a share of wins, 1 of 2 overall, while the win and deal-in rates are
    // shares of all hands, drawn ones included.
    for (const Expected& e : table) {
        SCOPED_TRACE(e.hands);
        EXPECT_EQ(e.tally.hands, e.hands);
        EXPECT_EQ(e.tally.wins, e.wins);
        EXPECT_EQ(e.tally.selfDraws, e.selfDraws);
        EXPECT_EQ(e.tally.dealIns, e.dealIns);
        EXPECT_EQ(e.tally.drawn, e.drawn);
        EXPECT_EQ(e.tally.falseWins, e.falseWins);
        EXPECT_EQ(e.tally.biggestFan, e.biggestFan);
        EXPECT_EQ(e.tally.biggestId, e.biggestId);
        EXPECT_EQ(e.tally.won, e.won);
        EXPECT_EQ(e.tally.lost, e.lost);
        EXPECT_DOUBLE_EQ(e.tally.winRate(), e.winRate);
        EXPECT_DOUBLE_EQ(e.tally.selfDrawRate(), e.selfDrawRate);
        EXPECT_DOUBLE_EQ(e.tally.dealInRate(), e.dealInRate);
        EXPECT_DOUBLE_EQ(e.tally.meanFan(), e.meanFan);
    }
    // Slot mode - 1 counts a mode's hands: two in mode 1, three in mode 4 and two in mode 9. Drawn
    // hands and false wins count as well.
    EXPECT_EQ(stats.overall.handsPerMode, (std::array<int, 9>{2, 0, 0, 3, 0, 0, 0, 0, 2}));
}

// The record has no events and so no ending. With zero hands the rates must come out as 0, since a
// plain 0.0 / 0 would give NaN and fail the comparison. A biggestFan of -1 keeps "no win yet"
// apart from a win of 0 fan.
TEST(HandStats, NoHandsNoFiguresAndAnUnfinishedRecordDoesNotCount) {
    HandRecord unfinished;
    unfinished.played = "2026-12-25";
    const HandStatistics stats = tally({unfinished});
    EXPECT_EQ(stats.overall.hands, 0);
    EXPECT_EQ(stats.overall.biggestFan, -1);
    EXPECT_EQ(stats.overall.winRate(), 0);
    EXPECT_EQ(stats.overall.meanFan(), 0);
}

}  // namespace
}  // namespace hk::records
