// The fortune-stick draw: the box at the fortune spot, the coupon's grant, the shake that spins
// the stick cylinder, the stick kept for the coupon's day, the free item and the shake detector.

#include "town/day_number.hpp"
#include "town/shakedraw.hpp"
#include "town_scene.hpp"

namespace hk {
namespace {

// kShake begins with kAsk, but captions are compared whole, so the two stay distinct: kShake
// appears when a tap uses up a grant, kAsk when there is neither a grant nor a stick to show.
constexpr const char* kAsk = "奇門八卦占卜神秘物體?";
constexpr const char* kShake = "奇門八卦占卜神秘物體?\n搖一搖，抽支籤";
constexpr Date kDay{2026, 3, 14};
constexpr Date kNextDay{2026, 3, 15};

// Walks a draw through its states, all held in luckdrawi: openAtBox() sets -10, an unused grant;
// tapBox() turns it into -1 and creates the detector; shake() ends with a row index from 0 to 291.
// card() and row() then compare what the panel shows with that row of the table.
class FortuneScene : public TownScene {
  protected:
    // At the fortune spot with a coupon bought on `couponDay` and the date set to `today`.
    void openAtBox(const Date& couponDay, const Date& today, const Prepare& more = {}) {
        open([&](Allgamedatanodestory& d) {
            d.luckdrawi = -10;
            // The result of dayNumber is dereferenced without a check, so couponDay has to be a
            // date it can number.
            d.lasttimedrawdate = *dayNumber(couponDay);
            // Runs last so that a test can override the defaults above, as the tests that store
            // stick 5 or 400 do. An empty Prepare is skipped.
            if (more) more(d);
        });
        runtime->device().setToday(today);
        standAt(1, 4);
        ASSERT_TRUE(forward());
        ASSERT_TRUE(idle());
        // A failed ASSERT leaves only this helper, not the test that called it, which then carries
        // on with its own checks.
        ASSERT_EQ(walker->readytodraw, 1);
    }
    void tapBox() { ASSERT_TRUE(runtime->tap("Strangebok")); }
    std::string caption() const { return text("Canvas/luckydp/Text"); }
    // A quick jolt of the phone, one frame long, then the spin to its end.
    void shake() {
        runtime->input().acceleration = {3, 0, -1};
        runtime->advance(1.0 / 60, 1.0 / 60);
        runtime->input().acceleration = {0, 0, -1};
        // The spin is over about three seconds after the jolt, so 3.2 seconds covers it with a
        // little to spare.
        runtime->advance(3.2, 1.0 / 60);
    }
    std::vector<std::string> card() const {
        std::vector<std::string> cells;
        // Each child of Sharp must carry a label, and their order must match the columns of
        // allsharp, because the result is compared with row() cell by cell.
        for (const auto& c : find("Canvas/luckydp/Sharp").children())
            cells.push_back(c->label()->text);
        return cells;
    }
    std::vector<std::string> row(int r) const {
        return {walker->allsharp[r].begin(), walker->allsharp[r].end()};
    }
};

TEST_F(FortuneScene, TheBoxAnswersOnlyAtTheFortuneSpot) {
    open([](Allgamedatanodestory& d) { d.luckdrawi = -10; });
    standAt(1, 1);
    tapBox();
    EXPECT_EQ(runtime->device().logLines().back(), "clicked");
    EXPECT_FALSE(shown("Canvas/luckydp"));
    EXPECT_EQ(progress->luckdrawi, -10);

    // The second half opens without a grant: the panel still answers at the fortune spot, but no
    // detector is created.
    open();
    standAt(1, 4);
    ASSERT_TRUE(forward());
    ASSERT_TRUE(idle());
    tapBox();
    EXPECT_TRUE(shown("Canvas/luckydp"));
    EXPECT_EQ(caption(), kAsk);
    EXPECT_FALSE(shown("Canvas/luckydp/Sharp"));
    EXPECT_EQ(runtime->scene().find("thedrawobj"), nullptr);
}

TEST_F(FortuneScene, AShakeSpinsTheCylinderAndDrawsAStickThatIsSaved) {
    openAtBox(kDay, kDay, [](Allgamedatanodestory& d) { d.money = 50000; });
    tapBox();
    EXPECT_EQ(caption(), kShake);
    EXPECT_EQ(progress->luckdrawi, -1);  // the grant is used up by opening
    ASSERT_NE(runtime->scene().find("thedrawobj"), nullptr);

    runtime->input().acceleration = {3, 0, -1};
    runtime->advance(1.0 / 60, 1.0 / 60);
    runtime->input().acceleration = {0, 0, -1};
    // The detector is already gone in the frame that reports the shake, while the spin carries on
    // without it. That is why a second shake during or after the spin starts nothing.
    EXPECT_EQ(runtime->scene().find("thedrawobj"), nullptr);
    EXPECT_EQ(runtime->device().logLines().back().rfind("Shake event detected at time ", 0), 0u);
    EXPECT_EQ(played("Sound/corr"), 1);
    SceneObject& cylinder = find("Strangebok/Cylinder");
    EXPECT_EQ(cylinder.rotation().x, 90);
    // The first step of the spin has been taken: 36 degrees, and thirty such steps make the 1080
    // degrees of three turns.
    EXPECT_EQ(cylinder.rotation().y, 36);
    // This wait and the next bracket the end of the spin: no result at 2.85 seconds, a result by
    // 3.05.
    runtime->advance(2.85, 1.0 / 60);
    EXPECT_EQ(progress->luckdrawi, -1);  // still spinning
    runtime->advance(0.2, 1.0 / 60);

    const int r = progress->luckdrawi;
    // Both bounds are asserted before row(r) uses the index, so allsharp is not read outside its
    // 292 rows.
    ASSERT_GE(r, 0);
    ASSERT_LT(r, 292);
    EXPECT_NEAR(cylinder.rotation().y, 0, 1e-3);  // three whole turns
    EXPECT_EQ(played("Sound/corr"), 2);
    EXPECT_EQ(caption(), "抽到 :");
    EXPECT_TRUE(shown("Canvas/luckydp/Sharp"));
    EXPECT_EQ(card(), row(r));
    // Finishing the draw saves the progress by itself, money and items included; no menu button is
    // pressed here.
    EXPECT_EQ(runtime->store().getInt("saveluckdrawi"), r);
    EXPECT_EQ(runtime->store().getText("savemoney"), "50000");
    EXPECT_TRUE(runtime->store().hasKey("savetool6"));

    // Each detector reports one shake only.
    shake();
    EXPECT_EQ(played("Sound/corr"), 2);
}

TEST_F(FortuneScene, TheStickIsShownForTheCouponsDayAndExpiresTheNextDay) {
    openAtBox(kDay, kDay);
    tapBox();
    shake();
    const int r = progress->luckdrawi;
    ASSERT_GE(r, 0);
    ASSERT_TRUE(press("Canvas/luckydp/Close"));
    EXPECT_FALSE(shown("Canvas/luckydp"));
    EXPECT_FALSE(find("Canvas/luckydp/Sharp").active());

    // With a stick already kept, a tap shows the same row again under another caption and asks for
    // no shake.
    tapBox();
    EXPECT_EQ(caption(), "是日運程:");
    EXPECT_EQ(card(), row(r));
    ASSERT_TRUE(press("Canvas/luckydp/Close"));

    runtime->device().setToday(kNextDay);
    tapBox();
    // The tap on the next day drops the stick to -1 and not to -10, so the caption is kAsk and no
    // new draw is offered.
    EXPECT_EQ(progress->luckdrawi, -1);
    EXPECT_EQ(caption(), kAsk);
    EXPECT_FALSE(shown("Canvas/luckydp/Sharp"));
}

TEST_F(FortuneScene, ACouponUsedTheNextDayShowsItsStickOnce) {
    // The grant outlives its day, but the stick belongs to the coupon's day and not to the day it
    // was drawn. It is shown once after the spin, and the next tap already finds it expired.
    openAtBox(kDay, kNextDay);
    tapBox();
    shake();
    ASSERT_GE(progress->luckdrawi, 0);
    EXPECT_EQ(caption(), "抽到 :");
    ASSERT_TRUE(press("Canvas/luckydp/Close"));
    tapBox();
    EXPECT_EQ(progress->luckdrawi, -1);
    EXPECT_EQ(caption(), kAsk);
}

TEST_F(FortuneScene, BeforeNinetyFiveNothingExpires) {
    // The stored day differs from today, which would normally expire the stick; a date in 1990
    // must leave stick 5 alone.
    openAtBox(kDay, Date{1990, 6, 1}, [](Allgamedatanodestory& d) { d.luckdrawi = 5; });
    tapBox();
    EXPECT_EQ(progress->luckdrawi, 5);
    EXPECT_EQ(caption(), "是日運程:");
    EXPECT_EQ(card(), row(5));
}

TEST_F(FortuneScene, ClosingThePanelKeepsTheDetectorWaiting) {
    openAtBox(kDay, kDay);
    tapBox();
    ASSERT_TRUE(press("Canvas/luckydp/Close"));
    tapBox();
    EXPECT_EQ(caption(), kAsk);  // the grant is gone
    ASSERT_TRUE(press("Canvas/luckydp/Close"));
    // The first tap's detector survives both closings, so a shake with the panel shut still draws
    // although the grant was used up.
    shake();
    EXPECT_GE(progress->luckdrawi, 0);
    // One draw plays the sound twice, at the shake and at the end of the spin, so the second tap
    // has added no second draw.
    EXPECT_EQ(played("Sound/corr"), 2);
}

TEST_F(FortuneScene, TurningAwayDuringTheSpinLosesTheDraw) {
    openAtBox(kDay, kDay);
    tapBox();
    ASSERT_TRUE(press("Canvas/luckydp/Close"));
    runtime->input().acceleration = {3, 0, -1};
    runtime->advance(1.0 / 60, 1.0 / 60);
    runtime->input().acceleration = {0, 0, -1};
    // Turning leaves the fortune spot before the spin ends. The end then draws nothing, plays no
    // second sound and saves nothing, yet the grant stays used up.
    ASSERT_TRUE(left());
    runtime->advance(3.2, 1.0 / 60);
    EXPECT_EQ(progress->luckdrawi, -1);
    EXPECT_EQ(played("Sound/corr"), 1);
    EXPECT_FALSE(runtime->store().hasKey("saveluckdrawi"));
}

TEST_F(FortuneScene, ThePoorAndItemlessGetAFreeItemWithTheirStick) {
    // Both conditions must hold: money below 10000 and fewer than 24 of item 3. The second row is
    // the last that qualifies; each of the last two rows breaks one condition.
    const struct {
        int64_t money;
        int smallItems;  // carried of item 3
        bool bonus;
    } cases[] = {{1000, 0, true}, {9999, 23, true}, {10000, 0, false}, {1000, 24, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.money << " money, " << c.smallItems << " items");
        openAtBox(kDay, kDay, [&](Allgamedatanodestory& d) {
            d.money = c.money;
            d.alltools[2][2] = c.smallItems;
            // Raises the capacity from 16 to 32, so that carrying 23 or 24 is a valid state.
            d.alltools[2][3] = 32;
        });
        // The free item depends on the table as it was before the draw, so a copy is kept to work
        // out the expected row.
        const ItemTable before = progress->alltools;
        tapBox();
        shake();
        const int r = progress->luckdrawi;
        ASSERT_GE(r, 0);
        ItemTable expected = before;
        // A negative row means that this stick gives no item. The table then stays as it was,
        // though the caption still ends in the smile.
        if (c.bonus && freeItemRow(before, r) >= 0) expected[freeItemRow(before, r)][2] += 1;
        EXPECT_EQ(progress->alltools, expected);
        EXPECT_EQ(caption(), c.bonus ? "抽到 :)" : "抽到 :");
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(runtime->store().getInt("savetool" + std::to_string(i + 1)), expected[i][2]);
    }
}

TEST_F(FortuneScene, AStoredStickOutsideTheTableIsNotShown) {
    // 400 lies past the last row, 291. The panel opens, but the card stays hidden and no such row
    // is looked up.
    openAtBox(kDay, kDay, [](Allgamedatanodestory& d) { d.luckdrawi = 400; });
    tapBox();
    EXPECT_TRUE(shown("Canvas/luckydp"));
    EXPECT_FALSE(shown("Canvas/luckydp/Sharp"));
}

// The squared length of the difference is compared with 4, and equality counts: 1.2 and 1.6 give
// 1.44 + 2.56 = 4, a shake, while 1.99 gives 3.96 and three ones give 3.
TEST(ShakeDetector, ADifferenceOfTheThresholdCountsAsAShake) {
    const struct {
        Vec3 sample;
        bool shake;
    } cases[] = {
        {{2, 0, 0}, true},      {{0, -2, 0}, true}, {{1.2f, 1.6f, 0}, true},
        {{1.99f, 0, 0}, false}, {{1, 1, 1}, false}, {{0, 0, 0}, false},
    };
    for (const auto& c : cases) {
        shakedraw detector;
        detector.shakeDetectionThreshold = 4;  // 2, squared as the start step does
        detector.lowPassFilterFactor = 0;      // the filtered value stays put
        EXPECT_EQ(detector.sample(c.sample), c.shake)
            << c.sample.x << " " << c.sample.y << " " << c.sample.z;
    }
}

// Each sample first pulls the filtered value a sixtieth of the way towards itself and is then
// compared with it. In the slow tilt the filter trails by at most about 0.1, far below the 2 that
// is needed.
TEST(ShakeDetector, TheFilterFollowsSlowMovementsAndCatchesAJolt) {
    shakedraw detector;
    detector.shakeDetectionThreshold = 4;
    detector.lowPassFilterFactor = 1.0f / 60;
    detector.lowPassValue = {0, 0, -1};
    // Tilting the phone slowly never looks like a shake.
    for (int frame = 1; frame <= 600; ++frame)
        ASSERT_FALSE(detector.sample({float(frame) / 600, 0, -1})) << frame;
    // A jolt of 2.05 g leaves 2.05 x 59/60 (above 2) against the filter.
    detector.lowPassValue = {0, 0, -1};
    // Just under the limit: 2.02 x 59/60 is about 1.99.
    EXPECT_FALSE(detector.sample({2.02f, 0, -1}));
    // Put back because the previous sample has moved the filtered value, which would make the next
    // difference smaller.
    detector.lowPassValue = {0, 0, -1};
    EXPECT_TRUE(detector.sample({2.05f, 0, -1}));
}

}  // namespace
}  // namespace hk
