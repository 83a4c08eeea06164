// The instructions building's pages lead to the same fan list as the tables, whose rule set its
// own buttons choose.

#include <gtest/gtest.h>

#include <memory>

#include "table/fan_list_panel.hpp"
#include "venue_game.hpp"

namespace hk {
namespace {

// Without the quiz reward pending, the desk opens the instructions, whose fourth tab leads to the
// fan list. The list starts with the Hong Kong set.
TEST(GovFanList, TheInstructionsOpenTheFanListOfEachRuleSet) {
    VenueGame game(std::make_shared<MemoryStore>(), 1);
    game.enter("Gov");
    game.tap("Desk/Deskplate");
    ASSERT_FALSE(game.shown("Canvas/Fanlist"));
    game.tap("Canvas/P2/Intropanel/Tab4");
    ASSERT_TRUE(game.shown("Canvas/Fanlist"));
    // One reference serves the whole test, as the set buttons refill this panel and do not replace
    // it.
    FanListPanel& panel = game.behaviour<FanListPanel>("Canvas/Fanlist");
    EXPECT_EQ(game.text("Canvas/Fanlist/Row0/Name"), "自摸");
    EXPECT_EQ(game.text("Canvas/Fanlist/Row19/Name"), "清一色");
    EXPECT_EQ(game.text("Canvas/Fanlist/Row19/Value"), "7 番") << "Hong Kong values first";
    EXPECT_EQ(panel.pages(), 2);

    // Hongkong comes last to show that the first set returns after the others. Neighbouring page
    // counts differ, 2, 4, 5, 2, so a button without effect fails.
    const struct {
        const char* button;
        int pages;
        const char* cap;
    } sets[] = {{"Guangdong", 4, "冇上限"}, {"Third", 5, "冇上限"}, {"Hongkong", 2, "十三番滿"}};
    for (const auto& set : sets) {
        SCOPED_TRACE(set.button);
        game.tap(std::string("Canvas/Fanlist/") + set.button);
        EXPECT_EQ(panel.pages(), set.pages);
        EXPECT_NE(game.text("Canvas/Fanlist/Title").find(set.cap), std::string::npos);
    }
    game.tap("Canvas/Fanlist/Close");
    EXPECT_FALSE(game.shown("Canvas/Fanlist"));
}

}  // namespace
}  // namespace hk
