#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "table/rules/fan_items.hpp"

namespace hk {

// The fan list of a table: every item of the rule sets its rule-set code checks, with the fan it
// is worth there, and the table's minimum and cap in words.
struct FanListRow {
    FanTable table = FanTable::hongkong;
    int number = 0;
    std::string_view name;
    int value = 0;
    std::string_view description;
};

// Hong Kong items 1..34, then the Guangdong items where they score (codes 3 and above), then the
// third table's (code 5); the order the result panel counts them in.
std::vector<FanListRow> fanListRows(RuleSet rules);

// "三番起糊" for a minimum of 3; "十三番滿" at Hong Kong tables, "冇上限" elsewhere.
std::string minimumWords(int fanrequired);
std::string capWords(RuleSet rules);
// The item tables a rule set checks: "香港牌", "香港牌、廣東牌", "香港牌、廣東牌、第三檯".
std::string ruleSetWords(RuleSet rules);

// A whole number 0..99 in Chinese numerals ("十三").
std::string chineseNumber(int n);

}  // namespace hk
