#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/listen_notation.hpp"
#include "table/rules/listen.hpp"
#include "table/rules/pattern_tables.hpp"
#include "table/rules/ready_parts.hpp"

namespace hk {
namespace {

using notation::tiles;

constexpr RowReading kNoFit{-1, -1, -1, -1, -1};

struct RowCase {
    std::string part;
    int listlength, row;
    RowReading expected;
};

TEST(ReadingARow, SuitParts) {
    const std::vector<RowCase> cases = {
        {"12p", 2, 0, {2, 2, 1, 3, -1}},    // edge run 1-2 waits on 3
        {"89p", 2, 0, {2, 2, 1, 7, -1}},    // edge run 8-9 waits on 7
        {"45p", 2, 0, {2, 2, 1, 3, 6}},     // open run: below, then above
        {"45s", 2, 0, {2, 2, 1, 12, 15}},   // faces are face indexes of the part's suit
        {"13m", 2, 0, {2, 2, 1, 20, -1}},   // closed run waits on the middle
        {"19p", 2, 0, kNoFit},              //
        {"55p", 2, 0, kNoFit},              // a pair is no run
        {"55p", 2, 1, {1, 1, 0, 5, -1}},    //
        {"123p", 3, 0, {0, 0, 0, -1, -1}},  // chow
        {"123p", 3, 1, kNoFit},             // not a pong
        {"1123p", 4, 0, kNoFit},            // 11 then 23 is no pair
        {"1123p", 4, 1, {5, 3, 1, 1, 4}},   // pair and open run
        {"1123p", 4, 3, {4, 3, 1, 1, -1}},  // chow 123 then the single 1
        {"1133p", 4, 0, {3, 3, 1, 1, 3}},   // two pairs, either may become the pong
        {"1135p", 4, 1, {5, 3, 1, 4, -1}},  // pair and closed run
        {"1223p", 4, 3, {4, 3, 1, 2, -1}},  // chow skips the repeated 2
        {"1224p", 4, 3, kNoFit},            // no 3 for the chow
        {"12p", 4, 0, kNoFit},              // the row needs more tiles than the part has
        {"12p", 14, 0, kNoFit},             // no such entry
        {"1123p", 4, 7, kNoFit},            // no such row
    };
    for (const RowCase& c : cases) {
        EXPECT_EQ(individualrowcheck(tiles(c.part), c.listlength, c.row), c.expected)
            << c.part << " entry " << c.listlength << " row " << c.row;
    }
}

TEST(ReadingARow, HonourParts) {
    const std::vector<RowCase> cases = {
        {"11z", 2, 0, kNoFit},             // no runs among honours
        {"11z", 2, 1, {1, 1, 0, 28, -1}},  //
        {"1z", 1, 0, {4, 3, 1, 28, -1}},   // a single waits for its pair
        {"1122z", 4, 0, {3, 3, 1, 28, 29}},
        {"1112z", 4, 5, {4, 3, 1, 29, -1}},
        {"555z", 3, 0, kNoFit},  // no chows among honours
        {"555z", 3, 1, {0, 0, 0, -1, -1}},
        {"567z", 3, 0, kNoFit},
    };
    for (const RowCase& c : cases) {
        EXPECT_EQ(wordrowcheck(tiles(c.part), c.listlength, c.row), c.expected)
            << c.part << " entry " << c.listlength << " row " << c.row;
    }
}

TEST(PartResult, FirstFittingRowAndAllFaces) {
    struct Case {
        std::string part;
        std::vector<int> expected;
    };
    const std::vector<Case> cases = {
        {"", {0, 0, 0}},
        {"55p", {1, 1, 0, 5}},
        {"19p", {-1}},
        {"1123p", {5, 3, 1, 1, 4}},
        // The pair reading comes first; the run reading adds its wait 4 after the pair face.
        {"11123p", {1, 1, 0, 1, 4}},
        // Four of a face read as two pairs list the face once.
        {"5555p", {3, 3, 1, 5}},
        // Rows 442, 424, 244 fit in this order.
        {"23456789p", {2, 2, 1, 7, 4, 1}},
        // Row 51445 (111 2 345 678 999) is the first that fits.
        {"1112345678999p", {4, 3, 1, 2, 5, 8, 1, 9, 3, 6, 4, 7}},
        {"1112z", {4, 3, 1, 29}},
        {"555z 66z", {1, 1, 0, 33}},
        {"11112222333344p", {-1}},  // more tiles than any entry
    };
    for (const Case& c : cases) EXPECT_EQ(partLcheck(tiles(c.part)), c.expected) << c.part;
}

// The tile ids of a part given by counts, ascending: copies of each face in turn.
std::vector<int> partfromcounts(const FaceCounts& counts, int kind) {
    const int first = kind < 3 ? kind * 36 : (kind == 3 ? 108 : 124);
    std::vector<int> ids;
    for (int face = 0; face < 9; ++face) {
        for (int copy = 0; copy < counts[face]; ++copy) ids.push_back(first + face * 4 + copy);
    }
    return ids;
}

// Visits every count vector over `faces` faces (0..4 copies each) of at most `maxtiles` tiles.
template <typename Visit>
void everycounts(int faces, int maxtiles, Visit visit) {
    FaceCounts counts{};
    auto recurse = [&](auto& self, int face, int tiles) -> void {
        if (face == faces) {
            visit(counts);
            return;
        }
        for (int c = 0; c <= 4 && tiles + c <= maxtiles; ++c) {
            counts[face] = static_cast<uint8_t>(c);
            self(self, face + 1, tiles + c);
        }
        counts[face] = 0;
    };
    recurse(recurse, 0, 0);
}

// The count-based reader must agree with reading the tiles row by row for every part that can
// occur (and one tile more), walked afresh, from the cache, and from the cache filled by another
// suit; the suits rotate through the three kinds.
TEST(PartResult, CountReaderAgreesWithRowWalkEverywhere) {
    long checked = 0, mismatches = 0;
    auto expectsame = [&](const std::vector<int>& got, const std::vector<int>& want,
                          const FaceCounts& counts, int kind, const char* how) {
        if (got != want && ++mismatches <= 5) {
            ADD_FAILURE() << how << ", kind " << kind << " part "
                          << testing::PrintToString(partfromcounts(counts, kind));
        }
    };
    auto check = [&](const FaceCounts& counts, int kind) {
        ++checked;
        const std::vector<int> byrows = partLcheck(partfromcounts(counts, kind));
        expectsame(walkPart(counts, kind).asList(kind), byrows, counts, kind, "walked");
        expectsame(readPart(counts, kind).asList(kind), byrows, counts, kind, "first read");
        expectsame(readPart(counts, kind).asList(kind), byrows, counts, kind, "read again");
        if (kind < 3) {
            const int other = (kind + 1) % 3;
            std::vector<int> shifted = byrows;
            for (size_t i = 3; i < shifted.size(); ++i) shifted[i] += 9 * (other - kind);
            expectsame(readPart(counts, other).asList(other), shifted, counts, other, "other suit");
        }
    };
    everycounts(9, 14, [&](const FaceCounts& counts) { check(counts, checked % 3); });
    everycounts(4, 14, [&](const FaceCounts& counts) { check(counts, 3); });
    everycounts(3, 14, [&](const FaceCounts& counts) { check(counts, 4); });
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(checked, 405350 + 620 + 125);  // winds: all but the five of 15 or 16 tiles
}

}  // namespace
}  // namespace hk
