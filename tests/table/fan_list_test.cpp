// The fan list panel of a table: every item of the table's rule sets with its value there, and
// the table's minimum and cap in words.

#include "table/fan_list.hpp"

#include "table/fan_list_panel.hpp"
#include "table/rules/fan_items.hpp"
#include "table/table_guide.hpp"
#include "win_table.hpp"

namespace hk {
namespace {

// Reads the panel as a player would, page by page through the Next button, so the tests can
// compare the rows shown with a list built from the rule tables.
class FanListTable : public WinTable {
  protected:
    // Every row of the panel's pages, as "name value".
    std::vector<std::string> shownRows() {
        std::vector<std::string> rows;
        FanListPanel& panel = *find("Canvas/Fanlist").get<FanListPanel>();
        // The page number is checked before each read, so a Next that failed to move on would show
        // up here and not as doubled rows.
        for (int page = 0; page < panel.pages(); ++page) {
            EXPECT_EQ(panel.page(), page);
            for (size_t k = 0; k < FanListPanel::kRowsPerPage; ++k) {
                SceneObject& row = find("Canvas/Fanlist/Row" + std::to_string(k));
                // A page with fewer items than rows leaves the rest inactive.
                if (!row.active()) continue;
                rows.push_back(row.find("Name")->label()->text + " " +
                               row.find("Value")->label()->text);
                // The line of text and the picture are only checked to be there; they are not part
                // of the returned row.
                EXPECT_FALSE(row.find("Line")->label()->text.empty()) << rows.back();
                EXPECT_FALSE(row.find("Item")->sprite().empty());
            }
            EXPECT_TRUE(press("Canvas/Fanlist/Next"));
        }
        return rows;
    }
};

// Appends one table's items in table order, in the form shownRows gives. Items whose number is not
// above zero are left out, so the panel must not show them either.
template <size_t N>
void expectItems(std::vector<std::string>& expected, const std::array<FanItem, N>& items,
                 int hkorgd) {
    for (const FanItem& item : items)
        if (item.number > 0)
            expected.push_back(std::string(item.name) + " " +
                               std::to_string(fanValue(item, RuleSet(hkorgd))) + " 番");
}

TEST_F(FanListTable, TheRulesCardOpensEveryItemOfTheTablesRuleSetsWithItsValue) {
    // `mode` opens the table and `hkorgd` is the rule set expected to follow from it; the two
    // differ from mode 3 on.
    const struct {
        int mode;
        int hkorgd;
        const char* minimum;
        const char* cap;
        const char* indicator;
    } cases[] = {
        {1, 1, "零番起糊", "十三番滿", "0番起糊"},
        {3, 2, "三番起糊", "十三番滿", "3番起糊"},
        {5, 3, "三番起糊", "冇上限", "3番起糊"},
        {9, 5, "五番起糊", "冇上限", "5番起糊"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        openWithDealer(1, c.mode);
        ASSERT_FALSE(shown("Canvas/Fanlist"));
        ASSERT_TRUE(press("Gametypeimg"));
        ASSERT_TRUE(shown("Canvas/Fanlist"));
        const std::string title = find("Canvas/Fanlist/Title").label()->text;
        EXPECT_NE(title.find(c.minimum), std::string::npos) << title;
        EXPECT_NE(title.find(c.cap), std::string::npos) << title;

        std::vector<std::string> expected;
        // The item tables add up: rule sets 1 and 2 list the first alone, 3 adds the second, and 5
        // lists all three, in this order.
        expectItems(expected, kHkFanItems, c.hkorgd);
        if (c.hkorgd >= 3) expectItems(expected, kGdFanItems, c.hkorgd);
        if (c.hkorgd == 5) expectItems(expected, kThirdFanItems, c.hkorgd);
        // Compares order and count too, so a missing, extra or misplaced row fails.
        EXPECT_EQ(shownRows(), expected);

        // The card closes it again; the minimum beside the card reads as a number.
        ASSERT_TRUE(press("Gametypeimg"));
        EXPECT_FALSE(shown("Canvas/Fanlist"));
        // Called directly so that the label is up to date before it is read.
        find("TableGuide").get<TableGuide>()->update();
        EXPECT_EQ(find("Gametypefan").label()->text, c.indicator);
    }
}

// Ten is written without a leading one, 13 is ten followed by three, and 40 is four followed by
// ten.
TEST(FanListWords, NumbersAreWrittenInChineseNumerals) {
    EXPECT_EQ(chineseNumber(0), "零");
    EXPECT_EQ(chineseNumber(5), "五");
    EXPECT_EQ(chineseNumber(10), "十");
    EXPECT_EQ(chineseNumber(13), "十三");
    EXPECT_EQ(chineseNumber(40), "四十");
    EXPECT_EQ(minimumWords(3), "三番起糊");
    EXPECT_EQ(capWords(RuleSet(2)), "十三番滿");
}

}  // namespace
}  // namespace hk
