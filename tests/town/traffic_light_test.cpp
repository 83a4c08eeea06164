// The traffic light: after 20 minutes of play the street from stopping point 4 to 3 holds the
// walker for a 30-second countdown, and the play timer starts again, owned by the town.

#include "town_scene.hpp"

namespace hk {
namespace {

TEST_F(TownScene, TheRedLightCountsDownThirtySecondsThenLetsTheWalkerOn) {
    open([](Allgamedatanodestory& d) { d.played30 = 1; });
    standAt(4, 1);
    const double pressed = now();
    ASSERT_TRUE(forward());
    EXPECT_EQ(find("redlight/redgreenlight").sprite(), "Pic/UI/32");
    EXPECT_TRUE(shown("redlight/Lamps/Red"));
    EXPECT_FALSE(shown("redlight/Lamps/Green"));
    EXPECT_TRUE(shown("Canvas/Pan1/darkp"));
    EXPECT_EQ(progress->played30, 0);
    for (int second = 0; second < 30; ++second) {
        ASSERT_TRUE(until([&] { return now() >= pressed + second; }));
        EXPECT_EQ(text("Canvas/Pan1/darkp/Counti"), std::to_string(30 - second));
        EXPECT_NE(walker->btnclicked, 0);
        right();
        left();
        forward();
        EXPECT_EQ(walker->facing, 1);
    }
    ASSERT_TRUE(idle());
    EXPECT_NEAR(now() - pressed, 30, 1e-9);
    EXPECT_EQ(find("redlight/redgreenlight").sprite(), "Pic/UI/33");
    EXPECT_FALSE(shown("redlight/Lamps/Red"));
    EXPECT_TRUE(shown("redlight/Lamps/Green"));
    EXPECT_FALSE(shown("Canvas/Pan1/darkp"));
    EXPECT_EQ(point(), 4);
    ASSERT_TRUE(forward());  // no second stop: the timer has only just started again
    ASSERT_TRUE(idle());
    EXPECT_EQ(point(), 3);
}

TEST_F(TownScene, OnlyTheStreetTowardsThreeHasTheLight) {
    open([](Allgamedatanodestory& d) { d.played30 = 1; });
    standAt(5, 1);  // point 5 towards point 4
    ASSERT_TRUE(forward());
    ASSERT_TRUE(idle());
    EXPECT_EQ(point(), 4);
    EXPECT_EQ(progress->played30, 1);
    EXPECT_FALSE(shown("Canvas/Pan1/darkp"));
}

TEST_F(TownScene, TheRedLightClosesTheItemPanel) {
    open([](Allgamedatanodestory& d) { d.played30 = 1; });
    standAt(4, 1);
    ASSERT_TRUE(press("Canvas/Pan1/Toolbtn"));
    ASSERT_TRUE(forward());
    EXPECT_FALSE(shown("Canvas/Pan1/Panel"));
}

TEST_F(TownScene, TheRestartedPlayTimerRunsOnlyWhileTheTownIsShown) {
    // The progress object's own timer runs out first, 20 minutes after the program started.
    open();
    ASSERT_TRUE(until([&] { return progress->played30 == 1; }, 1300));
    EXPECT_NEAR(now(), 1200, 1e-6);
    standAt(4, 1);
    ASSERT_TRUE(forward());
    const double restarted = now();
    ASSERT_TRUE(until([&] { return progress->played30 == 1; }, 1300));
    EXPECT_NEAR(now() - restarted, 1200, 1e-6);

    // Leaving the town before the next 20 minutes are over ends that timer for good.
    ASSERT_TRUE(idle());
    standAt(4, 1);
    ASSERT_TRUE(forward());
    ASSERT_TRUE(idle());
    runtime->advance(600);
    ASSERT_TRUE(press("Canvas/Pan1/Backmenu"));
    ASSERT_EQ(sceneName(), "0");
    runtime->advance(3000);
    EXPECT_EQ(progress->played30, 0);
}

}  // namespace
}  // namespace hk
