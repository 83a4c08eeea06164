#include "table/rules/shanten_parts.hpp"

#include <algorithm>
#include <cstring>
#include <vector>

#include "table/rules/face_counts.hpp"

namespace hk::shantenparts {

namespace {

constexpr int kMaxCopies = 4;
constexpr int kSuitFaces = 9;
constexpr int kLastChowStart = 6;  // a chow runs from its face to two above

// Adds the sets and the pair that keep nothing: a group can always take one more of those.
GroupValue closeOver(GroupValue value) {
    for (int sets = 0; sets <= kMaxSets; ++sets) {
        if (sets > 0) {
            value[2 * sets] = std::max(value[2 * sets], value[2 * sets - 2]);
            value[2 * sets + 1] = std::max(value[2 * sets + 1], value[2 * sets - 1]);
        }
        value[2 * sets + 1] = std::max(value[2 * sets + 1], value[2 * sets]);
    }
    return value;
}

// The suit's value by its faces in order. At each face the complete hand holds the chows still
// open (started one or two faces back), the chows it starts there, a pong and a pair; it keeps as
// many of the suit's tiles of that face as it holds of the face, never more than four copies.
// Sets and pairs that could keep nothing are left out: `closeOver` adds them as they are, sets
// and pairs made of tiles the hand does not hold.
GroupValue walkSuit(const FaceCounts& held) {
    struct State {
        int8_t back2, back1, sets, pair, kept;
    };
    // At most 15 open-chow pairs x 5 set counts x 2 pair flags.
    std::array<State, 160> states, next;
    int count = 1, nextCount = 0;
    states[0] = {0, 0, 0, 0, 0};
    // index of a state in `next`, or -1: [back1][started][sets][pair]
    int8_t where[kMaxCopies + 1][kMaxCopies + 1][kMaxSets + 1][2];
    for (int face = 0; face < kSuitFaces; ++face) {
        std::memset(where, -1, sizeof where);
        nextCount = 0;
        const int here = held[face];
        int maxStarted = 0;
        if (face <= kLastChowStart)
            maxStarted = std::max({here, int{held[face + 1]}, int{held[face + 2]}});
        for (int i = 0; i < count; ++i) {
            const State st = states[i];
            const int open = st.back2 + st.back1;
            for (int started = 0; started <= maxStarted && open + started <= kMaxCopies &&
                                  st.sets + started <= kMaxSets;
                 ++started) {
                for (int pong = 0; pong <= (here > 0 ? 1 : 0); ++pong) {
                    const int sets = st.sets + started + pong;
                    if (sets > kMaxSets) break;
                    for (int newPair = 0; newPair <= (here > 0 && st.pair == 0 ? 1 : 0);
                         ++newPair) {
                        const int copies = open + started + 3 * pong + 2 * newPair;
                        if (copies > kMaxCopies) break;
                        const int kept = st.kept + std::min(copies, here);
                        int8_t& at = where[st.back1][started][sets][st.pair + newPair];
                        if (at < 0) {
                            at = static_cast<int8_t>(nextCount);
                            next[nextCount++] = {
                                st.back1, static_cast<int8_t>(started), static_cast<int8_t>(sets),
                                static_cast<int8_t>(st.pair + newPair), static_cast<int8_t>(kept)};
                        } else if (kept > next[at].kept) {
                            next[at].kept = static_cast<int8_t>(kept);
                        }
                    }
                }
            }
        }
        std::copy(next.begin(), next.begin() + nextCount, states.begin());
        count = nextCount;
    }
    GroupValue value{};
    for (int i = 0; i < count; ++i) {
        const State& st = states[i];
        int8_t& slot = value[2 * st.sets + st.pair];
        slot = std::max(slot, st.kept);
    }
    return closeOver(value);
}

// Every suit of at most 14 tiles, by rank: the order of the counts read as digits, among the
// counts of that many tiles or fewer.
class SuitRanks {
  public:
    static constexpr int kMostTiles = 14;
    static constexpr int kSuits = 405350;  // counts 0..4 for 9 faces, adding up to 14 or less

    SuitRanks() {
        // ways[face][left]: the counts of faces face..8 adding up to `left` or less.
        std::array<std::array<int, kMostTiles + 1>, kSuitFaces + 1> ways{};
        ways[kSuitFaces].fill(1);
        for (int face = kSuitFaces - 1; face >= 0; --face) {
            for (int left = 0; left <= kMostTiles; ++left) {
                for (int c = 0; c <= std::min(kMaxCopies, left); ++c) {
                    skip_[face][left][c] = ways[face][left];
                    ways[face][left] += ways[face + 1][left - c];
                }
            }
        }
    }

    // -1 when the suit holds more than 14 tiles or a face more than four times.
    int rank(const FaceCounts& held) const {
        int rank = 0, left = kMostTiles;
        for (int face = 0; face < kSuitFaces; ++face) {
            const int c = held[face];
            if (c > kMaxCopies || c > left) return -1;
            rank += skip_[face][left][c];
            left -= c;
        }
        return rank;
    }

