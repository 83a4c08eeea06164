#include "table/rules/listen.hpp"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>

#include "table/rules/listen_reach.hpp"
#include "table/rules/pattern_tables.hpp"
#include "table/rules/ready_parts.hpp"
#include "table/rules/special_listen.hpp"
#include "table/rules/tile_lists.hpp"
#include "table/rules/tiles.hpp"

namespace hk {

namespace {

constexpr RowReading kNoFit{-1, -1, -1, -1, -1};
// Face index of face number 0 of each kind.
constexpr int kFaceBase[5] = {1, 10, 19, 28, 32};

// The row `therowi` of entry `listlength`, or null when there is none.
const std::vector<int>* readyRow(int listlength, int therowi) {
    const auto& table = precompleteTable();
    if (listlength < 0 || listlength >= static_cast<int>(table.size())) return nullptr;
    const PatternGrid& grid = table[static_cast<size_t>(listlength)];
    if (therowi < 0 || therowi >= static_cast<int>(grid.size())) return nullptr;
    return &grid[static_cast<size_t>(therowi)];
}

// A partial run from the first tile: the first tile one number up, else one two numbers up.
bool readPartialRun(std::vector<int>& tiles, int& closed, int& lower, int& upper) {
    if (tiles.empty()) return false;
    const int first = tiles[0], number = tileFace(first), face = faceIndex(first);
    for (int gap = 1; gap <= 2; ++gap) {
        for (size_t j = 1; j < tiles.size(); ++j) {
            if (tileFace(tiles[j]) != number + gap) continue;
            tiles.erase(tiles.begin() + static_cast<long>(j));
            tiles.erase(tiles.begin());
            if (gap == 2) {
                closed = face + 1;
            } else if (number == 0) {
                lower = face + 2;
            } else if (number <= 6) {
                lower = face - 1;
                upper = face + 2;
            } else {
                lower = face - 1;
            }
            return true;
        }
    }
    return false;
}

// An empty part reads as complete sets: type 0, no weight, no wait.
constexpr PartReading kEmptyPart(0, 0, 0);

// The slots (9 * kind + face number) of the faces held four times. No count exceeds 4, so those
// are the counts with bit 2 set: gathered eight at a time, byte k of the word to bit k.
uint64_t fourSlots(const std::array<FaceCounts, 5>& counts) {
    uint64_t slots = 0;
    for (size_t kind = 0; kind < 5; ++kind) {
        uint64_t word;
        std::memcpy(&word, counts[kind].data(), sizeof word);
        const uint64_t eight = ((word >> 2) & 0x0101010101010101u) * 0x0102040810204080u >> 56;
        slots |= (eight | static_cast<uint64_t>(counts[kind][8] >> 2) << 8) << (9 * kind);
    }
    return slots;
}

// Appends the faces of part `part` of kind `kind` to the last option but those in `gone`.
void addWaits(PartReading part, int kind, uint64_t gone, ReadyOptions& options) {
    for (int i = 0; i < part.facecount(); ++i) {
        const int number = part.face(i);
        if ((gone >> (9 * kind + number) & 1u) == 0) options.addWait(kFaceBase[kind] + number);
    }
}

// The waits of a ready candidate from its five parts, appended to the last option: with one
// waiting part (`flags` 1) its faces; else the faces of the parts that hold a pair, kind by kind.
// Two parts each hold a pair, so either can become the pong. A pair part can also read as complete
// sets and a partial run (1-1-1-2-3 waits on 1 and 4), and that run's waits complete the hand with
// the other pair, so every face the part lists is a wait, not only its pair face. A face in
// `gone`, whose four copies all stay in the hand, can never come and is no wait.
void addWaitsOf(const std::array<PartReading, 5>& parts, int flags, uint64_t gone,
                ReadyOptions& options) {
    for (int k = 0; k < 5; ++k) {
        if (flags == 1 ? parts[k].waitflag() == 1 : parts[k].type() == 1)
            addWaits(parts[k], k, gone, options);
    }
}

}  // namespace

RowReading individualrowcheck(const std::vector<int>& ttempL, int listlength, int therowi) {
    const std::vector<int>* row = readyRow(listlength, therowi);
    if (row == nullptr) return kNoFit;
    std::vector<int> tiles = ttempL;
    int pair1 = kNone, pair2 = kNone, single = kNone;
    int closed = kNone, lower = kNone, upper = kNone;
    for (int code : *row) {
        switch (code) {
            case kReadNothing:
                break;
            case kReadSingle:
                if (tiles.empty()) return kNoFit;
                single = faceIndex(tiles[0]);
                takeFront(tiles, 1);
                break;
            case kReadPartialRun:
                if (!readPartialRun(tiles, closed, lower, upper)) return kNoFit;
                break;
            case kReadPair:
                if (!frontSameNumber(tiles, 2)) return kNoFit;
                (pair1 == kNone ? pair1 : pair2) = faceIndex(tiles[0]);
                takeFront(tiles, 2);
                break;
            case kReadChow:
                if (!takeChow(tiles)) return kNoFit;
                break;
            case kReadPong:
                if (!frontSameNumber(tiles, 3)) return kNoFit;
                takeFront(tiles, 3);
                break;
            default:
                return kNoFit;
        }
    }
    const bool pair = pair1 != kNone;
    if (!pair && single == kNone && closed == kNone && lower == kNone) return {0, 0, 0, -1, -1};
    if (pair && lower == kNone && closed == kNone && pair2 == kNone) return {1, 1, 0, pair1, -1};
    if (!pair && closed != kNone) return {2, 2, 1, closed, -1};
    if (!pair && lower != kNone) return {2, 2, 1, lower, upper};
    if (pair2 != kNone) return {3, 3, 1, pair1, pair2};
    if (single != kNone) return {4, 3, 1, single, -1};
    if (pair && closed != kNone) return {5, 3, 1, closed, -1};
    if (pair && lower != kNone) return {5, 3, 1, lower, upper};
    return kNoFit;
}

RowReading wordrowcheck(const std::vector<int>& ttempL, int listlength, int therowi) {
    const std::vector<int>* row = readyRow(listlength, therowi);
    if (row == nullptr) return kNoFit;
    for (int code : *row) {
        if (code == kReadPartialRun || code == kReadChow) return kNoFit;
    }
    std::vector<int> tiles = ttempL;
    int pair1 = kNone, pair2 = kNone, single = kNone;
    for (int code : *row) {
        if (code == kReadSingle) {
            if (tiles.empty()) return kNoFit;
            single = faceIndex(tiles[0]);
            takeFront(tiles, 1);
        } else if (code == kReadPair) {
            if (!frontSameNumber(tiles, 2)) return kNoFit;
            (pair1 == kNone ? pair1 : pair2) = faceIndex(tiles[0]);
            takeFront(tiles, 2);
        } else if (code == kReadPong) {
            if (!frontSameNumber(tiles, 3)) return kNoFit;
            takeFront(tiles, 3);
        }
    }
    if (pair1 == kNone && single == kNone) return {0, 0, 0, -1, -1};
    if (pair1 != kNone && pair2 == kNone) return {1, 1, 0, pair1, -1};
    if (pair2 != kNone) return {3, 3, 1, pair1, pair2};
    return {4, 3, 1, single, -1};
}

std::vector<int> partLcheck(const std::vector<int>& partL) {
    const int n = static_cast<int>(partL.size());
    const auto& table = precompleteTable();
    if (n >= static_cast<int>(table.size())) return {-1};
    const bool honours = n > 0 && tileKind(partL[0]) >= 3;
    std::vector<int> result;
    const int rows = static_cast<int>(table[static_cast<size_t>(n)].size());
    for (int r = 0; r < rows; ++r) {
        const RowReading read =
            honours ? wordrowcheck(partL, n, r) : individualrowcheck(partL, n, r);
        if (read[0] < 0) continue;
        if (result.empty()) result = {read[0], read[1], read[2]};
        for (int face : {read[3], read[4]}) {
            if (face >= 0 && std::find(result.begin() + 3, result.end(), face) == result.end())
                result.push_back(face);
        }
    }
    if (result.empty()) return {-1};
    return result;
}

namespace {

// Ordinary ready hands: one option per position whose discard leaves every part readable, with
// pair weights adding up to at most 3 and at most one part waiting; appended to `options`. Only
// discards of the kinds `outkinds` (bits) can leave the hand ready.
void ordinaryOptions(std::span<const int> hand, const KindCounts& held, unsigned outkinds,
                     ReadyOptions& options) {
    const std::array<int, 5>& sizes = held.sizes;
    // A discard changes only its own kind's part, so the other parts are read once per hand; a
    // part that cannot be read rules out every discard from another kind.
    std::array<PartReading, 5> whole;
    int failing = kNone, failures = 0, totalweight = 0, totalflags = 0;
    for (int k = 0; k < 5; ++k) {
        whole[k] = sizes[k] > 0 ? readPart(held.counts[k], k) : kEmptyPart;
        if (!whole[k].fits()) {
            failing = k;
            ++failures;
        }
        totalweight += whole[k].pairweight();
        totalflags += whole[k].waitflag();
    }
    if (failures > 1) return;

    // The hand is sorted, so its tiles come kind by kind and face by face: each face that can be
    // discarded is tried once, and its copies, which stand together, share the answer.
    std::optional<uint64_t> fours;  // looked for once a candidate is ready
    size_t kindstart = 0;           // where the tiles of the kind at hand start
    for (int kind = 0; kind < 5; ++kind) {
        size_t at = kindstart;
        kindstart += static_cast<size_t>(sizes[kind]);
        if ((failures == 1 && kind != failing) || (outkinds >> kind & 1u) == 0) continue;
        const int weight = totalweight - whole[kind].pairweight();
        const int flags = totalflags - whole[kind].waitflag();
        // The least the changed part can add: sets only when its size leaves 0 by 3, a pair when
        // 2, a waiting part of weight 3 when 1. Only a part that the discard empties reads as
        // empty; one whose least share already breaks the bounds is no ready part at all.
        const int left = (sizes[kind] - 1) % 3;
        const int leastweight = left == 0 ? 0 : (left == 2 ? 1 : 3);
        const int leastflag = left == 1 ? 1 : 0;
        if (sizes[kind] > 1 && (weight + leastweight > 3 || flags + leastflag > 1)) continue;
        FaceCounts part = held.counts[kind];
        for (unsigned faces = held.facesOf(kind); faces != 0; faces &= faces - 1) {
            const int face = std::countr_zero(faces);
            const size_t first = at;
            at += part[static_cast<size_t>(face)];
            PartReading changed = kEmptyPart;
            if (sizes[kind] > 1) {
                --part[static_cast<size_t>(face)];
                changed = readPart(part, kind);
                ++part[static_cast<size_t>(face)];
            }
            const int readyweight = weight + changed.pairweight();
            const int readyflags = flags + changed.waitflag();
            if (!changed.fits() || readyweight > 3 || readyflags > 1) continue;
            std::array<PartReading, 5> parts = whole;
            parts[static_cast<size_t>(kind)] = changed;
            if (!fours) fours = fourSlots(held.counts);
            options.add(hand[first]);
            addWaitsOf(parts, readyflags, *fours & ~(uint64_t{1} << (9 * kind + face)), options);
            // A discard left without waits is no option.
            if (options.last().size() == 1) {
                options.dropLast();
                continue;
            }
            for (size_t copy = first + 1; copy < at; ++copy) options.addCopyOfLast(hand[copy]);
        }
    }
}

// The options of two readings of one hand merged discard by discard, in hand order: the first
// reading's waits, then those of the second it lacks.
ReadyOptions unionByDiscard(std::span<const int> hand, const ReadyOptions& first,
                            const ReadyOptions& second) {
    ReadyOptions merged;
    size_t a = 0, b = 0;
    for (int id : hand) {
        const bool ina = a < first.size() && first[a].front() == id;
        const bool inb = b < second.size() && second[b].front() == id;
        if (!ina && !inb) continue;
        merged.add(id);
        if (ina) {
            for (int face : first[a++].subspan(1)) merged.addWait(face);
        }
        if (inb) {
            for (int face : second[b++].subspan(1)) {
                const std::span<const int> held = merged.last().subspan(1);
                if (std::find(held.begin(), held.end(), face) == held.end()) merged.addWait(face);
            }
        }
    }
    return merged;
}

}  // namespace

ListenResult listen(const std::vector<int>& handL, RuleSet rules) {
    ListenResult result;
    if (handL.size() > kHandTiles) return result;
    // Most hands are ruled out from their counts alone, before anything is sorted or read.
    const KindCounts held(handL);
    if (held.foreign) return result;
    const bool full = handL.size() == kHandTiles;
    const bool orphans = full && mayHoldThirteenOrphans(held);
    const bool special = full && hasSpecialHands(rules);
    const bool sevenpairsmaybe = special && mayHoldSevenPairs(held);
    const bool unrelatedmaybe = special && mayHoldUnrelated(held);
    // A hand of 14 tiles less 3 per meld leaves a part of 13, 10, 7, 4 or 1 after the discard;
    // any other size is never one tile short of a win.
    const unsigned outkinds = handL.size() % 3 == 2 ? exchangeOutKinds(held) : 0;
    const bool ordinary = outkinds != 0;
    if (!orphans && !sevenpairsmaybe && !unrelatedmaybe && !ordinary) return result;

    // Only the fresh last tile can be out of order: it is moved to where it belongs (a hand out of
    // order elsewhere is sorted whole).
    std::array<int, kHandTiles> sorted;
    std::copy(handL.begin(), handL.end(), sorted.begin());
    const auto end = sorted.begin() + static_cast<long>(handL.size());
    if (std::is_sorted(sorted.begin(), end - 1)) {
        const int fresh = *(end - 1);
        auto at = end - 1;
        for (; at != sorted.begin() && *(at - 1) > fresh; --at) *at = *(at - 1);
        *at = fresh;
    } else {
        std::sort(sorted.begin(), end);
    }
    const std::span<const int> hand(sorted.data(), handL.size());
    if (orphans && thirteenOrphansOptions(hand, result.options)) {
        result.speciallisten = kThirteenOrphans;
        return result;
    }
    ReadyOptions sevenpairs;
    if (special && !(sevenpairsmaybe && sevenPairsOptions(hand, sevenpairs))) {
        if (unrelatedmaybe && unrelatedOptions(hand, result.options)) {
            result.speciallisten = kUnrelatedTiles;
            return result;
        }
    }
    if (ordinary) ordinaryOptions(hand, held, outkinds, result.options);
    if (!sevenpairs.empty()) {
        result.speciallisten = kSevenPairs;
        result.options = unionByDiscard(hand, sevenpairs, result.options);
    }
    return result;
}

}  // namespace hk
