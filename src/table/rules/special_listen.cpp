#include "table/rules/special_listen.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "table/rules/tiles.hpp"

namespace hk {

namespace {

constexpr std::array<int, 13> kOrphanFaces = {1, 9, 10, 18, 19, 27, 28, 29, 30, 31, 32, 33, 34};
constexpr int kFirstHonourFace = 28;
constexpr int kLastFace = 34;
constexpr unsigned kSuitBits = 0x1FF;  // face numbers 0..8

// Tiles held per face index (slots 35 and 36 take stray flower faces).
using Held = std::array<int, kLastFace + 3>;

uint64_t facebit(int face) { return uint64_t{1} << face; }

constexpr uint64_t kAllFaces = ((uint64_t{1} << (kLastFace + 1)) - 1) & ~uint64_t{1};

constexpr uint64_t orphanmask() {
    uint64_t mask = 0;
    for (int face : kOrphanFaces) mask |= uint64_t{1} << face;
    return mask;
}

bool isorphan(int face) { return (orphanmask() >> face) & 1; }

// The face indexes of the hand (at most 14 tiles) without the tile at position `skip`.
struct FacesWithout {
    std::array<int, 14> faces;
    size_t size = 0;

    FacesWithout(std::span<const int> hand, size_t skip) {
        for (size_t j = 0; j < hand.size(); ++j) {
            if (j != skip) faces[size++] = faceIndex(hand[j]);
        }
    }
};

// The face numbers 1 or 2 away from any of `bits` (face numbers of one suit).
unsigned nearbits(unsigned bits) {
    return ((bits << 1) | (bits << 2) | (bits >> 1) | (bits >> 2)) & kSuitBits;
}

// What unrelated tiles look at in a list of tiles: per face index the tiles held, per suit its
// size and its faces as bits of their face numbers.
struct Spread {
    Held held{};
    std::array<int, 3> suitsize{};
    std::array<unsigned, 3> suitfaces{};

