#include "table/rules/fan_count.hpp"

#include <algorithm>

#include "table/rules/fan_groups.hpp"
#include "table/rules/fan_overlap.hpp"
#include "table/rules/vocabulary.hpp"

namespace hk {

namespace {

// One value column of an item table, as a plain array the sums can run through.
template <size_t N>
constexpr std::array<int, N> valuesOf(const std::array<FanItem, N>& table, int FanItem::*column) {
    std::array<int, N> values{};
    for (size_t i = 0; i < N; ++i) values[i] = table[i].*column;
    return values;
}

// Values by table: at Hong Kong tables, elsewhere, and in the pre-count elsewhere.
struct ValueColumns {
    std::array<int, 35> hk;
    std::array<int, 39> gd;
    std::array<int, 20> ot;
};

constexpr ValueColumns columnOf(int FanItem::*column) {
    return {valuesOf(kHkFanItems, column), valuesOf(kGdFanItems, column),
            valuesOf(kThirdFanItems, column)};
}

constexpr ValueColumns kHongKongValues = columnOf(&FanItem::hkvalue);
static_assert(std::ranges::all_of(kHongKongValues.gd, [](int v) { return v == 0; }) &&
              std::ranges::all_of(kHongKongValues.ot, [](int v) { return v == 0; }));
constexpr ValueColumns kOtherValues = columnOf(&FanItem::value);
constexpr ValueColumns kOtherPrecountValues = columnOf(&FanItem::precount);

// The values of the items that apply (slot 0 has value 0). The loop over whole blocks of 4 has no
// remainder to handle, so the compiler does it in vector registers; the rest follows.
template <size_t N>
int sumItems(const std::array<int, N>& items, const std::array<int, N>& values) {
    constexpr size_t kBlocks = N / 4 * 4;
    const auto applying = [&](size_t i) { return values[i] & -static_cast<int>(items[i] != 0); };
    int sum = 0;
    for (size_t i = 0; i < kBlocks; ++i) sum += applying(i);
    for (size_t i = kBlocks; i < N; ++i) sum += applying(i);
    return sum;
}

const ValueColumns& countValues(RuleSet rules) {
    return hongKongTable(rules) ? kHongKongValues : kOtherValues;
}
const ValueColumns& precountValues(RuleSet rules) {
    return hongKongTable(rules) ? kHongKongValues : kOtherPrecountValues;
}

template <size_t N>
void appendScored(std::vector<ScoredItem>& out, FanTable which, const std::array<int, N>& items,
                  const std::array<FanItem, N>& table, RuleSet rules) {
    for (size_t i = 1; i < N; ++i)
        if (items[i]) out.push_back({which, &table[i], fanValue(table[i], rules)});
}

// The Hong Kong items of a flower win, or none for other special steps.
HkItems flowerItems(int laststep) {
    HkItems items{};
    if (laststep == 50) items[hkfan::bigflower] = 1;
    if (laststep == 40) items[hkfan::sevenflower] = 1;
    return items;
}

}  // namespace

FanItems findFanItems(const player& winner, int selfdraw, const FanContext& table) {
    return findFanItems(winner, selfdraw, table, table.log);
}

FanItems findFanItems(const player& winner, int selfdraw, const FanContext& table,
                      const FanLog& log) {
    FanItems items;
    if (table.laststep >= 40) {
        items.hk = flowerItems(table.laststep);
        return items;
    }
    // The rows are read once for the three tables.
    const fangroups::RowFacts facts =
        fangroups::rowFacts(winner.winarray, table.rules.scoresGuangdong());
    items.hk = hkwincheckfan(winner, selfdraw, table.laststep, table, facts);
    if (table.rules.scoresGuangdong()) {
        items.gd = gdwincheckfan(winner, selfdraw, table.laststep, table, facts, log);
        if (items.gd[gdfan::normalhigh] && items.gd[gdfan::cleandragon])
            items.gd[gdfan::twoheaddragon] = 1;
    }
    if (table.rules.scoresThird())
        items.ot = otwincheckfan(winner, selfdraw, table.laststep, table, facts, log);
    return items;
}

int sumFan(const FanItems& items, RuleSet rules) {
    const ValueColumns& v = countValues(rules);
    // Only the Hong Kong items have values at Hong Kong tables.
    if (hongKongTable(rules)) return sumItems(items.hk, v.hk);
    return sumItems(items.hk, v.hk) + sumItems(items.gd, v.gd) + sumItems(items.ot, v.ot);
}

FanCount countFan(const player& winner, int selfdraw, const FanContext& table) {
    return countFan(winner, selfdraw, table, table.log);
}

FanCount countFan(const player& winner, int selfdraw, const FanContext& table, const FanLog& log) {
    FanCount count{findFanItems(winner, selfdraw, table, log)};
    removeOverlaps(count.items);
    count.total = sumFan(count.items, table.rules);
    count.fan = hongKongTable(table.rules) ? std::min(count.total, kHongKongFanCap) : count.total;
    return count;
}

int precountfan(const player& pp, int selfdraw, const FanContext& table) {
    const ValueColumns& v = precountValues(table.rules);
    if (table.laststep >= 40) return sumItems(flowerItems(table.laststep), v.hk);
    int sum = sumItems(hkwincheckfan(pp, selfdraw, table.laststep, table), v.hk);
    if (!hongKongTable(table.rules))
        sum += sumItems(gdwincheckfan(pp, selfdraw, table.laststep, table), v.gd);
    return sum;
}

std::vector<ScoredItem> scoredItems(const FanItems& items, RuleSet rules) {
    std::vector<ScoredItem> out;
    appendScored(out, FanTable::hongkong, items.hk, kHkFanItems, rules);
    appendScored(out, FanTable::guangdong, items.gd, kGdFanItems, rules);
    appendScored(out, FanTable::third, items.ot, kThirdFanItems, rules);
    return out;
}

}  // namespace hk
