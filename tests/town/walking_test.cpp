// Walking the town: where the walker starts, every forward step of the map, how long steps and
// turns take, and the input lock while the walker is busy.

#include "town_scene.hpp"

namespace hk {
namespace {

TEST_F(TownScene, TheWalkerStartsAtTheDoorOfTheVenueItCameFrom) {
    // The last two cases are values without a venue of their own, and they start at point 3 like
    // value 1.
    const struct { int locationi, point; } cases[] = {{1, 3}, {2, 6}, {3, 8}, {0, 3}, {7, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locationi);
        // Each open() builds a new runtime and scene, so walker and progress must be used through
        // the fixture's members, which it sets again.
        open([&](Allgamedatanodestory& d) { d.locationi = c.locationi; });
        EXPECT_EQ(point(), c.point);
        EXPECT_EQ(at(), walker->positionarray[c.point]);
        EXPECT_EQ(walker->facing, 1);
        EXPECT_EQ(walker->theman->rotation().y, 90);  // facing +x
        EXPECT_EQ(walker->btnclicked, 0);
        EXPECT_EQ(walker->readytodraw, 0);
    }
}

TEST_F(TownScene, TheStartShowsEnergyAndMoneyAndHidesEveryPanel) {
    open([](Allgamedatanodestory& d) {
        d.enery = 3;
        d.money = -250;
    });
    EXPECT_EQ(text("Canvas/Pan1/Energy/Energyi"), "3");
    EXPECT_EQ(text("Canvas/Pan1/Energy/Moneyi"), "-250");
    // This reads each object's own active flag. shown() would also be false when merely a parent
    // is hidden.
    for (const char* panel : {"Canvas/Pan1/Panel", "Canvas/Pan1/darkp", "Canvas/nicebreadp",
                              "Canvas/shopp", "Canvas/luckydp", "Canvas/luckydp/Sharp"})
        EXPECT_FALSE(find(panel).active()) << panel;
    EXPECT_TRUE(shown("Canvas/movep"));
    EXPECT_EQ(walker->allsharp.size(), size_t(kStickCount));
}

TEST_F(TownScene, ShoesDoubleTheWalkingSpeed) {
    open();
    EXPECT_EQ(walker->speed, 1.5f);
    // The shoes are set before the scene loads, and the speed is read straight after loading.
    open([](Allgamedatanodestory& d) { d.hasshoeornot = 1; });
    EXPECT_EQ(walker->speed, 3.0f);
}

// Every stopping point and facing, pressed forward: the neighbour, a door, the fortune spot or
// nothing.
TEST_F(TownScene, EveryForwardStepOfTheMap) {
    const char* steps[9] = {"", "ND2F", "1NN3", "D24N", "3N5N", "4N76", "D5DN", "58NN", "DNN7"};
    open();
    for (int p = 1; p <= 8; ++p)
        for (int facing = 1; facing <= 4; ++facing) {
            SCOPED_TRACE(testing::Message() << "point " << p << " facing " << facing);
            const char expected = steps[p][facing - 1];
            standAt(p, facing);
            // standAt() does not touch this flag, so a fortune spot reached earlier in the loop
            // could otherwise leave it at 1.
            walker->readytodraw = 0;
            const Vec3 from = at();
            // Log lines from before the press are skipped, so touched() reports only the contacts
            // of this step.
            const size_t logged = runtime->device().logLines().size();
            ASSERT_TRUE(forward());
            if (expected == 'D') {
                // Into the door: 5 units in 1 s, and the door's contact decides what follows.
                runtime->advance(1.0);
                // Some doors load another scene at once. The walker is gone with the old scene, so
                // the town is opened anew before the loop goes on.
                if (sceneName() != "Walking") {
                    open();
                    continue;
                }
                EXPECT_EQ(at(), from + facingDirection(facing) * 5);
                // The other doors keep the walker inside with input locked until
                // btnfunctionleave() puts it back where it stood.
                EXPECT_EQ(walker->btnclicked, 1);
                walker->btnfunctionleave();
                EXPECT_EQ(at(), from);
                continue;
            }
            ASSERT_TRUE(idle());
            EXPECT_EQ(touched(logged), std::vector<std::string>{}) << "walking brushed a door";
            // Neither outcome moves the walker; only readytodraw tells the fortune spot from a
            // plain dead end.
            if (expected == 'F' || expected == 'N') {
                EXPECT_EQ(at(), from);
                EXPECT_EQ(point(), p);
                EXPECT_EQ(walker->readytodraw, expected == 'F' ? 1 : 0);
            } else {
                EXPECT_EQ(point(), expected - '0');
                EXPECT_EQ(at(), walker->positionarray[expected - '0']);
            }
        }
}

TEST_F(TownScene, AStepMovesInTicksAndLandsExactlyOnThePoint) {
    // A tick moves the walker by its speed in units. From z = -10, seven ticks of 1.5 cover 10.5
    // units and reach 0.5, past the point at 0. For 33 units at speed 3, eleven ticks fit exactly.
    const struct {
        int shoes, from, facing, to;
        int movingTicks;
        float lastMovingCoordinate;  // x or z after the last moving tick
    } cases[] = {
        {0, 2, 4, 3, 7, 0.5f},    // 10 units at 1.5: the last tick overshoots
        {1, 4, 1, 3, 11, 18.0f},  // 33 units at 3: ends exactly on the point
        {0, 1, 3, 2, 10, 18.0f},  // 15 units at 1.5
        {1, 1, 3, 2, 5, 18.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
        open([&](Allgamedatanodestory& d) { d.hasshoeornot = c.shoes; });
        standAt(c.from, c.facing);
        const double pressed = now();
        ASSERT_TRUE(forward());
        const bool alongX = c.facing == 1 || c.facing == 3;
        // The first tick runs at the press, the others 0.2 s apart.
        runtime->advance(0.2 * (c.movingTicks - 1) + 0.01);
        // The overshoot is visible here, before the walker is set onto the point. The grid
        // position also still names the starting point, since it changes only on arrival.
        EXPECT_FLOAT_EQ(alongX ? at().x : at().z, c.lastMovingCoordinate);
        EXPECT_EQ(point(), c.from);
        ASSERT_TRUE(idle());
        EXPECT_EQ(at(), walker->positionarray[c.to]);
        EXPECT_EQ(point(), c.to);
        // The lock outlasts the last moving tick by two intervals. Seven moving ticks end 1.2 s
        // after the press, and the walker is idle at 1.6 s.
        EXPECT_NEAR(now() - pressed, 0.2 * (c.movingTicks + 1), 1e-9);
    }
}

TEST_F(TownScene, TurnsTakeThirtyDegreeTicksAndEndWithAForwardStep) {
    // A quarter turn is three ticks of 30 degrees, 0.6 s, and a half turn is six, 1.2 s. The end
    // point follows from the step map at the new facing: point 5 turned back to facing 1 leads to
    // 4.
    const struct {
        const char* button;
        int from, facing, newFacing;
        float yaw;  // of the walker after the turn
        double seconds;
        int endPoint;
    } cases[] = {
        {"Canvas/movep/Right", 3, 1, 2, 180, 0.6, 2},  // turns towards -z, then walks to 2
        {"Canvas/movep/Left", 3, 1, 4, 0, 0.6, 3},     // a dead end: stays
        {"Canvas/movep/Down", 3, 1, 3, 270, 1.2, 4},  {"Canvas/movep/Right", 2, 4, 1, 90, 0.6, 1},
        {"Canvas/movep/Down", 5, 3, 1, 90, 1.2, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.button << " at " << c.from << " facing " << c.facing);
        open();
        standAt(c.from, c.facing);
        // standAt() sets the facing number but not the visible rotation, so the two are brought
        // into line before turning.
        walker->theman->setRotation({0, float(90 * c.facing), 0});
        const double pressed = now();
        ASSERT_TRUE(press(c.button));
        // The facing number changes at the press, while the body is still to turn.
        EXPECT_EQ(walker->facing, c.newFacing);
        ASSERT_TRUE(until([&] { return now() >= pressed + c.seconds - 1e-9; }));
        // The yaw is kept below 360, so facing 4 reads 0 at the end of its turn.
        EXPECT_EQ(walker->theman->rotation().y, c.yaw);
        EXPECT_EQ(walker->theman->rotation().x, 0);
        ASSERT_TRUE(idle());
        EXPECT_EQ(point(), c.endPoint);
    }
}

TEST_F(TownScene, ButtonsAreIgnoredWhileTheWalkerIsBusy) {
    open();
    standAt(3, 1);
    ASSERT_TRUE(right());  // turning, then walking on to point 2
    // These are times on the new runtime's clock. The turn takes 0.6 s, so the first two fall
    // within it and the last two within the walk of 1.6 s that follows.
    for (double t : {0.1, 0.5, 0.9, 1.5}) {
        ASSERT_TRUE(until([&] { return now() >= t; }));
        EXPECT_NE(walker->btnclicked, 0);
        forward();
        left();
        back();
        right();
        // A turn accepted by mistake would change the facing, so this shows that all the presses
        // were dropped.
        EXPECT_EQ(walker->facing, 2) << "at " << t;
    }
    ASSERT_TRUE(idle());
    EXPECT_EQ(point(), 2);
    EXPECT_EQ(walker->theman->rotation().y, 180);
}

TEST_F(TownScene, TheFortuneSpotIsSetByForwardAndClearedByEveryTurn) {
    open();
    standAt(1, 1);
    // The turn ends with a forward step of its own, and that step finds the fortune box and sets
    // readytodraw.
    ASSERT_TRUE(left());  // facing 4 at point 1: the fortune box
    ASSERT_TRUE(idle());
    EXPECT_EQ(walker->readytodraw, 1);
    EXPECT_EQ(point(), 1);
    ASSERT_TRUE(forward());  // still in front of the box
    ASSERT_TRUE(idle());
    EXPECT_EQ(walker->readytodraw, 1);
    ASSERT_TRUE(right());
    // The flag is already cleared at the press, before the turn has run. The step after it faces a
    // dead end and leaves the flag at 0.
    EXPECT_EQ(walker->readytodraw, 0);
    ASSERT_TRUE(idle());
    EXPECT_EQ(walker->readytodraw, 0);
}

TEST(TownData, TheTownDoesNotStartWithoutItsStickTable) {
    // Only scenes are copied into this folder, and no data folder is made. The test builds its own
    // runtime because the fixture's open() uses a folder that has the table.
    const fs::path root = fs::path(testing::TempDir()) / "town_no_data";
    fs::create_directories(root / "scenes");
    for (const char* scene : {"Walking.json", "boot.json"})
        fs::copy_file(fs::path(townAssetDir()) / "scenes" / scene, root / "scenes" / scene,
                      fs::copy_options::overwrite_existing);
    Runtime::Options options;
    options.sceneDir = (root / "scenes").string();
    Runtime runtime(std::move(options));
    registerProgressBehaviours(runtime.registry());
    registerTownBehaviours(runtime.registry());
    runtime.registry().add<CameraRatio>();
    runtime.loadScene("boot");
    // The boot scene loads without the table, so the refusal is expected only from the town. It
    // must come out of loadScene() as an exception naming the file, looked for in the data folder
    // beside the scene folder.
    try {
        runtime.loadScene("Walking");
        ADD_FAILURE() << "the town started without its data";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find((root / "data" / "allsharp.json").string()),
                  std::string::npos)
            << e.what();
    }
}

}  // namespace
}  // namespace hk
