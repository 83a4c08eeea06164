#include "table/rules/win_split.hpp"

#include <algorithm>
#include <array>
#include <bit>

#include "table/rules/face_counts.hpp"
#include "table/rules/listen.hpp"
#include "table/rules/listen_reach.hpp"
#include "table/rules/tile_lists.hpp"
#include "table/rules/tiles.hpp"

namespace hk {

namespace {

constexpr size_t kMaxGroups = 5;
constexpr int kFirstNonTile = kFirstFlower;

// The tiles of one suit as counts, from which groups are taken at the lowest face held.
struct SuitTiles {
    FaceCounts counts;
    int low = 0;  // lowest face number held; 9 when none is left

    explicit SuitTiles(const FaceCounts& held) : counts(held) { settle(); }

    // Takes one group of `code` from the lowest face; false when it is not there. Codes that
    // name no group take nothing.
    bool take(int code) {
        const int x = low;
        switch (code) {
            case kSetPair:
                if (x > 8 || counts[x] < 2) return false;
                counts[x] -= 2;
                break;
            case kSetPong:
                if (x > 8 || counts[x] < 3) return false;
                counts[x] -= 3;
                break;
            case kSetChow:
                if (x > 6 || counts[x + 1] == 0 || counts[x + 2] == 0) return false;
                --counts[x];
                --counts[x + 1];
                --counts[x + 2];
                break;
            default:
                return true;
        }
        settle();
        return true;
    }