    explicit Spread(std::span<const int> tiles) {
        for (int id : tiles) add(faceIndex(id), 1);
    }
    void add(int face, int n) {
        held[static_cast<size_t>(face)] += n;
        if (face >= kFirstHonourFace) return;
        const auto suit = static_cast<size_t>((face - 1) / 9);
        suitsize[suit] += n;
        if (held[static_cast<size_t>(face)] > 0) {
            suitfaces[suit] |= 1u << ((face - 1) % 9);
        } else {
            suitfaces[suit] &= ~(1u << ((face - 1) % 9));
        }
    }
};

// The faces a discard must take for unrelated tiles to remain, as bits by face index: every fault
// of the hand has to involve it (a face held 3 times, the doubled faces when there are two, a suit
// of 5, faces of a suit fewer than 3 apart), since a discard changes one face and one suit only.
// No face at all when the hand shows too few faces: the tiles left hold at most one pair.
uint64_t unrelateddiscards(std::span<const int> hand) {
    uint64_t allowed = kAllFaces, doubledfaces = 0;
    std::array<int, 3> suitsize{};
    std::array<unsigned, 3> suitfaces{};
    size_t distinct = 0;
    for (size_t i = 0; i < hand.size();) {
        const int face = faceIndex(hand[i]);
        size_t j = i + 1;
        while (j < hand.size() && faceIndex(hand[j]) == face) ++j;
        const auto n = static_cast<int>(j - i);
        i = j;
        ++distinct;
        if (n >= 4) return 0;
        if (n == 3) allowed &= facebit(face);
        if (n >= 2) doubledfaces |= facebit(face);
        if (face < kFirstHonourFace) {
            suitsize[static_cast<size_t>((face - 1) / 9)] += n;
            suitfaces[static_cast<size_t>((face - 1) / 9)] |= 1u << ((face - 1) % 9);
        }
    }
    if (distinct + 2 < hand.size()) return 0;
    if (std::popcount(doubledfaces) >= 2) allowed &= doubledfaces;
    for (size_t suit = 0; suit < 3; ++suit) {
        const int first = static_cast<int>(suit) * 9 + 1;
        const unsigned faces = suitfaces[suit];
        if (suitsize[suit] > 5) return 0;
        if (suitsize[suit] == 5) allowed &= uint64_t{faces} << first;
        const unsigned near = faces & nearbits(faces);
        if (near != 0) allowed &= uint64_t{near} << first;
    }
    return allowed;
}

// Waiting faces, each at most once.
struct Waits {
    std::array<int, kLastFace> faces;
    size_t size = 0;
};

// Whether the 13 tiles of `rest` are unrelated; if so `waits` gets their waits: without a doubled
// face their own faces, ascending, then the far faces, else the far faces alone.
bool unrelatedWaits(const Spread& rest, Waits& waits) {
    int doubled = 0;
    for (int face = 1; face <= kLastFace; ++face) {
        const int n = rest.held[static_cast<size_t>(face)];
        if (n >= 3) return false;
        if (n == 2) ++doubled;
    }
    if (doubled > 1) return false;
    for (size_t suit = 0; suit < 3; ++suit) {
        // Two faces of a suit fewer than 3 apart could make a run.
        const unsigned faces = rest.suitfaces[suit];
        if (rest.suitsize[suit] > 4 || (faces & nearbits(faces)) != 0) return false;
    }

    waits.size = 0;
    if (doubled == 0) {
        for (int face = 1; face <= kLastFace; ++face) {
            if (rest.held[static_cast<size_t>(face)] > 0) waits.faces[waits.size++] = face;
        }
    }
    for (int face = 1; face <= kLastFace; ++face) {
        bool far = rest.held[static_cast<size_t>(face)] == 0;
        if (face < kFirstHonourFace) {
            const unsigned faces = rest.suitfaces[static_cast<size_t>((face - 1) / 9)];
            far = far && ((nearbits(faces) >> ((face - 1) % 9)) & 1) == 0;
        }
        if (far) waits.faces[waits.size++] = face;
    }
    return true;
}

}  // namespace

bool mayHoldThirteenOrphans(const KindCounts& held) {
    // At most one tile off the orphan faces, so at most one such face: most hands are out here.
    const uint64_t others = held.held & ~kOrphanSlots;
    if ((others & (others - 1)) != 0) return false;
    int orphans = held.sizes[3] + held.sizes[4];
    for (size_t suit = 0; suit < 3; ++suit) orphans += held.counts[suit][0] + held.counts[suit][8];
    return held.sizes[0] > 0 && held.sizes[4] >= 2 && orphans + 1 >= 14;
}

bool mayHoldSevenPairs(const KindCounts& held) { return !moreThanTwo(held.oddheld); }

namespace {

constexpr uint64_t kSuitSlots = (uint64_t{1} << 27) - 1;

// Of the faces `suits` (bits 9 * kind + face number, suits only), those fewer than 3 apart from
// another of their suit, all suits at once: a shift must not cross into the next suit.
constexpr uint64_t nearFaces(uint64_t suits) {
    constexpr uint64_t kNumber1 = 0x40201, kNumber9 = kNumber1 << 8;
    return suits & (((suits << 1) & ~kNumber1) | ((suits << 2) & ~(kNumber1 * 3)) |
                    ((suits >> 1) & ~kNumber9) | ((suits >> 2) & ~(kNumber9 * 3 >> 1)));
}

}  // namespace

bool mayHoldUnrelated(const KindCounts& held) {
    // Faces are bits 9 * kind + face number, as `held` has them; `all(c)` is a mask of every bit
    // when c holds, else none.
    const auto all = [](bool c) { return -static_cast<uint64_t>(c); };
    const uint64_t suits = held.held & kSuitSlots;
    const uint64_t near = nearFaces(suits);
    // A discard changes one suit, so only one may hold near faces or more than 4 tiles: the one
    // test that turns most hands away, taken first.
    int faulty = 0;
    for (int suit = 0; suit < 3; ++suit) {
        const uint64_t suitbits = uint64_t{0x1FF} << (9 * suit);
        faulty += ((near & suitbits) != 0) | (held.sizes[suit] > 4);
    }
    if (faulty > 1) return false;
    // The rest without a branch, since the faces decide each test at random. The 13 tiles left
    // show at least 12 faces, so the hand shows at least 12 of its 14: a face held three times,
    // or up to two held twice, and no more.
    const int distinct = std::popcount(held.held);
    // As in `unrelateddiscards`, every fault must involve the discard: `allowed` keeps the faces
    // it may take. Two faces held twice (one held three times leaves no even count, and that face
    // is not known here).
    uint64_t allowed = held.held;
    const uint64_t doubled = held.held & ~held.oddheld & all(distinct == 12);
    allowed &= doubled | all(doubled == 0);
    bool possible = distinct >= 12;
    for (int suit = 0; suit < 3; ++suit) {
        const uint64_t suitbits = uint64_t{0x1FF} << (9 * suit);
        const int size = held.sizes[suit];
        possible &= size <= 5;
        allowed &= (suits & suitbits) | all(size != 5);
        const uint64_t suitnear = near & suitbits;
        allowed &= suitnear | all(suitnear == 0);
    }
    if (!(possible & (allowed != 0))) return false;
    // The few hands left are looked at discard by discard: one passes when the 13 tiles it leaves
    // show at least 12 faces (none three times, at most one twice), no suit holds more than 4 of
    // them and no two faces of a suit are fewer than 3 apart.
    for (uint64_t faces = allowed; faces != 0; faces &= faces - 1) {
        const int slot = std::countr_zero(faces);
        const int kind = slot / 9;
        const int last = held.counts[static_cast<size_t>(kind)][static_cast<size_t>(slot % 9)] == 1;
        if (distinct - last < 12) continue;
        const uint64_t rest = held.held & ~(static_cast<uint64_t>(last) << slot);
        bool small = true;
        for (int suit = 0; suit < 3; ++suit) small &= held.sizes[suit] - (suit == kind) <= 4;
        if (small && nearFaces(rest & kSuitSlots) == 0) return true;
    }
    return false;
}

bool thirteenOrphansOptions(std::span<const int> hand, ReadyOptions& options) {
    // Every tile left after the discard must be an orphan.
    const auto orphantiles =
        std::count_if(hand.begin(), hand.end(), [](int id) { return isorphan(faceIndex(id)); });
    if (static_cast<size_t>(orphantiles) + 1 < hand.size()) return false;
    bool found = false;
    for (size_t i = 0; i < hand.size(); ++i) {
        const FacesWithout rest(hand, i);
        std::array<bool, 14> used{};
        int held = 0, missing = -1;
        for (int face : kOrphanFaces) {
            size_t j = 0;
            while (j < rest.size && (used[j] || rest.faces[j] != face)) ++j;
            if (j < rest.size) {
                used[j] = true;
                ++held;
            } else {
                missing = face;
            }
        }
        if (held == 13) {
            options.add(hand[i]);
            for (int face : kOrphanFaces) options.addWait(face);
            found = true;
        } else if (held == 12) {
            const auto left = static_cast<size_t>(
                std::find(used.begin(), used.begin() + static_cast<long>(rest.size), false) -
                used.begin());
            if (left < rest.size && isorphan(rest.faces[left])) {
                options.add(hand[i]);
                options.addWait(missing);
                found = true;
            }
        }
    }
    return found;
}

bool sevenPairsOptions(std::span<const int> hand, ReadyOptions& options) {
    // Left with one single, the hand may hold at most two faces an odd number of times, and with
    // two the discard must be of one of them.
    uint64_t oddfaces = 0;
    for (int id : hand) oddfaces ^= facebit(faceIndex(id));
    const int odd = std::popcount(oddfaces);
    if (odd > 2) return false;
    bool found = false;
    for (size_t i = 0; i < hand.size(); ++i) {
        if (odd == 2 && (oddfaces & facebit(faceIndex(hand[i]))) == 0) continue;
        const FacesWithout rest(hand, i);
        int single = -1;
        bool ok = true;
        size_t j = 0;
        while (ok && rest.size - j >= 2) {
            if (rest.faces[j] == rest.faces[j + 1]) {
                j += 2;
            } else if (single == -1) {
                single = rest.faces[j++];
            } else {
                ok = false;
            }
        }
        if (ok && j < rest.size) {
            if (single == -1) {
                single = rest.faces[j];
            } else {
                ok = false;
            }
        }
        if (ok && single != -1) {
            options.add(hand[i]);
            options.addWait(single);
            found = true;
        }
    }
    return found;
}

bool unrelatedOptions(std::span<const int> hand, ReadyOptions& options) {
    const uint64_t candidates = unrelateddiscards(hand);
    if (candidates == 0) return false;
    Spread spread(hand);
    Waits waits;  // of the last discard; copies of one face share it
    bool ok = false, found = false;
    for (size_t i = 0; i < hand.size(); ++i) {
        const int discard = faceIndex(hand[i]);
        if ((candidates & facebit(discard)) == 0) continue;
        if (i == 0 || discard != faceIndex(hand[i - 1])) {
            spread.add(discard, -1);
            ok = unrelatedWaits(spread, waits);
            spread.add(discard, 1);
        }
        if (!ok) continue;
        options.add(hand[i]);
        for (size_t k = 0; k < waits.size; ++k) options.addWait(waits.faces[k]);
        found = true;
    }
    return found;
}

}  // namespace hk
