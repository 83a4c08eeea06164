#pragma once

#include <array>
#include <functional>
#include <span>
#include <string>

#include "table/rules/fan_items.hpp"
#include "table/rules/player.hpp"
#include "table/rules/vocabulary.hpp"

namespace hk {

namespace fangroups {
struct RowFacts;
}

// Writes one diagnostic log line (the table passes Device::log); may be empty.
using FanLog = std::function<void(const std::string&)>;

// What the item checks and the count read of the table, beside the winner's own record.
struct FanContext {
    Wind wind{1};                 // AllCsrd::wind, the prevailing wind
    Seat boss = kNoSeat;          // AllCsrd::boss, the dealer
    Seat activeplayer = kNoSeat;  // AllCsrd::activeplayer (the winner; at a pre-count on a
                                  // discard still the discarder)
    Seat loseplayer = kNoSeat;    // AllCsrd::loseplayer
    int laststep = 0;             // AllCsrd::laststep
    Tile activecard{0};           // AllCsrd::activecard, the winning tile
    bool wallempty = false;       // AllCsrd::backlist.empty()
    RuleSet rules{0};             // made from AllCsrd::hkorgd
    // AllCsrd::Allplayers[1..4]: whose open melds and discards are public. Null entries are
    // skipped; only the third table reads them.
    std::array<const player*, 4> seats{};
    FanLog log;  // Device::log
};

// The Hong Kong items of seat record p: selfwini 1 on a self-draw, laststepi the table's
// laststep. Never sets 7flower or bigflower (the count gives those for flower wins).
HkItems hkwincheckfan(const player& p, int selfwini, int laststepi, const FanContext& table);
// The same with the facts of p's rows read already (`rowFacts`; the suits' masks are not read).
HkItems hkwincheckfan(const player& p, int selfwini, int laststepi, const FanContext& table,
                      const fangroups::RowFacts& facts);

// The Guangdong items of seat record p; never sets 2headdragon (the count derives it). Its
// diagnostic lines go to `log`, by default the table's; `facts` are those of p's rows.
GdItems gdwincheckfan(const player& p, int selfwini, int laststepi, const FanContext& table,
                      const fangroups::RowFacts& facts, const FanLog& log);
GdItems gdwincheckfan(const player& p, int selfwini, int laststepi, const FanContext& table);

// The third-table items of the winner p; its lines go to `log`, by default the table's; `facts`
// are those of p's rows.
ThirdItems otwincheckfan(const player& p, int selfwini, int laststepi, const FanContext& table,
                         const fangroups::RowFacts& facts, const FanLog& log);
ThirdItems otwincheckfan(const player& p, int selfwini, int laststepi, const FanContext& table);

// How many tiles of face index cardUI are not in public view: four minus the seats' open melds
// (a four-tile meld of the face leaves none; of a three-tile meld its first two tiles count) and
// their discards (entries of -1 were taken and are skipped). Null seats are skipped.
int findremaincard2(Face cardUI, std::span<const player* const> seats);

}  // namespace hk
