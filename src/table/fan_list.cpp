/*
 * Turns the scoring item tables into display rows and puts a table's minimum, cap and rule sets
 * into Chinese words. fanListRows appends one item table after another as the rule set scores
 * them, and addTable prices each item under that same rule set, so an item's value can differ
 * between tables.
 */
#include "table/fan_list.hpp"

#include <array>

#include "table/fan_descriptions.hpp"

namespace hk {

namespace {

template <size_t N>
void addTable(std::vector<FanListRow>& rows, FanTable table, const std::array<FanItem, N>& items,
              RuleSet rules) {
    for (const FanItem& item : items)
        if (item.number > 0)
            rows.push_back({table, item.number, item.name, fanValue(item, rules),
                            fanDescription(table, item.number)});
}

}  // namespace

std::vector<FanListRow> fanListRows(RuleSet rules) {
    std::vector<FanListRow> rows;
    addTable(rows, FanTable::hongkong, kHkFanItems, rules);
    if (rules.scoresGuangdong()) addTable(rows, FanTable::guangdong, kGdFanItems, rules);
    if (rules.scoresThird()) addTable(rows, FanTable::third, kThirdFanItems, rules);
    return rows;
}

std::string chineseNumber(int n) {
    static const std::array<const char*, 10> digits = {"零", "一", "二", "三", "四",
                                                       "五", "六", "七", "八", "九"};
    // Numbers the two-digit form cannot express come back in plain digits.
    if (n < 0 || n > 99) return std::to_string(n);
    if (n < 10) return digits[static_cast<size_t>(n)];
    // A leading one is not spoken before ten: 13 gives 十三 and 10 gives 十, while 20 gives 二十 and 25
    // gives 二十五.
    const std::string tens = n / 10 == 1 ? "" : digits[static_cast<size_t>(n / 10)];
    return tens + "十" + (n % 10 == 0 ? "" : digits[static_cast<size_t>(n % 10)]);
}

std::string minimumWords(int fanrequired) { return chineseNumber(fanrequired) + "番起糊"; }

std::string capWords(RuleSet rules) { return hongKongTable(rules) ? "十三番滿" : "冇上限"; }

std::string ruleSetWords(RuleSet rules) {
    // The widest rule set is tested first, so that code 5 is not caught by the Guangdong test.
    if (rules.scoresThird()) return "香港牌、廣東牌、第三檯";
    if (rules.scoresGuangdong()) return "香港牌、廣東牌";
    return "香港牌";
}

}  // namespace hk