  private:
    void settle() {
        while (low < 9 && counts[low] == 0) ++low;
    }
};

int tileCount(const FaceCounts& counts) {
    int n = 0;
    for (uint8_t c : counts) n += c;
    return n;
}

// A way to read one suit as complete groups: codes of the complete-pattern table, left to right.
struct SuitReading {
    std::array<int8_t, 5> codes{};
    std::array<int8_t, 5> lows{};  // of a complete reading: the face number each group starts at
    int8_t size = 0, chows = 0;
    bool found = false;  // false: no row fits
};

// Walks every complete reading of `tiles` (groups taken from the lowest tile, a pair, a pong, then
// a chow tried at each step) in the order of the table's rows, until `found` returns true.
// `pairs` is the number of pairs the rest of the reading must hold.
template <typename Found>
bool readComplete(const SuitTiles& tiles, int groups, int pairs, SuitReading& at, Found& found) {
    if (groups == 0) return found(at);
    for (int code : {kSetPair, kSetPong, kSetChow}) {
        if (code == kSetPair ? pairs == 0 : groups == pairs) continue;
        SuitTiles rest = tiles;
        if (!rest.take(code)) continue;
        at.lows[static_cast<size_t>(at.size)] = static_cast<int8_t>(tiles.low);
        at.codes[static_cast<size_t>(at.size++)] = code;
        at.chows += code == kSetChow ? 1 : 0;
        const bool done =
            readComplete(rest, groups - 1, pairs - (code == kSetPair ? 1 : 0), at, found);
        at.chows -= code == kSetChow ? 1 : 0;
        --at.size;
        if (done) return true;
    }
    return false;
}

// The reading of the first row of entry n (n = the tiles counted) that fits: the first in
// ascending order, or for 14 tiles the one with the fewest chows. Not found when no row fits or
// n has no complete readings.
SuitReading walkComplete(const FaceCounts& counts, int n) {
    SuitReading best;
    if (n < 2 || n > 14 || n % 3 == 1) return best;
    SuitReading at;
    auto found = [&](const SuitReading& reading) {
        if (!best.found || reading.chows < best.chows) best = reading;
        best.found = true;
        return n != 14 || best.chows == 0;
    };
    readComplete(SuitTiles(counts), (n + 1) / 3, n % 3 == 2 ? 1 : 0, at, found);
    return best;
}

// `walkComplete` behind a per-thread cache: a suit's reading depends on its counts alone.
SuitReading firstCompleteReading(const FaceCounts& counts, int n) {
    using Cache = CountsCache<SuitReading, 12>;
    const uint64_t key = Cache::keyOf(counts, false);
    if (key == 0) return walkComplete(counts, n);
    thread_local Cache cache;
    if (const SuitReading* hit = cache.find(key)) return *hit;
    const SuitReading reading = walkComplete(counts, n);
    cache.store(key, reading);
    return reading;
}

// The groups found so far, at most five.
struct Split {
    std::array<WinRow, kMaxGroups> rows{};
    size_t size = 0;
    void add(int type, int kind, int n1, int n2, int n3) {
        if (size < kMaxGroups) rows[size++] = {type, kind, 1, n1, n2, n3, 0};
    }
    void append(std::span<const WinRow> more) {
        for (size_t i = 0; i < more.size() && size < kMaxGroups; ++i) rows[size++] = more[i];
    }
};

void splitHonours(const FaceCounts& counts, int kind, Split& split) {
    const int faces = kind == 3 ? 4 : 3;
    for (int face = 0; face < faces; ++face) {
        if (counts[face] == 2) split.add(kGroupPair, kind, face, face, 0);
        if (counts[face] == 3) split.add(kGroupPong, kind, face, face, face);
    }
}

// The groups of one suit read by `reading`.
void addSuitGroups(const FaceCounts& counts, const SuitReading& reading, int kind, Split& split) {
    SuitTiles tiles(counts);
    for (int i = 0; i < reading.size; ++i) {
        const int code = reading.codes[static_cast<size_t>(i)];
        const int x = tiles.low;
        if (!tiles.take(code)) return;
        if (code == kSetPair) split.add(kGroupPair, kind, x, x, 0);
        if (code == kSetPong) split.add(kGroupPong, kind, x, x, x);
        if (code == kSetChow) split.add(kGroupChow, kind, x, x + 1, x + 2);
    }
}

void splitSuit(const FaceCounts& counts, int n, int kind, Split& split) {
    if (n == 0 || n > 14) return;
    SuitReading reading = firstCompleteReading(counts, n);
    if (!reading.found) {
        // Row 0 is taken when nothing fits; its groups are read until one is not there.
        const std::vector<int>& row = checkArrayTable()[static_cast<size_t>(n)][0];
        for (int code : row)
            reading.codes[static_cast<size_t>(reading.size++)] = static_cast<int8_t>(code);
    }
    addSuitGroups(counts, reading, kind, split);
}

// Every complete reading of one suit of n tiles, in the complete-pattern table's row order, into
// `readings`.
void allCompleteReadings(const FaceCounts& counts, int n, std::vector<SuitReading>& readings) {
    readings.clear();
    if (n == 0) {
        readings.push_back(SuitReading{{}, 0, 0, true});
        return;
    }
    if (n < 2 || n > 14 || n % 3 == 1) return;
    SuitReading at;
    auto found = [&](const SuitReading& reading) {
        readings.push_back(reading);
        readings.back().found = true;
        return false;
    };
    readComplete(SuitTiles(counts), (n + 1) / 3, n % 3 == 2 ? 1 : 0, at, found);
    if (n == 14)
        std::stable_sort(
            readings.begin(), readings.end(),
            [](const SuitReading& a, const SuitReading& b) { return a.chows < b.chows; });
}

// Every complete reading of one suit, held in place: no suit of at most 14 tiles has more than 10.
// Left uninitialised on purpose: only the first `count` readings are ever read.
struct SuitReadings {
    std::array<SuitReading, 10> list;
    int8_t count = 0;

