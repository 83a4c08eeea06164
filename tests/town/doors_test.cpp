// The venue doors at the five door dead ends, the panels they open, and the ways out of town.

#include "town_scene.hpp"

namespace hk {
namespace {

TEST_F(TownScene, EachDoorDeadEndLeadsIntoItsVenue) {
    // A row with a panel stays in the Walking scene and opens that panel in place. A row with
    // nullptr loads another scene, and only the Gameroom row expects the money to be saved on the
    // way in.
    const struct {
        int point, facing;
        const char* door;
        const char* scene;  // loaded, or "Walking" when a panel opens in place
        const char* panel;
        bool saves;
    } cases[] = {
        {3, 1, "Gameroom", "GameRoom", nullptr, true},
        {1, 2, "Shop", "Walking", "Canvas/shopp", false},
        {8, 1, "Nice", "GoodFood", nullptr, false},
        {6, 3, "Bread", "Walking", "Canvas/nicebreadp", false},
        {6, 1, "GOV", "Gov", nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.door);
        open([](Allgamedatanodestory& d) { d.money = 4321; });
        standAt(c.point, c.facing);
        const double pressed = now();
        ASSERT_TRUE(forward());
        // The wait ends at the first door contact, with 1.5 seconds as its limit, so the time read
        // next is the moment of contact.
        ASSERT_TRUE(until([&] { return !touched().empty(); }, 1.5));
        // The door is met on the last of the five steps, so no step is left over once inside.
        EXPECT_NEAR(now() - pressed, 0.8, 1e-9);
        EXPECT_EQ(touched(), std::vector<std::string>{c.door});
        EXPECT_EQ(sceneName(), c.scene);
        EXPECT_EQ(runtime->store().getText("savemoney"), c.saves ? "4321" : "");
        const auto& log = runtime->device().logLines();
        // Guards the index below: reading the last but one entry needs a log of at least two
        // lines.
        ASSERT_GE(log.size(), 2u);
        EXPECT_EQ(log[log.size() - 2], "collided");
        EXPECT_EQ(log.back(), c.door);
        // The checks after this block use the walker and the town's canvas, so they apply only to
        // doors that stay in Walking.
        if (!c.panel) {
            // The progress object comes along into the venue.
            EXPECT_NE(runtime->scene().find("AllGameData"), nullptr);
            continue;
        }
        EXPECT_TRUE(shown(c.panel));
        EXPECT_FALSE(shown("Canvas/movep"));
        // A further second lets any rest of the walk run out, so a btnclicked still at 1 is a held
        // lock and not a step in progress.
        runtime->advance(1);
        EXPECT_EQ(walker->btnclicked, 1) << "input stays locked in the venue";
        EXPECT_FALSE(forward());  // the direction buttons are hidden
        ASSERT_TRUE(press(std::string(c.panel) + "/Leave"));
        EXPECT_FALSE(shown(c.panel));
        EXPECT_TRUE(shown("Canvas/movep"));
        // Leaving puts the man back on the point he set out from, not at the door: for the Shop
        // row that is positionarray[1].
        EXPECT_EQ(at(), walker->positionarray[c.point]);
        EXPECT_EQ(walker->btnclicked, 0);
    }
}

TEST_F(TownScene, ComingBackFromAVenueStandsInFrontOfItsDoor) {
    // Only the three doors that load a scene have a locationi here; Shop and Bread open in place,
    // so nobody comes back from them.
    const struct {
        int locationi;
        const char* door;
    } cases[] = {{1, "Gameroom"}, {2, "GOV"}, {3, "Nice"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.door);
        open([&](Allgamedatanodestory& d) { d.locationi = c.locationi; });
        // The start position has to be clear of the door, or arriving would lead straight back
        // into the venue. One step forward must then be enough to reach it.
        EXPECT_EQ(touched(), std::vector<std::string>{}) << "touching a door at the start";
        ASSERT_TRUE(forward());
        ASSERT_TRUE(until([&] { return !touched().empty(); }, 1.5));
        EXPECT_EQ(touched(), std::vector<std::string>{c.door});
    }
}

TEST_F(TownScene, OtherContactsDoNothing) {
    open();
    SceneObject& ground = find("Ground");
    // The contact is delivered by hand, without a walk. Its name still reaches the log, but no
    // scene or panel changes.
    runtime->contact(*walker->theman, ground);
    EXPECT_EQ(sceneName(), "Walking");
    EXPECT_TRUE(shown("Canvas/movep"));
    EXPECT_EQ(runtime->device().logLines().back(), "Ground");
}

TEST_F(TownScene, TheMenuButtonSavesAndGoesBackToTheStartMenu) {
    open([](Allgamedatanodestory& d) {
        d.money = 777;
        // Rows count from 0 and store keys from 1, so the count in alltools[4][2] is expected
        // under savetool5.
        d.alltools[4][2] = 3;
        d.luckdrawi = 42;
    });
    ASSERT_TRUE(press("Canvas/Pan1/Backmenu"));
    EXPECT_EQ(sceneName(), "0");
    KeyValueStore& store = runtime->store();
    EXPECT_EQ(store.getText("savemoney"), "777");
    EXPECT_EQ(store.getInt("savetool5"), 3);
    EXPECT_EQ(store.getInt("saveluckdrawi"), 42);
    EXPECT_FALSE(store.hasKey("savefpstarget"));
}

}  // namespace
}  // namespace hk
