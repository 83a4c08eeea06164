#include "table/fan_list.hpp"

#include <array>

#include "table/fan_descriptions.hpp"

namespace hk {

namespace {

template <size_t N>
void addTable(std::vector<FanListRow>& rows, FanTable table, const std::array<FanItem, N>& items,
              int hkorgd) {
    for (const FanItem& item : items)
        if (item.number > 0)
            rows.push_back({table, item.number, item.name, fanvalue(item, hkorgd),
                            fanDescription(table, item.number)});
}

}  // namespace

std::vector<FanListRow> fanListRows(int hkorgd) {
    std::vector<FanListRow> rows;
    addTable(rows, FanTable::hongkong, kHkFanItems, hkorgd);
    if (hkorgd >= 3) addTable(rows, FanTable::guangdong, kGdFanItems, hkorgd);
    if (hkorgd == 5) addTable(rows, FanTable::third, kThirdFanItems, hkorgd);
    return rows;
}

std::string chineseNumber(int n) {
    static const std::array<const char*, 10> digits = {"零", "一", "二", "三", "四",
                                                       "五", "六", "七", "八", "九"};
    if (n < 0 || n > 99) return std::to_string(n);
    if (n < 10) return digits[static_cast<size_t>(n)];
    const std::string tens = n / 10 == 1 ? "" : digits[static_cast<size_t>(n / 10)];
    return tens + "十" + (n % 10 == 0 ? "" : digits[static_cast<size_t>(n % 10)]);
}

std::string minimumWords(int fanrequired) { return chineseNumber(fanrequired) + "番起糊"; }

std::string capWords(int hkorgd) { return hongkongtable(hkorgd) ? "十三番滿" : "冇上限"; }

std::string ruleSetWords(int hkorgd) {
    if (hkorgd == 5) return "香港牌、廣東牌、第三檯";
    if (hkorgd >= 3) return "香港牌、廣東牌";
    return "香港牌";
}

}  // namespace hk
