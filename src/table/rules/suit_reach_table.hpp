#pragma once

#include <array>
#include <cstdint>

#include "table/rules/kind_reach.hpp"

namespace hk::reach {

// Written at build time by generate/suit_reach_table_main.cpp: the numbering of every suit, and
// every suit's `kindReach` by its number, two to a byte (the even number in the low four bits).
// Working a suit out takes thousands of steps; a process that filled a memo as suits came up
// paid for it again in every run, while constant tables cost nothing until a page is read.
extern const SuitNumbering kSuitNumbering;
extern const std::array<uint8_t, (SuitNumbering::kSuits + 1) / 2> kSuitReach;

// The reach of a suit: counts of at most 4, at most 14 tiles.
inline uint8_t suitReach(const FaceCounts& counts) {
    const auto number = static_cast<unsigned>(kSuitNumbering.of(counts));
    return kSuitReach[number >> 1] >> (4 * (number & 1u)) & 0xFu;
}

}  // namespace hk::reach
