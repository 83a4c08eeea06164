// The street shop, the bakery, the item panel and the shop sign: purchases at their bounds,
// what the panels show, and the fortune-spot flag around the item panel.

#include "town_scene.hpp"

namespace hk {
namespace {

// Ends in a slash so that a cell or button name can be appended directly. It is a plain pointer,
// so one side of a + with a literal must be made a std::string first.
constexpr const char* kViewport = "Canvas/shopp/ScrollView/Viewport/";

// Opens the shop by calling shopstufffun() itself, without the walk to the door, and then clears
// the played sounds, so the counts in these tests hold only what the purchases play.
class ShopScene : public TownScene {
  protected:
    void openShop(const Prepare& prepare) {
        open(prepare);
        walker->shopstufffun();
        runtime->audio().clearPlayed();
    }
    std::string cell(const std::string& name) const { return text(kViewport + name); }
};

TEST_F(ShopScene, TheShopShowsFlagsAndEveryItemRow) {
    openShop([](Allgamedatanodestory& d) {
        d.hasshoeornot = 1;
        d.alltools[2][2] = 5;
        d.alltools[5][2] = 2;
    });
    EXPECT_TRUE(shown("Canvas/shopp"));
    EXPECT_FALSE(shown("Canvas/movep"));
    EXPECT_EQ(cell("Shoeowned"), "1");
    EXPECT_EQ(cell("Bagowned"), "0");
    // The columns are price, count, capacity and uses. Only the counts 5 and 2 come from the setup
    // above; the capacities are the undoubled ones, as no bag is owned.
    const char* rows[6][4] = {{"160", "0", "4", "1"},  {"160", "0", "4", "1"},
                              {"15", "5", "16", "4"},  {"10", "0", "16", "16"},
                              {"10", "0", "20", "20"}, {"15", "2", "8", "3"}};
    for (int r = 0; r < 6; ++r) {
        const std::string item = "Tool" + std::to_string(r + 1);
        EXPECT_EQ(cell(item + "price"), rows[r][0]) << item;
        EXPECT_EQ(cell(item + "count"), rows[r][1]) << item;
        EXPECT_EQ(cell(item + "capacity"), rows[r][2]) << item;
        EXPECT_EQ(cell(item + "uses"), rows[r][3]) << item;
    }
    EXPECT_EQ(cell("Tool1buy"), "綠背");  // the names stay as the scene made them
    // The shop works on the progress object's own table and not on a copy, so a purchase is in the
    // progress at once.
    EXPECT_EQ(walker->shopdata, &progress->alltools);
}

TEST_F(ShopScene, PurchasesNeedStrictlyMoreMoneyThanThePrice) {
    // Money in each accepted row is the price plus one, so exactly 1 is left, which is the value
    // expected below: 501 - 500 for the shoes, 161 - 160 for Tool1. The refused rows hold exactly
    // the price, or a debt.
    const struct {
        const char* button;
        int64_t money;
        bool bought;
    } cases[] = {
        {"Shoebuy", 501, true},  {"Shoebuy", 500, false},  {"Bagbuy", 1001, true},
        {"Bagbuy", 1000, false}, {"Tool4buy", 11, true},   {"Tool4buy", 10, false},
        {"Tool1buy", 161, true}, {"Tool1buy", 160, false}, {"Tool6buy", 16, true},
        {"Tool3buy", -5, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.button << " with " << c.money);
        openShop([&](Allgamedatanodestory& d) { d.money = c.money; });
        ASSERT_TRUE(press(kViewport + std::string(c.button)));
        EXPECT_EQ(progress->money, c.bought ? 1 : c.money);
        EXPECT_EQ(text("Canvas/Pan1/Energy/Moneyi"), std::to_string(progress->money));
        // Exactly one sound per press; asserted first because the next line reads element 0.
        ASSERT_EQ(runtime->audio().played().size(), 1u);
        // The till rings at half volume; a refusal buzzes at full volume.
        EXPECT_EQ(runtime->audio().played()[0].clip, c.bought ? "Sound/cash" : "Sound/err");
        EXPECT_FLOAT_EQ(lastVolume(), c.bought ? 0.5f : 1.0f);
    }
}

TEST_F(ShopScene, ShoesAndTheBagAreBoughtOnce) {
    openShop([](Allgamedatanodestory& d) { d.money = 5000; });
    ASSERT_TRUE(press(kViewport + std::string("Shoebuy")));
    EXPECT_EQ(progress->hasshoeornot, 1);
    // The shoes take effect on the walker at the moment of purchase, without reloading the scene.
    EXPECT_EQ(walker->speed, 3.0f);
    EXPECT_EQ(cell("Shoeowned"), "1");
    ASSERT_TRUE(press(kViewport + std::string("Shoebuy")));
    ASSERT_TRUE(press(kViewport + std::string("Bagbuy")));
    ASSERT_TRUE(press(kViewport + std::string("Bagbuy")));
    // 5000 - 500 - 1000: the second press on each button is refused and costs nothing, which also
    // accounts for the two error sounds.
    EXPECT_EQ(progress->money, 3500);
    EXPECT_EQ(played("Sound/err"), 2);
    EXPECT_EQ(cell("Bagowned"), "1");
}

TEST_F(ShopScene, ItemsFillToTheirCapacityAndTheBagDoublesItAtOnce) {
    openShop([](Allgamedatanodestory& d) { d.money = 100000; });
    const std::string buy3 = kViewport + std::string("Tool3buy");
    // Sixteen presses fill the row exactly to its capacity without a refusal; the seventeenth is
    // the first to be turned down.
    for (int i = 0; i < 16; ++i) ASSERT_TRUE(press(buy3));
    EXPECT_EQ(progress->alltools[2][2], 16);
    EXPECT_EQ(cell("Tool3count"), "16");
    EXPECT_EQ(played("Sound/err"), 0);
    ASSERT_TRUE(press(buy3));
    EXPECT_EQ(played("Sound/err"), 1);
    EXPECT_EQ(progress->alltools[2][2], 16);

    ASSERT_TRUE(press(kViewport + std::string("Bagbuy")));
    // Capacity is compared with the base table, so the bag must double column 3 in all six rows,
    // not just in the row being bought.
    for (int r = 0; r < 6; ++r)
        EXPECT_EQ(progress->alltools[r][3], 2 * Allgamedatanodestory::kBaseTools[r][3]);
    EXPECT_EQ(cell("Tool3capacity"), "32");
    ASSERT_TRUE(press(buy3));
    EXPECT_EQ(progress->alltools[2][2], 17);
    // Seventeen items at 15 make 255 and the bag costs 1000, which leaves 98745. The refused press
    // has taken nothing.
    EXPECT_EQ(progress->money, 100000 - 17 * 15 - 1000);
}

TEST_F(ShopScene, AButtonNamingNoItemRowChangesNothing) {
    openShop([](Allgamedatanodestory& d) { d.money = 1000; });
    // Valid rows run from 0 to 5, so 6 and -1 miss by one at either end. The call itself still
    // reports true; the purchase is dropped silently, without even the error sound.
    EXPECT_TRUE(walker->call("shopitotbuy", 6));
    EXPECT_TRUE(walker->call("shopitotbuy", -1));
    EXPECT_EQ(progress->money, 1000);
    EXPECT_TRUE(runtime->audio().played().empty());
}

TEST_F(ShopScene, OneBreadCanBeCarried) {
    const struct {
        int64_t money;
        int hasbread;
        bool bought;
        std::string caption;  // a part of the bakery's answer
    } cases[] = {{25, 0, true, "多謝幫襯"}, {24, 0, false, "唔夠錢"}, {1000, 1, false, "已經有"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.money << " money, bread " << c.hasbread);
        open([&](Allgamedatanodestory& d) {
            d.money = c.money;
            d.hasbreadornot = c.hasbread;
        });
        // Shows the bakery panel directly, since the walk to its door plays no part here.
        walker->panbread->setActive(true);
        ASSERT_TRUE(press("Canvas/nicebreadp/Buy"));
        EXPECT_EQ(progress->hasbreadornot, c.bought || c.hasbread == 1 ? 1 : 0);
        EXPECT_EQ(progress->money, c.bought ? c.money - 24 : c.money);
        EXPECT_EQ(text("Canvas/Pan1/Energy/Moneyi"), std::to_string(progress->money));
        EXPECT_EQ(played(c.bought ? "Sound/cash" : "Sound/err"), 1);
        // Unlike the street shop, whose till rings at half volume, the bakery plays both of its
        // sounds at full volume.
        EXPECT_FLOAT_EQ(lastVolume(), 1.0f);
        EXPECT_NE(text("Canvas/nicebreadp/Talking").find(c.caption), std::string::npos)
            << text("Canvas/nicebreadp/Talking");
    }
}

TEST_F(TownScene, TheItemPanelShowsCountsAndOwnedThings) {
    const struct { int bread, shoes, bag; } cases[] = {{0, 0, 0}, {1, 0, 1}, {0, 1, 0}, {1, 1, 1}};
    for (const auto& c : cases) {
        open([&](Allgamedatanodestory& d) {
            d.hasbreadornot = c.bread;
            d.hasshoeornot = c.shoes;
            d.hasbagornot = c.bag;
            // Gives each row a different count, 1 to 6, so that a label showing another row's
            // count would be noticed.
            for (int r = 0; r < 6; ++r) d.alltools[r][2] = r + 1;
        });
        ASSERT_TRUE(press("Canvas/Pan1/Toolbtn"));
        EXPECT_TRUE(shown("Canvas/Pan1/Panel"));
        EXPECT_EQ(shown("Canvas/Pan1/Panel/Imagebread"), c.bread == 1);
        EXPECT_EQ(shown("Canvas/Pan1/Panel/Imageshose"), c.shoes == 1);
        EXPECT_EQ(shown("Canvas/Pan1/Panel/Imagebag"), c.bag == 1);
        for (int r = 0; r < 6; ++r)
            EXPECT_EQ(text("Canvas/Pan1/Panel/Count" + std::to_string(r + 1)),
                      std::to_string(r + 1));
        ASSERT_TRUE(press("Canvas/Pan1/Panel/Close"));
        EXPECT_FALSE(shown("Canvas/Pan1/Panel"));
    }
}

TEST_F(TownScene, TheItemPanelHoldsTheFortuneSpotAside) {
    open();
    standAt(1, 4);
    ASSERT_TRUE(forward());
    ASSERT_TRUE(idle());
    ASSERT_EQ(walker->readytodraw, 1);

    // Open and closed again: still at the fortune spot, even after a second press on open.
    ASSERT_TRUE(press("Canvas/Pan1/Toolbtn"));
    // Opening the panel sets the flag aside: it reads 0 while the panel is up, and closing brings
    // it back.
    EXPECT_EQ(walker->readytodraw, 0);
    // A second press finds the flag already at 0. It must not take that 0 for the value to
    // restore, or closing would lose the fortune spot.
    ASSERT_TRUE(press("Canvas/Pan1/Toolbtn"));
    ASSERT_TRUE(press("Canvas/Pan1/Panel/Close"));
    EXPECT_EQ(walker->readytodraw, 1);

    // A step forward under the open panel still draws nothing until it is closed.
    ASSERT_TRUE(press("Canvas/Pan1/Toolbtn"));
    // The man can still walk under the panel. Stepping at the fortune spot must not raise the flag
    // yet; only closing may do that.
    ASSERT_TRUE(forward());
    ASSERT_TRUE(idle());
    EXPECT_EQ(walker->readytodraw, 0);
    // The tap does hit the box, so it returns true, but with the flag at 0 the draw panel stays
    // shut.
    ASSERT_TRUE(runtime->tap("Strangebok"));
    EXPECT_FALSE(shown("Canvas/luckydp"));
    ASSERT_TRUE(press("Canvas/Pan1/Panel/Close"));
    EXPECT_EQ(walker->readytodraw, 1);

    // Turning away under the open panel leaves the fortune spot for good.
    ASSERT_TRUE(press("Canvas/Pan1/Toolbtn"));
    // Turning must clear the value set aside as well as the flag, or closing would restore a
    // fortune spot he no longer faces.
    ASSERT_TRUE(right());
    ASSERT_TRUE(idle());
    ASSERT_TRUE(press("Canvas/Pan1/Panel/Close"));
    EXPECT_EQ(walker->readytodraw, 0);
    ASSERT_TRUE(runtime->tap("Strangebok"));
    EXPECT_FALSE(shown("Canvas/luckydp"));
}

TEST_F(TownScene, TheShopSignFlipsEveryTwoSeconds) {
    open();
    SceneObject& sign = find("Shopsign");
    const float height = std::fabs(sign.scale().y);
    // Every second state is the plain sign, and the flipped ones between are sideways, upside down
    // and both. The seventh state equals the first: the cycle starts over after six states, or
    // twelve seconds.
    const struct {
        bool leftright, upsidedown;
    } steps[] = {{true, false}, {false, false}, {false, true}, {false, false},
                 {true, true},  {false, false}, {true, false}};
    const double started = now();
    for (int i = 0; i < 7; ++i) {
        // Each wait is measured from the one start time, so small overshoots do not add up over
        // the seven states.
        ASSERT_TRUE(until([&] { return now() >= started + 2 * i; }));
        SCOPED_TRACE(i);
        EXPECT_EQ(sign.mirrored(), steps[i].leftright);
        EXPECT_EQ(sign.scale().y < 0, steps[i].upsidedown);
        // A flip may change only the sign of the scale, never the size of the sign.
        EXPECT_EQ(std::fabs(sign.scale().y), height);
    }
}

}  // namespace
}  // namespace hk
