// The computer seats' claims of the human's discard, by the rules of the table mode and their
// collecting strategy, and their own kongs after a draw.

#include "claims_scene.hpp"

namespace hk {
namespace {

// The claim kinds carry the numbers that the first field of a meld's row uses, so an expected kind
// can be compared with the row directly. Zero stands for no claim.
constexpr int kNone = 0, kKong = 3, kPong = 4, kChow = 5;

TEST_F(ClaimsTable, AComputerClaimsTheHumansDiscardAsItsRulesAllow) {
    // The human throws copy 3 and the seats hold copies 0 to 2, so no tile is dealt twice.
    const int five = tileOf(5, 3), east = tileOf(28, 3);
    const std::vector<int> pair = {tileOf(5, 0), tileOf(5, 1)};
    const std::vector<int> three = {tileOf(5, 0), tileOf(5, 1), tileOf(5, 2)};
    // The four and the six need the thrown five between them.
    const std::vector<int> sides = {tileOf(4, 0), tileOf(6, 0)};
    const std::vector<int> eastPair = {tileOf(28, 0), tileOf(28, 1)};
    const struct {
        const char* name;
        // The strategy value is given to every computer seat, so a rival follows the same rule as
        // the claimer; the declaration state goes to the claiming seat alone.
        int mode, todotype, listenind;
        int seat;
        std::vector<int> holds;
        int thrown;
        int expected;
        int rival = 0;  // a seat later in the order that could also claim
        std::vector<int> rivalHolds = {};
    } cases[] = {
        {"pong at a take-all table", 1, 10, 0, 3, pair, five, kPong},
        {"kong at a take-all table", 1, 10, 0, 4, three, five, kKong},
        {"chow by the next seat", 1, 10, 0, 2, sides, five, kChow},
        {"no chow by a later seat", 1, 10, 0, 3, sides, five, kNone},
        {"a declared seat takes nothing", 1, 10, 3, 3, pair, five, kNone},
        {"a pong goes before the chow", 1, 10, 0, 3, pair, five, kPong, 2, sides},
        {"take-all Guangdong table chows", 4, 10, 0, 2, sides, five, kChow},
        {"undecided seat pongs an honour", 2, 10, 0, 3, eastPair, east, kPong},
        {"undecided seat leaves a suit tile", 2, 10, 0, 3, pair, five, kNone},
        {"undecided seat never chows", 2, 10, 0, 2, sides, five, kNone},
        {"collector pongs its suit", 2, 0, 0, 3, pair, five, kPong},
        {"collector chows its suit", 2, 0, 0, 2, sides, five, kChow},
        {"collector leaves another suit", 2, 1, 0, 3, pair, five, kNone},
        {"collector of another suit never chows it", 2, 1, 0, 2, sides, five, kNone},
        {"pair collector pongs any suit", 6, 20, 0, 4, pair, five, kPong},
        {"pair collector never chows", 2, 20, 0, 2, sides, five, kNone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openDealtByHuman(c.mode);
        std::array<std::vector<int>, 4> named;
        // The named tiles are indexed from 0, the wall's hands from 1 by seat. Each hand is first
        // filled up and then has its opening places overwritten, so its size stays right.
        named[0] = {c.thrown};
        named[c.seat - 1] = c.holds;
        if (c.rival) named[c.rival - 1] = c.rivalHolds;
        CraftedWall w;
        for (int p = 1; p <= 4; ++p) {
            w.hands[p] = hand(p, {});
            std::copy(named[p - 1].begin(), named[p - 1].end(), w.hands[p].begin());
        }
        w.draws = {tileOf(kSouth, 0), tileOf(kSouth, 1)};
        w.replacements = {tileOf(kWest, 0)};
        layWall(w);
        // These are set after the deal and before the throw, because the throw is what makes the
        // seats decide.
        for (int p = 2; p <= 4; ++p) seat(p).todotype = c.todotype;
        seat(c.seat).listenind = c.listenind;
        humanThrows(c.thrown);

        if (c.expected == kNone) {
            // Seat 2 reaching 14 tiles means it has drawn, so the discard was passed by everyone
            // and the absence of melds is final.
            ASSERT_TRUE(until([this] { return seat(2).handlist.size() == 14; }));
            for (int p = 1; p <= 4; ++p) EXPECT_TRUE(seat(p).openlist.empty()) << p;
            EXPECT_EQ(human().throwlist, std::vector<int>{c.thrown});
            EXPECT_TRUE(table->ui.eatencards.empty());
            continue;
        }
        player& s = seat(c.seat);
        ASSERT_TRUE(until([&] { return !s.openlist.empty(); }));
        // The meld keeps the claimer's own tiles first and the claimed one last, so a chow is
        // stored as 4, 6, 5 and not in order of face.
        std::vector<int> meld = c.holds;
        meld.push_back(c.thrown);
        EXPECT_EQ(s.openlist[0], meld);
        EXPECT_EQ(s.winarray[0][0], c.expected);
        EXPECT_EQ(table->turn.activeplayer, c.seat);
        EXPECT_EQ(table->turn.matched, 1);
        // A claimed discard leaves -1 in its slot instead of being removed from the list.
        EXPECT_EQ(human().throwlist, std::vector<int>{-1});
        EXPECT_EQ(table->ui.eatencards.size(), 1u);
        const char* bubble = c.expected == kKong ? "Steel" : c.expected == kPong ? "Collide" : "Up";
        // Bubble names join the call and the seat, such as CollideP3 for a pong by seat 3.
        EXPECT_TRUE(bubbleUp(bubble + std::string("P") + std::to_string(c.seat)));
        EXPECT_TRUE(clipPlayed(c.seat, c.expected == kKong ? 36 : c.expected == kPong ? 34 : 35));
        for (size_t k = 0; k < c.holds.size(); ++k) {
            EXPECT_EQ(piece(c.holds[k]).position(), meldPlace(c.seat, 0, static_cast<int>(k)));
            EXPECT_EQ(piece(c.holds[k]).rotation(), s.openupangle);
        }
        if (c.rival) {
            EXPECT_TRUE(seat(c.rival).openlist.empty()) << "the order ended";
        }
        // Two own tiles fill places 0 and 1, so the claimed one lands at place 2. For a kong the
        // three own tiles fill the row and the claimed one goes on top of the middle.
        const Vec3 landing =
            c.expected == kKong ? meldPlace(c.seat, 0, 1) + kOnTop : meldPlace(c.seat, 0, 2);
        // The next tile in play: the kong's replacement, or the claimer's discard.
        ASSERT_TRUE(until([&] { return table->turn.activecard != c.thrown; }));
        // Checked only after another tile is in play, which gives the claimed piece time to reach
        // its place.
        EXPECT_EQ(piece(c.thrown).position(), landing);
        EXPECT_EQ(piece(c.thrown).rotation(), s.openupangle);
        // The full set is 136 suit and honour tiles plus 8 flowers, so a tile lost or held twice
        // by the claim would change the sum.
        EXPECT_EQ(tilesAccountedFor(), 144);
        if (c.expected == kKong) {
            // Thirteen tiles less the three laid down, plus the replacement, make 11.
            ASSERT_TRUE(until([&] { return s.handlist.size() == 11; }));
            EXPECT_EQ(s.handlist.back(), tileOf(kWest, 0)) << "the replacement";
        }
    }
}

// Seat 2 holds three fives and draws the fourth.
TEST_F(ClaimsTable, AComputerMakesItsOwnKongsOnlyWhereItsRulesAllow) {
    // In mode 3 the strategy value alone turns the answer round: 10 gives no kong and 0 gives one,
    // so the mode does not settle it.
    const int fives[] = {tileOf(5, 0), tileOf(5, 1), tileOf(5, 2), tileOf(5, 3)};
    const int replacement = tileOf(kWest, 0);
    const struct {
        int mode, todotype;
        bool kong;
    } cases[] = {
        {1, 10, true}, {4, 10, true},  {2, 0, false}, {6, 0, false},
        {8, 0, false}, {3, 10, false}, {3, 0, true},  {7, 20, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", todotype " << c.todotype);
        openDealtByHuman(c.mode);
        // The draws go to the human first and then to seat 2, so the fourth five arrives right
        // after his throw.
        deal({{{}, {fives[0], fives[1], fives[2]}, {}, {}}}, {tileOf(kSouth, 0), fives[3]},
             {replacement});
        seat(2).todotype = c.todotype;
        humanThrows(tileOf(kSouth, 0));
        player& s = seat(2);
        if (!c.kong) {
            // A discard by seat 2 ends its turn, so an empty meld list at that point shows that
            // the kong was declined.
            ASSERT_TRUE(until([&] { return s.throwlist.size() == 1; }));
            EXPECT_TRUE(s.openlist.empty());
            continue;
        }
        ASSERT_TRUE(until([&] { return !s.openlist.empty(); }));
        EXPECT_EQ(s.openlist[0], (std::vector<int>{fives[0], fives[1], fives[2], fives[3]}));
        // Kind 1 is a kong made from the hand, in suit 0 and concealed; the five counts as face 4
        // because faces start at 0.
        EXPECT_EQ(s.winarray[0], (WinRow{1, 0, 1, 4, 4, 4, 4}));
        EXPECT_EQ(table->turn.laststep, 1);
        EXPECT_TRUE(bubbleUp("SteelP2"));
        EXPECT_TRUE(clipPlayed(2, 36));
        for (int k = 0; k < 4; ++k) {
            // Three tiles lie face down in a row, and the fourth lies face up on top of the middle
            // one.
            EXPECT_EQ(piece(fives[k]).position(),
                      k < 3 ? meldPlace(2, 0, k) : meldPlace(2, 0, 1) + kOnTop);
            EXPECT_EQ(piece(fives[k]).rotation(), k < 3 ? s.opendownangle : s.openupangle);
        }
        ASSERT_TRUE(until([&] { return s.handlist.size() == 11; }));
        EXPECT_EQ(s.handlist.back(), replacement);
        EXPECT_EQ(tilesAccountedFor(), 144);
    }
}

TEST_F(ClaimsTable, AComputersSecondKongInOneTurnCountsAsKongOnKong) {
    openDealtByHuman(1);
    const std::vector<int> fives = {tileOf(5, 0), tileOf(5, 1), tileOf(5, 2), tileOf(5, 3)};
    const std::vector<int> sevens = {tileOf(7, 0), tileOf(7, 1), tileOf(7, 2), tileOf(7, 3)};
    // The draw completes the sevens while four fives are already held, so two kongs are open to
    // the seat at the same time.
    deal({{{}, {fives[0], fives[1], fives[2], fives[3], sevens[0], sevens[1], sevens[2]}, {}, {}}},
         {tileOf(kSouth, 0), sevens[3]}, {tileOf(kWest, 0), tileOf(kWest, 1)});
    humanThrows(tileOf(kSouth, 0));
    player& s = seat(2);
    ASSERT_TRUE(until([&] { return s.openlist.size() == 1; }));
    EXPECT_EQ(s.openlist[0], fives) << "the first kong found in the hand";
    EXPECT_EQ(table->turn.laststep, 1);
    ASSERT_TRUE(until([&] { return s.openlist.size() == 2; }));
    EXPECT_EQ(s.openlist[1], sevens);
    // The step goes from 1 to 2 because no discard came between the kongs.
    EXPECT_EQ(table->turn.laststep, 2);
    EXPECT_EQ(piece(sevens[0]).position(), meldPlace(2, 1, 0));
    ASSERT_TRUE(until([&] { return s.throwlist.size() == 1; }));
    // From 14 tiles each kong takes four and brings one back, 14 - 3 - 3 = 8, and the discard
    // leaves 7.
    EXPECT_EQ(s.handlist.size(), 7u);
    EXPECT_EQ(tilesAccountedFor(), 144);
}

}  // namespace
}  // namespace hk
