#pragma once

#include <array>
#include <optional>
#include <utility>

#include "table/rules/player.hpp"
#include "table/rules/vocabulary.hpp"

namespace hk {

// Which claims a computer seat weighs. Where the rules claim everything (hkorgd 1 or 3) the
// computers take whatever the hand allows; elsewhere the seat's collecting strategy (todotype)
// filters them. A seat that has declared ready (listenind 3) takes no discard at all.
//   seat <- Allplayers[p], rules <- AllCsrd::hkorgd, tile <- AllCsrd::activecard

// Whether the seat considers a kong or pong of the discard.
bool considersKongOrPong(const player& seat, RuleSet rules, Tile tile);
// Whether the seat considers a chow of the discard.
bool considersChow(const player& seat, RuleSet rules, Tile tile);
// Whether the active seat looks for concealed and added kongs after its draw.
//   fanrequired <- AllCsrd::fanrequired
bool looksForOwnKongs(const player& seat, RuleSet rules, int fanrequired);

// The chow a computer seat takes from checkup's options: the two hand positions of the first
// option present (in option order), or none.
std::optional<std::pair<int, int>> firstChowOption(const std::array<int, 7>& options);

}  // namespace hk
