#pragma once

#include <vector>

#include "table/rules/fan_checks.hpp"
#include "table/rules/fan_items.hpp"

namespace hk {

// Hong Kong tables never count more than this.
constexpr int kHongKongFanCap = 13;

// The items of a win before overlaps are removed. Below laststep 40 the tables of the rule set
// are checked (Guangdong from hkorgd 3, with 2headdragon derived from normalhigh and
// cleandragon; the third table at hkorgd 5); laststep 50 gives only bigflower, 40 only 7flower,
// any other value of 40 or more nothing.
FanItems findFanItems(const player& winner, int selfdraw, const FanContext& table);
// The same with the checks' diagnostic lines written to `log` instead of the table's.
FanItems findFanItems(const player& winner, int selfdraw, const FanContext& table,
                      const FanLog& log);

// The sum of the values of the items that apply (no cap).
int sumFan(const FanItems& items, RuleSet rules);

struct FanCount {
    FanItems items;  // after overlap removal: the items the result panel shows
    int total = 0;   // their values added up
    int fan = 0;     // what is paid: the total, capped at Hong Kong tables
};

// The count of a win: items, overlap removal, total and cap. selfdraw 1 on a self-draw.
FanCount countFan(const player& winner, int selfdraw, const FanContext& table);
// The same with the checks' diagnostic lines written to `log` instead of the table's.
FanCount countFan(const player& winner, int selfdraw, const FanContext& table, const FanLog& log);

// A computer seat's estimate of the fan of record pp before it takes a win: Hong Kong items and,
// away from Hong Kong tables, Guangdong items, at pre-count values, with no overlap removal, no
// 2headdragon and no cap.
int precountfan(const player& pp, int selfdraw, const FanContext& table);

// One applying item of a count as the result panel shows it.
struct ScoredItem {
    FanTable table = FanTable::hongkong;
    const FanItem* item = nullptr;
    int value = 0;
};

// The applying items in panel order: Hong Kong 1..34, Guangdong 1..38, third table 1..19.
std::vector<ScoredItem> scoredItems(const FanItems& items, RuleSet rules);

}  // namespace hk
