// The count of a win at the table: the result panel's item pictures, the 13-fan cap, the money
// carried between the progress and the table, and the achievement.

#include "progress/money_bounds.hpp"
#include "win_table.hpp"

namespace hk {
namespace {

class ScorePanel : public WinTable {
  protected:
    // The human deals and holds three dragon pongs, 1-2-3 dots and an East; he throws the
    // North he draws and wins on the East that seat 2 throws.
    void winThreeDragons() {
        openWithDealer(1);
        CraftedWall w;
        for (int f : {kRed, kGreen, kWhite})
            for (int c = 0; c < 3; ++c) w.hands[1].push_back(tileOf(f, c));
        for (int t : faces({1, 2, 3, kEast})) w.hands[1].push_back(t);
        w.draws = {tileOf(kNorth, 3), tileOf(kEast, 1)};
        layWall(w);
        quietComputers();
        toHumanPrompt();
        tapTile(tileOf(kNorth, 3));
        toHumanPrompt();
        markLog();
        ASSERT_TRUE(press("Canvas/Eat"));
        toResult();
    }

    // The human deals the chain hand, throws the North he draws and draws his winning 7 bamboo
    // on his second turn; `beforeDeal` runs at the wall break.
    void winChainOnHisDraw(const Prepare& prepare, const std::function<void()>& beforeDeal) {
        openWithDealer(1, 1, prepare);
        if (beforeDeal) beforeDeal();
        CraftedWall w;
        w.hands[1] = chainHand();
        w.draws = {tileOf(kNorth, 3), tileOf(kEast, 3), tileOf(kSouth, 3), tileOf(kWest, 3),
                   tileOf(16)};
        layWall(w);
        quietComputers();
        toHumanPrompt();
        tapTile(tileOf(kNorth, 3));
        toHumanPrompt();
        ASSERT_TRUE(press("Canvas/Eat"));
        toResult();
    }
};

TEST_F(ScorePanel, AHongKongHandOfMoreThan13FanShowsEveryItemButCountsAndPays13) {
    winThreeDragons();
    // Dealer, no flower, concealed, mixed one suit (3) and big three dragons (13): 19 fan.
    const std::vector<std::string> items = {"boss", "noflower", "doorclear", "mix1type",
                                            "big3dollar"};
    EXPECT_EQ(logSinceMark(), items);
    EXPECT_EQ(line(1, 4), "食胡: 13 番!");
    EXPECT_EQ(line(2, 4), "出銃: 13 番!");
    EXPECT_EQ(change(1), 8212);
    EXPECT_EQ(change(2), -8212);
    EXPECT_EQ(changesSum(), 0);

    const struct {
        const char* item;
        const char* tens;  // the template's own picture stays below 10
        const char* units;
        const char* name;
        const char* value;
    } pictures[] = {{"Pic/UI/h2", "Pic/UI/0", "Pic/UI/1", "莊家", "1 番"},
                    {"Pic/UI/h6", "Pic/UI/0", "Pic/UI/1", "無花", "1 番"},
                    {"Pic/UI/h10", "Pic/UI/0", "Pic/UI/1", "門前清", "1 番"},
                    {"Pic/UI/h17", "Pic/UI/0", "Pic/UI/3", "混一色", "3 番"},
                    {"Pic/UI/h22", "Pic/UI/1", "Pic/UI/3", "大三元", "13 番"}};
    ASSERT_EQ(table->ui.listfanpic.size(), std::size(pictures));
    const Rect content = find("Canvas/Winpan/ScrollView/Viewport/Content").rect();
    const float row = table->ui.fanpictemplate->rect().h;
    for (size_t k = 0; k < std::size(pictures); ++k) {
        SCOPED_TRACE(k);
        SceneObject& pic = *table->ui.listfanpic[k];
        EXPECT_EQ(pic.parent(), &find("Canvas/Winpan/ScrollView/Viewport/Content"));
        EXPECT_EQ(pic.find("Item")->sprite(), pictures[k].item);
        EXPECT_EQ(pic.find("Tens")->sprite(), pictures[k].tens);
        EXPECT_EQ(pic.find("Units")->sprite(), pictures[k].units);
        // The fan reads as a number, not as the digit pictures, which look like hand tiles.
        EXPECT_FALSE(pic.find("Units")->active());
        EXPECT_EQ(pic.find("Name")->label()->text, pictures[k].name);
        EXPECT_EQ(pic.find("Value")->label()->text, pictures[k].value);
        // One row under the other from just below the content's top, at full size.
        EXPECT_EQ(pic.rect().x, 0);
        EXPECT_FLOAT_EQ(pic.rect().y + pic.rect().h,
                        content.h - 6 - (row + 1) * static_cast<float>(k));
        EXPECT_FLOAT_EQ(pic.rect().h, row);
    }
    // Thirteen rows fit at full size.
    EXPECT_GE(content.h, 6 + (row + 1) * 13);

    // The winning hand in its groups as scored: three dragon pongs, the chow, the pair of East,
    // which the discard completed and which is marked.
    std::vector<std::string> shownTiles;
    std::vector<float> eastCentres;
    for (int k = 0; k < 18; ++k) {
        SceneObject& tile = find("Canvas/Winpan/Winhand/Tile" + std::to_string(k));
        if (!tile.active()) continue;
        shownTiles.push_back(tile.sprite());
        if (tile.sprite() == "Pic/UI/28") eastCentres.push_back(tile.rect().x + tile.rect().w / 2);
    }
    std::vector<std::string> expectedTiles = {
        "Pic/UI/1",  "Pic/UI/2",  "Pic/UI/3",  "Pic/UI/28", "Pic/UI/28", "Pic/UI/32", "Pic/UI/32",
        "Pic/UI/32", "Pic/UI/33", "Pic/UI/33", "Pic/UI/33", "Pic/UI/34", "Pic/UI/34", "Pic/UI/34"};
    std::vector<std::string> sortedTiles = shownTiles;
    std::sort(sortedTiles.begin(), sortedTiles.end());
    std::sort(expectedTiles.begin(), expectedTiles.end());
    EXPECT_EQ(sortedTiles, expectedTiles);
    SceneObject& mark = find("Canvas/Winpan/Winhand/Mark");
    ASSERT_TRUE(mark.active());
    ASSERT_EQ(eastCentres.size(), 2u);
    const float markCentre = mark.rect().x + mark.rect().w / 2;
    EXPECT_TRUE(markCentre == eastCentres[0] || markCentre == eastCentres[1]);

    // Every later panel of the table stands further right, as far as the panel leaves room.
    const size_t first = table->ui.listfanpic.size();
    table->tocountfan(0);
    ASSERT_EQ(table->ui.listfanpic.size(), 2 * first);
    const Rect later = table->ui.listfanpic[first]->rect();
    EXPECT_GT(later.x, 0);
    EXPECT_FLOAT_EQ(later.x + later.w, content.w);

    // The next hand takes the pictures away.
    ASSERT_TRUE(press("Canvas/Winpan/Next"));
    EXPECT_TRUE(table->ui.listfanpic.empty());
    EXPECT_TRUE(find("Canvas/Winpan/ScrollView/Viewport/Content").children().empty());
}

TEST_F(ScorePanel, TheHumansMoneyComesFromTheProgressAndGoesBackToIt) {
    // Seat 1's table money is stale; the progress holds what he really has.
    winChainOnHisDraw([](Allgamedatanodestory& p) { p.money = 1000; }, {});

    EXPECT_EQ(line(1, 1), "之前有 : 1000");
    EXPECT_EQ(line(1, 2), "54");
    EXPECT_EQ(line(1, 3), "而家有 : 1054");
    EXPECT_EQ(line(2, 1), "之前有 : 50000");
    EXPECT_EQ(line(2, 3), "而家有 : 49982");
    EXPECT_EQ(progress->money, 1054);
    EXPECT_EQ(human().playermoney, 1054);
    EXPECT_EQ(find("Canvas/Pan0/Energy/Moneyi").label()->text, "1054");
}

TEST_F(ScorePanel, MoneyAtItsBoundStaysThereInsteadOfWrappingAround) {
    // The bound itself is the most a player can hold; seat 4 is as deep in debt as allowed.
    winChainOnHisDraw([](Allgamedatanodestory& p) { p.money = kMoneyBound; },
                      [&] { seat(4).playermoney = INT64_MIN + 5; });
    EXPECT_EQ(progress->money, kMoneyBound);
    EXPECT_EQ(human().playermoney, kMoneyBound);
    EXPECT_EQ(seat(4).playermoney, -kMoneyBound);
}

TEST_F(ScorePanel, TheAchievementFollowsHowManyComputersEndTheWinInDebt) {
    const struct {
        const char* name;
        std::array<int64_t, 3> money;  // of seats 2..4 before each pays 18
        int stored;                    // under "saveachievementi" beforehand
        int expected;
    } cases[] = {
        {"all three", {10, 17, 0}, 0, 20},
        {"one, after all three had been", {10, 100, 18}, 20, 10},
        {"two", {10, 10, 100}, 0, 10},
        {"none: the key is left as it was", {18, 100, 100}, 20, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        winChainOnHisDraw({}, [&] {
            runtime->store().setInt("saveachievementi", c.stored);
            for (int s = 2; s <= 4; ++s) seat(s).playermoney = c.money[s - 2];
        });
        EXPECT_EQ(runtime->store().getInt("saveachievementi"), c.expected);
    }
}

}  // namespace
}  // namespace hk
