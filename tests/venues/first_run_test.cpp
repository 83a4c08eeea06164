#include <gtest/gtest.h>

#include <memory>

#include "venue_game.hpp"

namespace hk {
namespace {

// A first session that is closed at its first table, before any hand ends, is not a new game
// at the next start: the choices made and the first-play flag are kept.
TEST(FirstRunTest, ChoicesMadeBeforeTheFirstTableOutliveAClosedWindow) {
    auto store = std::make_shared<MemoryStore>();
    {
        VenueGame game(store);
        game.tap("Canvas/Setting");
        game.tap("Canvas/Settingpanel/Female");
        game.tap("Canvas/Settingpanel/Fps30");
        game.tap("Canvas/Settingpanel/Cancel");
        game.tap("Canvas/Start");
        ASSERT_EQ(game.scene(), "1");
        game.rt.advance(5);
    }  // the window is closed here, nothing else is written
    VenueGame again(store);
    Allgamedatanodestory& progress = again.progress();
    EXPECT_EQ(progress.firstplay, 100);
    EXPECT_EQ(progress.morf, 0);
    EXPECT_EQ(progress.fpstarget, 30);
    EXPECT_EQ(progress.enery, 7);  // the first table's unit of energy stays spent
    EXPECT_EQ(progress.money, 10000);
    again.tap("Canvas/Start");
    EXPECT_EQ(again.scene(), "GameRoom");
}

}  // namespace
}  // namespace hk
