#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

namespace hk {

// The tiles of one kind as counts per face number (0..8; winds use 0..3, dragons 0..2).
using FaceCounts = std::array<uint8_t, 9>;

// A memo of answers that depend on a kind's counts alone, for readers that are asked about the
// same parts over and over. Direct-mapped sets of two slots, the newer in front; a slot is
// overwritten freely, since any answer can be worked out again. One per thread that uses it.
template <typename Value, int SetBits>
class CountsCache {
  public:
    // The counts themselves as the key: eight of them fill a word whose top byte holds a count of
    // at most 4 in its low 3 bits, which leaves room for the ninth count and a one-bit variant.
    // 0, which is no key, when a count is above 4 (no tile list holds a face 5 times).
    static uint64_t keyOf(const FaceCounts& counts, bool variant) {
        uint64_t word;
        std::memcpy(&word, counts.data(), sizeof word);
        if (((word & 0xF8F8F8F8F8F8F8F8u) | (counts[8] & 0xF8u)) != 0) return 0;
        return word | uint64_t{counts[8]} << 59 | uint64_t{variant} << 62 | uint64_t{1} << 63;
    }

    const Value* find(uint64_t key) const {
        const Slot* set = &slots_[setOf(key)];
        if (set[0].key == key) return &set[0].value;
        if (set[1].key == key) return &set[1].value;
        return nullptr;
    }

    void store(uint64_t key, const Value& value) {
        Slot* set = &slots_[setOf(key)];
        set[1] = set[0];
        set[0] = {key, value};
    }

  private:
    struct Slot {
        uint64_t key = 0;  // never a real key: those have the top bit set
        Value value{};
    };
    static size_t setOf(uint64_t key) {
        return static_cast<size_t>((key * 0x9E3779B97F4A7C15u) >> (64 - SetBits)) * 2;
    }

    std::vector<Slot> slots_ = std::vector<Slot>(size_t{2} << SetBits);
};

}  // namespace hk