    std::span<const SuitReading> all() const { return {list.data(), static_cast<size_t>(count)}; }
};

// `allCompleteReadings` behind a per-thread cache: a win is read suit by suit, and the suits of
// winning hands come up again and again.
SuitReadings completeReadings(const FaceCounts& counts, int n) {
    using Cache = CountsCache<SuitReadings, 10>;
    const uint64_t key = Cache::keyOf(counts, false);
    thread_local Cache cache;
    if (key != 0) {
        if (const SuitReadings* hit = cache.find(key)) return *hit;
    }
    thread_local std::vector<SuitReading> found;
    allCompleteReadings(counts, n, found);
    SuitReadings readings;
    for (const SuitReading& reading : found) {
        if (readings.count == static_cast<int8_t>(readings.list.size())) break;
        readings.list[static_cast<size_t>(readings.count++)] = reading;
    }
    if (key != 0) cache.store(key, readings);
    return readings;
}

// Appends the groups of one suit read by its complete reading `reading` to `reading`'s rows of a
// win, each concealed.
void appendSuitRows(const SuitReading& suit, int kind, WinReading& reading) {
    for (int i = 0; i < suit.size && reading.rowcount < kMaxGroups; ++i) {
        const int code = suit.codes[static_cast<size_t>(i)], x = suit.lows[static_cast<size_t>(i)];
        WinRow& row = reading.rows[reading.rowcount++];
        if (code == kSetPair) row = {kGroupPair, kind, 1, x, x, 0, 0};
        if (code == kSetPong) row = {kGroupPong, kind, 1, x, x, x, 0};
        if (code == kSetChow) row = {kGroupChow, kind, 1, x, x + 1, x + 2, 0};
    }
}

// The special forms of 14 tiles, by their ready-hand codes, read off the faces held as bits
// (9 * kind + face number).
constexpr uint64_t kNumber1Bits = 0x40201, kNumber9Bits = kNumber1Bits << 8;
constexpr uint64_t kSuitBits = (uint64_t{1} << 27) - 1;

bool thirteenOrphansForm(const KindCounts& held) {
    // Every orphan face and no other.
    return held.held == kOrphanSlots;
}

bool sevenPairsForm(const KindCounts& held) { return held.oddheld == 0; }

// Faces of a suit at least 3 apart, none held three times, at most one held twice.
bool unrelatedForm(const KindCounts& held) {
    // 14 tiles on at least 13 faces: no face three times and at most one twice.
    if (std::popcount(held.held) < 13) return false;
    // No two faces of a suit one or two apart (a shift must not cross into the next suit).
    const uint64_t suits = held.held & kSuitBits;
    const uint64_t near = suits & (((suits >> 1) & ~kNumber9Bits) |
                                   ((suits >> 2) & ~(kNumber9Bits | kNumber9Bits >> 1)));
    return near == 0;
}

// Whether the tiles make four sets and a pair (less one set per meld).
bool ordinaryForm(const KindCounts& held) {
    const std::array<FaceCounts, 5>& counts = held.counts;
    const std::array<int, 5>& sizes = held.sizes;
    int pairs = 0;
    for (int kind = 0; kind < 5; ++kind) {
        if (kind >= 3) {
            // Honours make pongs and pairs only.
            for (uint8_t n : counts[kind]) {
                if (n == 1 || n > 3) return false;
                pairs += n == 2 ? 1 : 0;
            }
        } else if (sizes[kind] > 0) {
            if (sizes[kind] % 3 == 1 || !firstCompleteReading(counts[kind], sizes[kind]).found)
                return false;
            pairs += sizes[kind] % 3 == 2 ? 1 : 0;
        }
    }
    return pairs == 1;
}

bool holdsFace(const WinRow& row, int kind, int number) {
    if (row[1] != kind) return false;
    if (row[0] == kGroupChow) return row[3] == number || row[4] == number || row[5] == number;
    return row[3] == number;
}

}  // namespace

int partialcheck(const std::vector<int>& ptemplist, const PatternGrid& checkarr, int x) {
    if (x < 0 || x >= static_cast<int>(checkarr.size())) return 0;
    std::vector<int> tiles = ptemplist;
    int last = 0;
    for (int code : checkarr[static_cast<size_t>(x)]) {
        if (code == kSetPair) {
            if (!frontSameNumber(tiles, 2)) return 0;
            takeFront(tiles, 2);
        } else if (code == kSetPong) {
            if (!frontSameNumber(tiles, 3)) return 0;
            takeFront(tiles, 3);
        } else if (code == kSetChow) {
            if (!takeChow(tiles)) return 0;
        }
        last = code;
    }
    return last == kSetPair ? 1 : 2;
}

int firstCompleteRow(const FaceCounts& counts) {
    const int n = tileCount(counts);
    if (n > 14) return -1;
    const SuitReading reading = firstCompleteReading(counts, n);
    if (!reading.found) return 0;
    const PatternGrid& grid = checkArrayTable()[static_cast<size_t>(n)];
    const std::vector<int> codes(reading.codes.begin(), reading.codes.begin() + reading.size);
    return static_cast<int>(std::find(grid.begin(), grid.end(), codes) - grid.begin());
}

std::vector<WinRow> assignwinarray(const std::vector<int>& winlist, int drawthrow) {
    if (winlist.empty()) return {};
    const int winning = winlist.back();
    std::array<FaceCounts, 5> counts{};
    std::array<int, 5> sizes{};
    for (int id : winlist) {
        if (id < 0 || id >= kFirstNonTile) continue;
        const auto& tile = kTileTable[static_cast<size_t>(id)];
        ++counts[tile[1]][tile[2]];
        ++sizes[tile[1]];
    }

    Split split;
    splitHonours(counts[3], 3, split);
    splitHonours(counts[4], 4, split);
    for (int kind = 0; kind < 3; ++kind) splitSuit(counts[kind], sizes[kind], kind, split);

    const auto end = split.rows.begin() + static_cast<long>(split.size);
    if (drawthrow != 1 && winning >= 0 && winning < kFirstNonTile) {
        const auto won = std::find_if(split.rows.begin(), end, [&](const WinRow& row) {
            return holdsFace(row, tileKind(winning), tileFace(winning));
        });
        if (won != end) (*won)[2] = 0;
    }
    return std::vector<WinRow>(split.rows.begin(), end);
}

void writeWinRows(WinArray& winarray, int firstrow, std::span<const WinRow> rows) {
    for (size_t k = 0; k < rows.size(); ++k) {
        const long row = firstrow + static_cast<long>(k);
        if (row < 0) continue;
        if (row >= static_cast<long>(winarray.size())) break;
        winarray[static_cast<size_t>(row)] = rows[k];
    }
}

bool completeHand(std::span<const int> tiles, RuleSet rules) {
    if (tiles.size() > kHandTiles || tiles.size() % 3 != 2) return false;
    const KindCounts held(tiles);
    if (held.foreign) return false;
    if (ordinaryForm(held)) return true;
    if (tiles.size() != kHandTiles) return false;
    if (thirteenOrphansForm(held)) return true;
    return hasSpecialHands(rules) && (sevenPairsForm(held) || unrelatedForm(held));
}

bool completesWin(const player& seat, Tile winningTile, RuleSet rules) {
    const int tile = winningTile.id();
    const std::vector<int>& hand = seat.handlist;
    if (std::find(hand.begin(), hand.end(), tile) != hand.end()) return completeHand(hand, rules);
    if (hand.size() >= kHandTiles) return false;
    std::array<int, kHandTiles> tiles;
    std::copy(hand.begin(), hand.end(), tiles.begin());
    tiles[hand.size()] = tile;
    return completeHand(std::span<const int>(tiles.data(), hand.size() + 1), rules);
}

void winReadings(const std::vector<int>& winlist, int drawthrow, RuleSet rules,
                 std::vector<WinReading>& readings) {
    readings.clear();
    if (winlist.size() > kHandTiles || winlist.size() % 3 != 2) return;
    // Counted once: the faces held as bits for the special forms, by kind for the ordinary one.
    const KindCounts held(winlist);
    if (held.foreign) return;
    const std::array<FaceCounts, 5>& counts = held.counts;
    const std::array<int, 5>& sizes = held.sizes;
    const bool full = winlist.size() == kHandTiles;
    if (full && thirteenOrphansForm(held)) {
        readings.push_back({kThirteenOrphans, {}});
        return;
    }
    if (full && hasSpecialHands(rules)) {
        if (sevenPairsForm(held)) readings.push_back({kSevenPairs, {}});
        if (unrelatedForm(held)) readings.push_back({kUnrelatedTiles, {}});
    }
    // An ordinary hand: honours in pongs and pairs, each suit read completely, one pair in all.
    int pairs = 0;
    for (int kind = 3; kind < 5; ++kind) {
        // Winds have four faces, dragons three.
        for (int face = 0; face < (kind == 3 ? 4 : 3); ++face) {
            const uint8_t n = counts[kind][static_cast<size_t>(face)];
            if (n == 1 || n > 3) return;
            pairs += n == 2 ? 1 : 0;
        }
    }
    std::array<SuitReadings, 3> suits;
    for (int kind = 0; kind < 3; ++kind) {
        suits[kind] = completeReadings(counts[kind], sizes[kind]);
        if (suits[kind].count == 0) return;
        pairs += sizes[kind] % 3 == 2 ? 1 : 0;
    }
    if (pairs != 1) return;

    Split honours;
    splitHonours(counts[3], 3, honours);
    splitHonours(counts[4], 4, honours);

    const int winning = winlist.back();
    const int winningkind = tileKind(winning), winningnumber = tileFace(winning);
    for (const SuitReading& a : suits[0].all()) {
        for (const SuitReading& b : suits[1].all()) {
            for (const SuitReading& c : suits[2].all()) {
                // Built in place at the end of the list; on a discard it stands for the first
                // group that can have taken the winning tile, and the others get copies.
                const size_t at = readings.size();
                WinReading& reading = readings.emplace_back();
                reading.splisten = kOrdinaryHand;
                std::copy(honours.rows.begin(),
                          honours.rows.begin() + static_cast<long>(honours.size),
                          reading.rows.begin());
                reading.rowcount = honours.size;
                appendSuitRows(a, 0, reading);
                appendSuitRows(b, 1, reading);
                appendSuitRows(c, 2, reading);
                if (drawthrow == 1) continue;
                // The winning discard went into one group that holds its face: each such group,
                // the first first, makes a reading; equal groups make the same one.
                std::array<WinRow, kMaxGroups> tried;  // as built, all concealed
                size_t first = 0, triedcount = 0;
                for (size_t g = 0; g < readings[at].rowcount; ++g) {
                    if (!holdsFace(readings[at].rows[g], winningkind, winningnumber)) continue;
                    const WinRow row = readings[at].rows[g];
                    const auto triedend = tried.begin() + static_cast<long>(triedcount);
                    if (std::find(tried.begin(), triedend, row) != triedend) continue;
                    if (triedcount == 0) {
                        first = g;
                    } else {
                        readings.push_back(readings[at]);
                        readings.back().rows[first][2] = 1;
                    }
                    tried[triedcount++] = row;
                    readings.back().rows[g][2] = 0;
                }
                if (triedcount == 0) readings.pop_back();
            }
        }
    }
}

std::vector<WinReading> winReadings(const std::vector<int>& winlist, int drawthrow, RuleSet rules) {
    std::vector<WinReading> readings;
    winReadings(winlist, drawthrow, rules, readings);
    return readings;
}

bool waitsFor(const std::vector<int>& listenlist, Tile tile) {
    return std::find(listenlist.begin(), listenlist.end(), faceOf(tile).index()) !=
           listenlist.end();
}

}  // namespace hk
