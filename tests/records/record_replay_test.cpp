// Hands recorded as the sim plays them replay event for event, in every table mode, and a
// replay that goes another way names the first event that differs.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "records/hand_recorder.hpp"
#include "records/replay.hpp"
#include "records/table_view.hpp"
#include "sim/table_sim.hpp"
#include "table/allcsrd.hpp"

namespace hk::records {
namespace {

// The macro must expand to a string literal, as it is joined to "/scenes" at compile time.
const std::string kScenes = HKMJ_ASSET_DIR "/scenes";

// Plays up to the given number of hands and returns the records the recorder delivered. It stops
// early when playHand() reports false, so callers check the size before relying on it. Only the
// items autopilot is given a stock of items.
std::vector<HandRecord> playAndRecord(int mode, uint64_t seed, int hands,
                                      sim::Autopilot autopilot = sim::Autopilot::items) {
    sim::SimOptions options;
    options.autopilot = autopilot;
    if (autopilot == sim::Autopilot::items) options.stock = std::array<int, 6>{4, 4, 16, 16, 20, 8};
    sim::TableSim sim(mode, seed, options);
    std::vector<HandRecord> out;
    // The callback writes into out by reference and the recorder listens to the sim's runtime, so
    // it is declared after both and destroyed before them.
    HandRecorder recorder(sim.runtime(), [&out](HandRecord&& r) { out.push_back(std::move(r)); });
    for (int h = 0; h < hands; ++h)
        if (!sim.playHand()) break;
    return out;
}

TEST(RecordReplay, EveryModeReplaysEventForEventWithTheItemsAutopilot) {
    for (int mode = 1; mode <= 9; ++mode) {
        for (uint64_t seed : {1u, 7u, 23u}) {
            const std::vector<HandRecord> records = playAndRecord(mode, seed, 6);
            // Without this check a game that ended early would pass with few or no hands replayed.
            ASSERT_EQ(records.size(), 6u) << "mode " << mode << " seed " << seed;
            // One replayer serves all six hands of a game, so nothing left from one replay may
            // affect the next.
            Replayer replayer(kScenes);
            for (const HandRecord& r : records) {
                ASSERT_NE(r.outcome(), nullptr);
                ASSERT_EQ(r.events.front().kind, "deal");
                const ReplayResult result = replayer.replay(r);
                EXPECT_TRUE(result.matches)
                    << "mode " << mode << " seed " << seed << ": " << result.difference;
            }
        }
    }
}

// The first hand begins with the Start button and a later one with Next on the win panel, so a
// record includes the tap that led into its hand. Each seat is dealt 13 tiles, and the dealer's
// extra tile is a separate draw event right after the deal.
TEST(RecordReplay, TheRecordHoldsTheTapsAndTheWholeHand) {
    const std::vector<HandRecord> records = playAndRecord(4, 3, 3, sim::Autopilot::basic);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].inputs.front().tap, "Canvas/Start");
    EXPECT_EQ(records[0].start.dealer, 0);
    EXPECT_EQ(records[1].inputs.front().tap, "Canvas/Winpan/Next");
    EXPECT_NE(records[1].start.dealer, 0);
    for (const HandRecord& r : records) {
        EXPECT_EQ(r.mode, 4);
        int discards = 0;
        for (const HandEvent& e : r.events) discards += e.kind == "discard";
        EXPECT_GT(discards, 0);
        const HandEvent& deal = r.events.front();
        for (int s = 0; s < 4; ++s) EXPECT_EQ(deal.hands[s].size(), 13u);
        EXPECT_EQ(r.events[1].kind, "draw");
        EXPECT_EQ(r.events[1].seat, deal.seat);
    }
    // The money each hand begins with is the money the last one ended with.
    const HandEvent* first = records[0].outcome();
    // Holds for each seat exactly: starting money plus the change of the first hand gives the
    // starting money of the second.
    for (int s = 0; s < 4; ++s)
        EXPECT_EQ(records[1].start.money[s], records[0].start.money[s] + first->change[s]);
}

