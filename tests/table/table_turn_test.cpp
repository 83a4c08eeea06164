// The turn cycle: draws, discards, flowers during play, the computers' discards and a whole hand
// played out to the exhaustive draw.

#include <numeric>

#include "table_scene.hpp"

namespace hk {
namespace {

// The rhythm is read from the times of the discard sounds, so it covers seat order and waits
// together.
TEST_F(TableScene, TheTurnGoesRoundTheTableWithFixedWaits) {
    open(3);
    toWallBreak();
    // The clock is read at the wall break because the first discard is timed from there.
    const double broken = now();
    layCalmWall();  // nobody claims, and the flowers come after the 60th draw
    const int dealer = table->turn.boss;
    playToEnd();

    const auto heard = discardsHeard();
    // The loop below reads the first 40 entries, so a shorter hand must stop here. Forty discards
    // also end before the 60th draw, which keeps flower replacements out of the measured gaps.
    ASSERT_GT(heard.size(), 40u);
    // Deal 4.6 s, the draw's flight 0.48 s, then 1 s of thought for a computer dealer.
    EXPECT_NEAR(heard[0].second - broken, 4.6 + 0.48 + (dealer == 1 ? 0 : 1), 1e-9);
    for (size_t k = 0; k < 40; ++k) {
        SCOPED_TRACE(k);
        // With dealer 3, k = 0 gives (2 + 0) % 4 + 1 = 3, k = 1 gives 4 and k = 2 wraps round to
        // seat 1.
        const int expectedSeat = static_cast<int>((dealer - 1 + k) % 4) + 1;
        ASSERT_EQ(heard[k].first, expectedSeat);
        if (k == 0) continue;
        // The discard's flight, the next draw's flight, and a computer's second of thought; the
        // human here throws the moment he may.
        const double wait = 0.48 + 0.48 + (expectedSeat == 1 ? 0 : 1);
        // A throw by the human comes 0.96 s after the one before it, a computer's 1.96 s after.
        EXPECT_NEAR(heard[k].second - heard[k - 1].second, wait, 1e-9);
    }
}

TEST_F(TableScene, AHandPlayedOutEndsInAnExhaustiveDrawWithEveryTileAccountedFor) {
    // Melds are summed over all three seeds, since a single hand may pass without a claim.
    size_t melds = 0;
    for (uint64_t seed : {1u, 11u, 2024u}) {
        SCOPED_TRACE(seed);
        open(seed);
        toWallBreak();
        // The computers, declared ready on nothing, throw what they draw and neither claim nor
        // win; the human takes every claim he is offered, so melds and taken discards count too.
        for (int p = 2; p <= 4; ++p) seat(p).listenind = 3;
        playToEnd(Claims::take);
        EXPECT_EQ(find("Canvas/Winpan/NocardT").label()->text, "流局");
        // No seat is numbered 0, so the hand ends without a winner.
        EXPECT_EQ(table->turn.activeplayer, 0);
        EXPECT_TRUE(table->wall.backlist.empty());
        EXPECT_TRUE(table->wall.reshuffind == 1 || table->wall.reshuffind == 2);

        std::vector<int> everywhere = table->wall.backlist;
        size_t flowers = 0, taken = 0, claimed = 0;
        for (int p = 1; p <= 4; ++p) {
            SCOPED_TRACE(p);
            const player& s = seat(p);
            // A meld counts as three tiles even when it is a kong, because the fourth tile is made
            // up by an extra draw. Two melds, for example, leave 7 tiles in hand: 7 + 3 * 2 = 13.
            EXPECT_EQ(s.handlist.size() + 3 * s.openlist.size(), 13u);
            for (int tile : s.handlist) {
                // Tiles from 136 up are flowers, and none may stay in a hand.
                EXPECT_LT(tile, 136);
                EXPECT_EQ(piece(tile).rotation(), s.openupangle) << "hands are shown";
            }
            for (size_t k = 0; k < s.throwlist.size(); ++k) {
                // A negative entry marks a discard that another seat took. It keeps its place in
                // the list, so index k still leads to slot k for the later throws, and the tile
                // itself is counted in the meld that took it.
                if (s.throwlist[k] < 0) {
                    ++taken;
                    continue;
                }
                EXPECT_EQ(piece(s.throwlist[k]).position(), s.throwSlot(k));
                everywhere.push_back(s.throwlist[k]);
            }
            for (size_t m = 0; m < s.openlist.size(); ++m) {
                // The whole meld is added, so a kong brings all four of its tiles.
                everywhere.insert(everywhere.end(), s.openlist[m].begin(), s.openlist[m].end());
                if (s.winarray[m][0] != 1) ++claimed;  // all but a concealed kong took a discard
            }
            everywhere.insert(everywhere.end(), s.handlist.begin(), s.handlist.end());
            everywhere.insert(everywhere.end(), s.flowerlist.begin(), s.flowerlist.end());
            flowers += s.flowerlist.size();
            melds += s.openlist.size();
        }
        EXPECT_EQ(flowers, 8u) << "the whole wall has been drawn";
        EXPECT_EQ(taken, claimed) << "each taken discard lies in one meld";
        std::sort(everywhere.begin(), everywhere.end());
        std::vector<int> once(144);
        std::iota(once.begin(), once.end(), 0);
        // Sorted, the collected tiles must read 0 to 143. A lost tile shortens the list and a tile
        // held twice lengthens it or shifts the numbers, so either one breaks the match.
        EXPECT_EQ(everywhere, once) << "every tile is in one place";
    }
    // Without a meld in any hand, the checks on claims above would pass without testing anything.
    EXPECT_GT(melds, 0u) << "the hands include claims";
}

TEST_F(TableScene, TheSameSeedAndTapsReplayTheSameHand) {
    // The record joins every clip with its time and then adds each seat's discards, so a change in
    // order, timing or tiles shows up. The runs share one fixture, so state left over from an
    // earlier hand would show as well.
    auto play = [this](uint64_t seed) {
        open(seed);
        toWallBreak();
        playToEnd();
        std::vector<std::string> heard;
        for (const auto& p : runtime->audio().played())
            heard.push_back(p.clip + "@" + std::to_string(p.time));
        for (int p = 1; p <= 4; ++p)
            for (int tile : seat(p).throwlist) heard.push_back(std::to_string(tile));
        return heard;
    };
    const auto first = play(42);
    EXPECT_EQ(play(42), first);
    // A different seed must change the record, otherwise the equality above would prove little.
    EXPECT_NE(play(43), first);
}

TEST_F(TableScene, ADrawnFlowerIsSetAsideAndReplacedFromTheWallsEnd) {
    open(5);
    toWallBreak();
    const int dealer = table->turn.boss;
    CraftedWall w;
    // The dealer's first draw is flower 137, and 60 is the tile that replaces it.
    w.draws = {137};
    w.replacements = {60};
    layWall(w);
    // The run stops as soon as the flower is laid down, so its sound is still the last one played
    // when it is checked below.
    ASSERT_TRUE(until([&] { return seat(dealer).flowerlist.size() == 1; }));
    EXPECT_EQ(seat(dealer).flowerlist, std::vector<int>{137});
    EXPECT_EQ(piece(137).position(), seat(dealer).flowerlistp[0]);
    EXPECT_EQ(piece(137).rotation(), seat(dealer).openupangle);
    EXPECT_EQ(piece(137).scale(), AllCsrd::kLyingScale);
    const auto& played = runtime->audio().played();
    ASSERT_FALSE(played.empty());
    EXPECT_EQ(played.back().clip, table->ui.soundall4[dealer - 1][40]) << "the flower's name";
    // Fourteen is the 13 dealt tiles plus the replacement; the flower no longer counts towards the
    // hand.
    ASSERT_TRUE(until([&] { return seat(dealer).handlist.size() == 14; }));
    EXPECT_EQ(seat(dealer).handlist.back(), 60);
    EXPECT_EQ(table->turn.activecard, 60);
    EXPECT_EQ(table->wall.drawfrombackup, 1);
    settle();
    EXPECT_EQ(tilesAccountedFor(), 144);
}

TEST_F(TableScene, TheEighthFlowerWinsWhenItsReplacementArrives) {
    open(5);
    toWallBreak();
    const int dealer = table->turn.boss;
    CraftedWall w;
    // Seven flowers are dealt to the dealer and his first draw brings the eighth, 143.
    w.hands[dealer] = {136, 137, 138, 139, 140, 141, 142};
    w.draws = {143};
    layWall(w);
    ASSERT_TRUE(until([&] { return seat(dealer).flowerlist.size() == 8; }));
    // Step 50 is reached with the win, so it must not show while the hand is still a tile short.
    EXPECT_NE(table->turn.laststep, 50) << "the replacement is still on its way";
    ASSERT_TRUE(until([this] { return shown("Canvas/Winpan"); }));
    EXPECT_EQ(table->turn.laststep, 50);
    EXPECT_EQ(table->turn.activeplayer, dealer);
    EXPECT_EQ(seat(dealer).handlist.size(), 14u);
    // An empty discard list shows that the win came before the dealer had to throw.
    EXPECT_TRUE(seat(dealer).throwlist.empty());
    EXPECT_EQ(tilesAccountedFor(), 144);
}

TEST_F(TableScene, TheComputersRememberTheFirstTwoSuitsTheHumanLetsGo) {
    open(9);
    toWallBreak();
    CraftedWall w;
    // The hand holds all five tiles thrown below, so the test does not depend on what he draws.
    w.hands[1] = {108, 36, 40, 0, 72, 4, 8, 12, 16, 20, 24, 28, 32};
    layWall(w);
    // Declared ready on nothing, the computers take none of his discards.
    for (int p = 2; p <= 4; ++p) seat(p).listenind = 3;
    const struct {
        int tile, p11, p12;
    } throws[] = {{108, -1, -1}, {36, 1, -1}, {40, 1, -1}, {0, 1, 0}, {72, 1, 0}};
    for (const auto& t : throws) {
        SCOPED_TRACE(t.tile);
        ASSERT_NO_FATAL_FAILURE(answerOffers());
        ASSERT_EQ(table->turn.player1turn, 1);
        ASSERT_TRUE(runtime->tap(&piece(t.tile)));
        // Settling plays the other seats on until the human is asked again, as the next pass
        // requires.
        settle();
        EXPECT_EQ(table->seats.p11type, t.p11);
        EXPECT_EQ(table->seats.p12type, t.p12);
    }
}

TEST_F(TableScene, ADeclaredHumanThrowsEachTileHeDrawsByHimself) {
    open(13);
    toWallBreak();
    layCalmWall();  // the hand runs to the exhaustive draw
    settle();
    ASSERT_EQ(table->turn.player1turn, 1);
    // This throw brings him down to 13 tiles before he is declared ready, so the hand copied below
    // is the one he must keep.
    ASSERT_TRUE(runtime->tap(&piece(human().handlist.back())));
    human().listenind = 3;
    const std::vector<int> kept = human().handlist;
    // The bound makes a hand that never finishes fail at the check below instead of looping for
    // ever.
    for (int k = 0; k < 200 && !shown("Canvas/Winpan"); ++k) {
        settle();
        ASSERT_NE(table->turn.player1turn, 1) << "he is never asked to tap";
    }
    ASSERT_TRUE(shown("Canvas/Winpan"));
    // An unchanged hand means that each later throw was the very tile just drawn.
    EXPECT_EQ(human().handlist, kept);
    // Without a flower in between, his throw follows seat 4's after two flights and 0.5 s.
    double previous = -1;
    bool flowerBetween = false;
    int humanThrows = 0;
    int checked = 0;
    for (const auto& p : runtime->audio().played()) {
        // In "Sound/0/12" the character at index 6 is the voice folder and the number starts at
        // index 8. Numbers up to 34 name the tile faces; a higher one is no plain discard and
        // spoils the interval.
        const int number = std::stoi(p.clip.substr(8));
        if (number > 34) {
            flowerBetween = true;
            continue;
        }
        // His first throw was his own tap.
        if (p.clip[6] == '0' && ++humanThrows > 1 && !flowerBetween) {
            EXPECT_NEAR(p.time - previous, 0.48 + 0.48 + 0.5, 1e-9);
            ++checked;
        }
        previous = p.time;
        flowerBetween = false;
    }
    // Guards against a run in which flowers or a short hand left almost no interval to check.
    EXPECT_GT(checked, 10);
}

TEST_F(TableScene, ASeatHitByTheBadHandNeverThrowsItsFreshTileThenPlaysOnNormally) {
    // Several seeds are played, since in a single hand the fresh tile might be spared by chance.
    for (uint64_t seed : {2u, 4u, 6u, 8u}) {
        SCOPED_TRACE(seed);
        open(seed);
        toWallBreak();
        layCalmWall();
        settle();
        ASSERT_EQ(table->turn.player1turn, 1);
        seat(2).aistate = 10;
        // Seat 2 may have thrown already, so the wait below compares with this count and not with
        // zero.
        const size_t thrown = seat(2).throwlist.size();
        ASSERT_TRUE(runtime->tap(&piece(human().handlist.back())));
        ASSERT_TRUE(until([this] { return seat(2).handlist.size() == 14; }));
        // A drawn tile is added at the back of the hand, so it has to be read before the seat
        // throws.
        const int fresh = seat(2).handlist.back();
        ASSERT_TRUE(until([&] { return seat(2).throwlist.size() > thrown; }));
        EXPECT_NE(seat(2).throwlist.back(), fresh);
        // One throw uses up the state: 10 falls back to 1.
        EXPECT_EQ(seat(2).aistate, 1);
    }
}

TEST_F(TableScene, DiscardsPastTheLastSlotCarryOnTheSeatsRows) {
    const struct {
        int seat;
        size_t slots;
    } cases[] = {{1, 26}, {4, 24}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seat);
        open(21);
        toWallBreak();
        settle();
        ASSERT_EQ(table->turn.player1turn, 1);
        player& s = seat(c.seat);
        ASSERT_EQ(s.throwlistp.size(), c.slots);
        // Earlier discards, all taken by other seats, fill every slot.
        s.throwlist.assign(c.slots, -1);
        ASSERT_TRUE(runtime->tap(&piece(human().handlist.back())));
        ASSERT_TRUE(until([&] { return s.throwlist.size() > c.slots; }));
        settle();
        const int tile = s.throwlist[c.slots];
        EXPECT_EQ(piece(tile).position(), s.throwSlot(c.slots));
        // The overflow position must not cover any of the regular slots.
        for (const Vec3& slot : s.throwlistp) EXPECT_NE(piece(tile).position(), slot);
    }
}

TEST_F(TableScene, ResettingThePromptsTwiceRemovesTheOptionButtonsOnce) {
    open(19);
    toWallBreak();
    settle();
    ASSERT_EQ(table->turn.player1turn, 1);
    // The buttons are put in by hand, so the test needs no hand that offers a choice of
    // declarations.
    for (const char* name : {"option1", "option2"})
        table->ui.listenbtns.push_back(
            runtime->scene().instantiate(*table->ui.listenbtntemplate, table->ui.maincanvas, name));
    table->buttondisable();
    // The second call finds the list empty and must not remove the same nodes again.
    table->buttondisable();
    EXPECT_TRUE(table->ui.listenbtns.empty());
    EXPECT_EQ(runtime->scene().find("option1"), nullptr);
    EXPECT_EQ(runtime->scene().find("option2"), nullptr);
    // A tap resets the prompts once more on its way to the discard.
    ASSERT_TRUE(runtime->tap(&piece(human().handlist.back())));
    EXPECT_EQ(human().throwlist.size(), 1u);
}

}  // namespace
}  // namespace hk
