#pragma once

#include <array>
#include <vector>

#include "table/rules/face_counts.hpp"

namespace hk {

// No face, row or position, in the part readings and the analysis that combines them.
constexpr int kNone = -1;

// What one part (the tiles of one kind) of a candidate hand gives towards a ready hand.
struct PartReading {
    int type = -1;  // 0..5; -1 when the part cannot belong to a ready hand
    int pairweight = 0;
    int waitflag = 0;
    int facecount = 0;
    std::array<int, 9> faces{};  // waiting faces (or the pair face) as face indexes, in order

    bool fits() const { return type >= 0; }
    // The part result as a list: (-1), or type, pair weight, wait flag, then the faces.
    std::vector<int> asList() const;
};

// Reads the part of kind `kind` (0..4) given by its counts against the ready-pattern table. Gives
// the same answer as `partLcheck` on the part's tiles in ascending order, but walks rows that
// start alike only once, so that a 13-tile suit costs a few dozen steps instead of 320 rows.
PartReading walkPart(const FaceCounts& counts, int kind);

// `walkPart` behind a per-thread cache of recent parts, for the ready-hand analysis, which reads
// the same parts over and over.
PartReading readPart(const FaceCounts& counts, int kind);

}  // namespace hk
