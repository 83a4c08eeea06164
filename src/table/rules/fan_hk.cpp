/*
 * Marks with 0 or 1 which Hong Kong items a win has; values are added up by the callers. The boss
 * and situation items are set for all hands, then splisten picks the rest: 0 reads the five group
 * rows through RowFacts, 2 reads the hand tiles, 1 sets a single item. Items that overlap may be
 * marked together, since countFan removes overlaps afterwards.
 */
#include <algorithm>

#include "table/rules/fan_checks.hpp"
#include "table/rules/fan_groups.hpp"

namespace hk {

namespace {

using namespace fangroups;
using namespace hkfan;

// Whether the flowers hold the whole set of four starting at tile id first.
bool holdsAll(const std::vector<int>& flowers, int first) {
    for (int t = first; t < first + 4; ++t)
        if (std::find(flowers.begin(), flowers.end(), t) == flowers.end()) return false;
    return true;
}

// Items that need no groups: they apply to special hands as well.
void checkSituation(const player& p, int selfwini, int laststepi, const FanContext& table,
                    HkItems& items) {
    items[selfdrawwin] = selfwini == 1;
    // Both flower sets start at a multiple of 4, so the remainder gives the seat: 136 and 140
    // match poswind 1, 139 and 143 match poswind 4.
    items[flowerwind] = std::any_of(p.flowerlist.begin(), p.flowerlist.end(),
                                    [&](int t) { return t % 4 + 1 == p.poswind; });
    items[noflower] = p.flowerlist.empty();
    items[robsteel] = laststepi == 5;
    items[lastmoon] = table.wallempty;
    items[onetableflower] =
        p.flowerlist.size() > 3 && (holdsAll(p.flowerlist, 136) || holdsAll(p.flowerlist, 140));
    if (laststepi == 30) {
        items[skywin] = p.poswind == 1;
        items[groundwin] = p.poswind != 1;
    }
}

// Whether the mask of kinds holds one bit and no more.
constexpr bool oneBit(unsigned bits) { return bits != 0 && (bits & (bits - 1)) == 0; }

void checkGroups(const player& p, int selfwini, int laststepi, const FanContext& table,
                 const RowFacts& f, HkItems& items) {
    const WinArray& w = p.winarray;
    // Wind numbers count from 1 and row numbers from 0. The number test alone would also match
    // suit rows and pairs, so the masks keep only wind pongs and kongs.
    const auto windPongOf = [&](int windNumber) {
        return rowsWhere(w, [&](const WinRow& g) { return asBit(number(g) + 1 == windNumber); }) &
               f.winds & f.pongsOrKongs;
    };
    items[tablewind] = windPongOf(table.wind.number()) != 0;
    items[doorwind] = windPongOf(p.poswind) != 0;
    // Each pass clears the lowest set bit, so 0b10100 visits row 2, then row 4.
    for (unsigned rows = f.dragons & f.pongsOrKongs; rows != 0; rows &= rows - 1) {
        const int n = number(w[std::countr_zero(rows)]);
        if (n >= 0 && n <= 2) items[red + n] = 1;
    }
    items[doorclear] = selfwini == 0 && f.concealed == 4;
    // An honour pair fails this, because its row is missing from the suits mask.
    items[bigchicken] = ((f.chows | f.pairs) & f.suits) == kAllRows;
    items[steeldrawwin] = laststepi == 1;
    items[pairpair] = f.chows == 0;
    // One suit beside honours; honours alone do not count.
    items[mix1type] = oneBit(f.kinds & 0b111) && f.honours != 0;

    bool dragonFace[3] = {};
    bool dragonPair = false;
    for (unsigned rows = f.dragons; rows != 0; rows &= rows - 1) {
        const WinRow& g = w[std::countr_zero(rows)];
        if (number(g) < 0 || number(g) > 2) continue;
        dragonFace[number(g)] = true;
        dragonPair = dragonPair || isPair(g);
    }
    if (dragonFace[0] && dragonFace[1] && dragonFace[2]) {
        items[small3dollar] = dragonPair;
        items[big3dollar] = !dragonPair;
    }

    // Every row of one suit.
    items[clean1type] = oneBit(f.kinds) && (f.kinds & 0b111) != 0;

    // The complement of chows also sets bits above the five rows; the AND with row masks drops
    // them, so comparing with kAllRows holds.
    const bool terminalsAndHonours = (~f.chows & (f.honours | (f.suits & f.ends))) == kAllRows;
    if (terminalsAndHonours) {
        items[mix91] = f.suits != 0 && f.honours != 0;
        items[clean91] = f.suits != 0 && f.honours == 0;
    }

    // Tens count wind pongs and kongs, units count wind pairs: three and a pair give 31, four
    // beside another pair give 40.
    const int winds = 10 * rowCount(f.winds & f.pongsOrKongs) + rowCount(f.winds & f.pairs);
    items[small4happy] = winds == 31;
    items[big4happy] = winds == 40;

    items[allword] = f.honours == kAllRows;
    items[fourdarkcol] = (f.pairs | f.concealedPongs) == kAllRows;
    // With no pong or chow, four kongs and a pair remain: 4 * 4 + 2 = 18 tiles.
    items[eighteenmen] = (f.pongs | f.chows) == 0;
    // Reads clean1type, so it must stay below the line that sets it.
    items[ninenines] = p.openlist.empty() && items[clean1type] && p.listenlist.size() == 9;
    items[twosteelwin] = selfwini == 1 && laststepi == 2;
}

// Seven pairs are read from the 14 hand tiles; the first tile is not compared with itself.
void checkSevenPairs(const player& p, HkItems& items) {
    const std::vector<int>& h = p.handlist;
    if (h.size() < 14) return;
    const auto restAll = [&](auto pred) {
        return std::all_of(h.begin() + 1, h.begin() + 14, pred);
    };
    items[clean1type] = restAll([&](int t) { return tileKind(t) == tileKind(h[0]); });
    // Leaving out the first tile loses nothing: its twin is among the other 13.
    items[allword] = restAll([](int t) { return tileKind(t) >= 3; });
}

}  // namespace

HkItems hkwincheckfan(const player& p, int selfwini, int laststepi, const FanContext& table) {
    // No check here reads the suit masks, so they are left out; a new check that needs them would
    // find zeros.
    return hkwincheckfan(p, selfwini, laststepi, table, rowFacts(p.winarray, false));
}

HkItems hkwincheckfan(const player& p, int selfwini, int laststepi, const FanContext& table,
                      const RowFacts& facts) {
    HkItems items{};
    items[boss] = table.loseplayer == table.boss || table.activeplayer == table.boss;
    checkSituation(p, selfwini, laststepi, table, items);
    if (p.splisten == 0) {
        checkGroups(p, selfwini, laststepi, table, facts, items);
    } else {
        items[thirteenback] = p.splisten == 1;
        if (p.splisten == 2) checkSevenPairs(p, items);
    }
    return items;
}

}  // namespace hk
