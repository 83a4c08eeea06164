#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "table/rules/face_counts.hpp"

namespace hk {

// No face, row or position, in the part readings and the analysis that combines them.
constexpr int kNone = -1;

// What one part (the tiles of one kind) of a candidate hand gives towards a ready hand, packed in
// one word, since the analysis reads, caches and copies parts by the dozen per hand: bits 0..35
// the faces (the waiting faces or the pair face, in order) as face numbers 0..8 of the part's
// kind, four bits each; bits 36..39 their count; 40..42 the type plus one (0 when the part cannot
// belong to a ready hand); 43..44 the pair weight; 45 the wait flag.
class PartReading {
  public:
    // A part that cannot belong to a ready hand.
    constexpr PartReading() = default;
    constexpr PartReading(int type, int pairweight, int waitflag)
        : bits_(static_cast<uint64_t>(type + 1) << kTypeShift |
                static_cast<uint64_t>(pairweight) << kWeightShift |
                static_cast<uint64_t>(waitflag) << kFlagShift) {}

    constexpr bool fits() const { return (bits_ >> kTypeShift & 7u) != 0; }
    constexpr int type() const { return static_cast<int>(bits_ >> kTypeShift & 7u) - 1; }
    constexpr int pairweight() const { return static_cast<int>(bits_ >> kWeightShift & 3u); }
    constexpr int waitflag() const { return static_cast<int>(bits_ >> kFlagShift & 1u); }
    constexpr int facecount() const { return static_cast<int>(bits_ >> kCountShift & 15u); }
    // Face number `i` (0..8 within the part's kind).
    constexpr int face(int i) const { return static_cast<int>(bits_ >> (4 * i) & 15u); }

    // Appends face number `number` unless the part lists it already.
    void addFace(int number);
    // The part result as a list: (-1), or type, pair weight, wait flag, then the faces as face
    // indexes of kind `kind`.
    std::vector<int> asList(int kind) const;

  private:
    static constexpr int kCountShift = 36, kTypeShift = 40, kWeightShift = 43, kFlagShift = 45;
    uint64_t bits_ = 0;
};

// Reads the part of kind `kind` (0..4) given by its counts against the ready-pattern table. Gives
// the same answer as `partLcheck` on the part's tiles in ascending order, but walks rows that
// start alike only once, so that a 13-tile suit costs a few dozen steps instead of 320 rows.
PartReading walkPart(const FaceCounts& counts, int kind);

// `walkPart` behind a per-thread cache of recent parts, for the ready-hand analysis, which reads
// the same parts over and over.
PartReading readPart(const FaceCounts& counts, int kind);

}  // namespace hk