  private:
    // The ranks passed over by a count of c at this face with `left` tiles still to place.
    std::array<std::array<std::array<int, kMaxCopies + 1>, kMostTiles + 1>, kSuitFaces> skip_{};
};

// Behind a per-thread memo filled as suits come up: a suit's value depends on its counts alone.
GroupValue suitValue(const FaceCounts& held) {
    static const SuitRanks ranks;
    constexpr int8_t kUnknown = -1;
    thread_local std::vector<GroupValue> memo(SuitRanks::kSuits, GroupValue{kUnknown});
    const int rank = ranks.rank(held);
    if (rank < 0) return walkSuit(held);
    GroupValue& value = memo[static_cast<size_t>(rank)];
    if (value[0] == kUnknown) value = walkSuit(held);
    return value;
}

// Honours make no chows: the sets are pongs of the most-held faces, the pair the next face.
GroupValue honourValue(const uint8_t* held) {
    // The faces' counts from the most held down, by how many faces hold each count.
    std::array<int, kMaxCopies + 1> faces{};
    for (int k = 0; k < 7; ++k) ++faces[std::min<int>(held[k], kMaxCopies)];
    std::array<int, kMaxSets + 1> counts{};
    for (int c = kMaxCopies, k = 0; c > 0 && k <= kMaxSets; --c)
        for (int n = 0; n < faces[c] && k <= kMaxSets; ++n) counts[k++] = c;
    GroupValue value{};
    int pongs = 0;
    for (int sets = 0; sets <= kMaxSets; ++sets) {
        value[2 * sets] = static_cast<int8_t>(pongs);
        value[2 * sets + 1] = static_cast<int8_t>(pongs + std::min(counts[sets], 2));
        pongs += std::min(counts[sets], 3);
    }
    return value;
}

constexpr bool isOrphanSlot(int slot) {
    return slot >= 27 || (slot < 27 && (slot % 9 == 0 || slot % 9 == 8));
}

}  // namespace

GroupValue groupValue(const HandCounts& hand, int group) {
    const uint8_t* first = hand.data() + firstSlotOf(group);
    if (group == kHonourGroup) return honourValue(first);
    FaceCounts held;
    std::copy(first, first + kSuitFaces, held.begin());
    return suitValue(held);
}

GroupValue merge(const GroupValue& a, const GroupValue& b) {
    GroupValue out{};
    for (int setsA = 0; setsA <= kMaxSets; ++setsA) {
        for (int setsB = 0; setsA + setsB <= kMaxSets; ++setsB) {
            const int a0 = a[2 * setsA], a1 = a[2 * setsA + 1];
            const int b0 = b[2 * setsB], b1 = b[2 * setsB + 1];
            int8_t* at = &out[2 * (setsA + setsB)];
            at[0] = static_cast<int8_t>(std::max<int>(at[0], a0 + b0));
            at[1] = static_cast<int8_t>(std::max({int{at[1]}, a0 + b1, a1 + b0}));
        }
    }
    return out;
}

int keptWith(const GroupValue& group, const GroupValue& rest, int sets) {
    int best = 0;
    for (int here = std::max(0, sets - kMaxSets); here <= std::min(sets, kMaxSets); ++here) {
        const int there = 2 * (sets - here);
        best =
            std::max({best, group[2 * here] + rest[there + 1], group[2 * here + 1] + rest[there]});
    }
    return best;
}

SpecialTally SpecialTally::of(const HandCounts& hand) {
    SpecialTally tally;
    for (int slot = 0; slot < kFaceSlots; ++slot) {
        const int held = hand[slot];
        tally.pairs += held / 2;
        tally.odd += held % 2;
        if (isOrphanSlot(slot)) {
            tally.orphans += held > 0 ? 1 : 0;
            tally.orphanPairs += held > 1 ? 1 : 0;
        }
    }
    return tally;
}

void SpecialTally::remove(int slot, int before) {
    pairs -= before % 2 == 0 ? 1 : 0;
    odd += before % 2 == 0 ? 1 : -1;
    if (isOrphanSlot(slot)) {
        orphans -= before == 1 ? 1 : 0;
        orphanPairs -= before == 2 ? 1 : 0;
    }
}

void SpecialTally::add(int slot, int before) {
    pairs += before % 2 == 1 ? 1 : 0;
    odd += before % 2 == 1 ? -1 : 1;
    if (isOrphanSlot(slot)) {
        orphans += before == 0 ? 1 : 0;
        orphanPairs += before == 1 ? 1 : 0;
    }
}

int SpecialTally::kept(const ShantenRules& rules) const {
    if (rules.melds != 0) return -1;
    int best = orphans + (orphanPairs > 0 ? 1 : 0);
    if (rules.sevenPairs) {
        const int made = std::min(pairs, 7);
        best = std::max(best, 2 * made + std::min(7 - made, odd));
    }
    return best;
}

}  // namespace hk::shantenparts