TEST(RecordReplay, AReplayThatGoesAnotherWayNamesTheFirstDifferentEvent) {
    std::vector<HandRecord> records = playAndRecord(2, 5, 1, sim::Autopilot::basic);
    ASSERT_EQ(records.size(), 1u);
    HandRecord changed = records[0];
    // Another wall: the deal differs at once.
    changed.start.draws += 1;
    // Each altered record gets a new Replayer, so an earlier mismatch cannot colour the result.
    ReplayResult result = Replayer(kScenes).replay(changed);
    EXPECT_FALSE(result.matches);
    EXPECT_EQ(result.firstDifferentEvent, 0);
    EXPECT_NE(result.difference.find("event 0"), std::string::npos) << result.difference;

    // A recorded discard that never was.
    HandRecord edited = records[0];
    // The search has no end check and counts on the hand having at least one discard.
    size_t at = 0;
    while (edited.events[at].kind != "discard") ++at;
    // Tile 0 becomes 1 and any other tile becomes 0, so the new value is sure to differ. The start
    // and the taps stay as they were, so the replay still plays the original hand and departs from
    // the record at this very event.
    edited.events[at].tiles = {edited.events[at].tiles[0] == 0 ? 1 : 0};
    result = Replayer(kScenes).replay(edited);
    EXPECT_FALSE(result.matches);
    EXPECT_EQ(result.firstDifferentEvent, static_cast<int>(at));

    // A tap on something that is not there.
    HandRecord missing = records[0];
    // Only the last tap is changed, and the message has to name the path that could not be tapped.
    missing.inputs.back().tap = "Canvas/Nothing";
    result = Replayer(kScenes).replay(missing);
    EXPECT_FALSE(result.matches);
    EXPECT_NE(result.difference.find("Canvas/Nothing"), std::string::npos) << result.difference;
}

}  // namespace
}  // namespace hk::records

namespace hk::records {
namespace {

// What the viewer shows at a record's last step is where the tiles lay at the hand's end.
TEST(TableViewOfRecords, TheLastStepShowsTheTableAsTheHandLeftIt) {
    for (int mode : {1, 4, 6, 9}) {
        sim::SimOptions options;
        options.autopilot = sim::Autopilot::items;
        options.stock = std::array<int, 6>{4, 4, 16, 16, 20, 8};
        sim::TableSim game(mode, 40 + static_cast<uint64_t>(mode), options);
        int checked = 0;
        // The comparison runs inside the callback, while the table still holds the finished hand;
        // the next playHand() would deal over it. Passing events.size() asks for the view after
        // the last event.
        HandRecorder recorder(game.runtime(), [&](HandRecord&& r) {
            const TableView view = viewAt(r, r.events.size());
            const AllCsrd& t = game.table();
            for (int s = 1; s <= 4; ++s) {
                // The table numbers its seats from 1 and the view from 0.
                const player& p = t.seat(Seat(s));
                const SeatView& v = view.seats[static_cast<size_t>(s - 1)];
                // Both hands are sorted as copies, because the order of tiles in a hand is not
                // part of what is promised. Discards, flowers and melds are compared in their
                // order.
                std::vector<int> hand = p.handlist, shown = v.hand;
                std::sort(hand.begin(), hand.end());
                std::sort(shown.begin(), shown.end());
                EXPECT_EQ(shown, hand) << "mode " << mode << " seat " << s;
                std::vector<int> discards;
                // Negative entries in throwlist are no tiles, and the view is expected to leave
                // them out.
                for (int tile : p.throwlist)
                    if (tile >= 0) discards.push_back(tile);
                EXPECT_EQ(v.discards, discards) << "mode " << mode << " seat " << s;
                EXPECT_EQ(v.flowers, p.flowerlist) << "mode " << mode << " seat " << s;
                EXPECT_EQ(v.melds, p.openlist) << "mode " << mode << " seat " << s;
            }
            EXPECT_EQ(view.wall, static_cast<int>(t.wall.backlist.size())) << "mode " << mode;
            ++checked;
        });
        for (int h = 0; h < 8; ++h)
            if (!game.playHand()) break;
        // Guards against passing with nothing compared, should the callback never run.
        EXPECT_GE(checked, 1);
    }
}

}  // namespace
}  // namespace hk::records

namespace hk::records {
namespace {

// The computer seats' pace scales the table's waits: a record keeps it, and its replay plays at
// that pace.
TEST(RecordReplay, HandsPlayedAtEveryPaceReplayAtThatPace) {
    for (ComputerSpeed speed : {ComputerSpeed::fast, ComputerSpeed::instant}) {
        for (int mode : {4, 8}) {
            sim::TableSim game(mode, 17);
            // Set before the first hand, so that every record carries this pace.
            game.runtime().platform().settings.computerSpeed = speed;
            std::vector<HandRecord> records;
            HandRecorder recorder(game.runtime(),
                                  [&](HandRecord&& r) { records.push_back(std::move(r)); });
            for (int h = 0; h < 4; ++h) ASSERT_TRUE(game.playHand());
            ASSERT_EQ(records.size(), 4u);
            Replayer replayer(kScenes);
            for (const HandRecord& r : records) {
                // The pace is kept in the record as text. The replayer is given only the scene
                // folder, so the record is its source for the pace.
                EXPECT_EQ(r.start.speed, speed == ComputerSpeed::fast ? "fast" : "instant");
                const ReplayResult result = replayer.replay(r);
                EXPECT_TRUE(result.matches) << "mode " << mode << ": " << result.difference;
            }
        }
    }
}

}  // namespace
}  // namespace hk::records
