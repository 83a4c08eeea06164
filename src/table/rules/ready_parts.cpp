#include "table/rules/ready_parts.hpp"

#include <algorithm>

#include "table/rules/pattern_tables.hpp"

namespace hk {

namespace {

// Face index of face number 0 of each kind.
constexpr int kFaceBase[5] = {1, 10, 19, 28, 32};

// The rows of one entry of the ready-pattern table as a prefix tree: rows that start with the
// same groups share the nodes of that start.
struct RowTree {
    struct Node {
        std::array<int16_t, 6> child{-1, -1, -1, -1, -1, -1};  // by group code
        int16_t row = kNone;                                   // set at the end of a row
    };
    std::vector<Node> nodes{Node{}};  // node 0 is the root
};

std::vector<RowTree> buildTrees() {
    std::vector<RowTree> trees;
    for (const PatternGrid& grid : precompleteTable()) {
        RowTree tree;
        for (size_t r = 0; r < grid.size(); ++r) {
            size_t node = 0;
            for (int code : grid[r]) {
                if (tree.nodes[node].child[code] < 0) {
                    tree.nodes[node].child[code] = static_cast<int16_t>(tree.nodes.size());
                    tree.nodes.emplace_back();
                }
                node = static_cast<size_t>(tree.nodes[node].child[code]);
            }
            tree.nodes[node].row = static_cast<int16_t>(r);
        }
        trees.push_back(std::move(tree));
    }
    return trees;
}

const std::vector<RowTree>& rowTrees() {
    static const std::vector<RowTree> trees = buildTrees();
    return trees;
}

// The state of reading a part by the start of a row. Faces are face numbers here.
struct Walk {
    FaceCounts counts{};
    int low = 0;  // lowest face number still held; 9 when the part is used up
    int firstpair = kNone, secondpair = kNone, single = kNone;
    int closedwait = kNone, lowerwait = kNone, upperwait = kNone;

    void take(int face) { --counts[face]; }
    void settle() {
        while (low < 9 && counts[low] == 0) ++low;
    }
};

// Reads one group from the front of the part; false when it is not there.
bool readGroup(Walk& w, int code, bool honours) {
    if (code == kReadNothing) return true;
    if (w.low > 8) return false;
    const int x = w.low;
    switch (code) {
        case kReadSingle:
            w.single = x;
            w.take(x);
            break;
        case kReadPartialRun:
            if (honours) return false;
            if (x + 1 <= 8 && w.counts[x + 1] > 0) {
                w.take(x);
                w.take(x + 1);
                if (x == 0) {
                    w.lowerwait = x + 2;  // 1-2 waits on 3 only
                } else if (x <= 6) {
                    w.lowerwait = x - 1;
                    w.upperwait = x + 2;
                } else {
                    w.lowerwait = x - 1;  // 8-9 waits on 7 only
                }
            } else if (x + 2 <= 8 && w.counts[x + 2] > 0) {
                w.take(x);
                w.take(x + 2);
                w.closedwait = x + 1;
            } else {
                return false;
            }
            break;
        case kReadPair:
            if (w.counts[x] < 2) return false;
            w.take(x);
            w.take(x);
            (w.firstpair == kNone ? w.firstpair : w.secondpair) = x;
            break;
        case kReadChow:
            if (honours || x > 6 || w.counts[x + 1] == 0 || w.counts[x + 2] == 0) return false;
            w.take(x);
            w.take(x + 1);
            w.take(x + 2);
            break;
        case kReadPong:
            if (w.counts[x] < 3) return false;
            w.take(x);
            w.take(x);
            w.take(x);
            break;
        default:
            return false;
    }
    w.settle();
    return true;
}

// One row that fits: its place in the entry and what it reads.
struct Fit {
    int row;
    int type, pairweight, waitflag;
    int face1, face2;
};

// The result of a fully read row, or false when the groups read make no ready part. Honour
// parts never set the run waits, so the same list serves them.
bool classify(const Walk& w, Fit& fit) {
    const bool pair = w.firstpair != kNone, closed = w.closedwait != kNone,
               open = w.lowerwait != kNone;
    auto set = [&fit](int type, int weight, int flag, int face1, int face2) {
        fit.type = type;
        fit.pairweight = weight;
        fit.waitflag = flag;
        fit.face1 = face1;
        fit.face2 = face2;
        return true;
    };
    if (!pair && w.single == kNone && !closed && !open) return set(0, 0, 0, kNone, kNone);
    if (pair && !open && !closed && w.secondpair == kNone) return set(1, 1, 0, w.firstpair, kNone);
    if (!pair && closed) return set(2, 2, 1, w.closedwait, kNone);
    if (!pair && open) return set(2, 2, 1, w.lowerwait, w.upperwait);
    if (w.secondpair != kNone) return set(3, 3, 1, w.firstpair, w.secondpair);
    if (w.single != kNone) return set(4, 3, 1, w.single, kNone);
    if (pair && closed) return set(5, 3, 1, w.closedwait, kNone);
    if (pair && open) return set(5, 3, 1, w.lowerwait, w.upperwait);
    return false;
}

// Left uninitialised on purpose: only the first `size` entries are ever read.
struct Fits {
    std::array<Fit, 320> list;  // the largest entry has 320 rows
    int size = 0;
};

void walkTree(const RowTree& tree, int node, const Walk& w, bool honours, Fits& fits) {
    const RowTree::Node& here = tree.nodes[node];
    if (here.row != kNone) {
        Fit fit{};
        fit.row = here.row;
        if (classify(w, fit)) fits.list[fits.size++] = fit;
        return;
    }
    for (int code = 0; code < 6; ++code) {
        if (here.child[code] < 0) continue;
        Walk next = w;
        if (readGroup(next, code, honours)) walkTree(tree, here.child[code], next, honours, fits);
    }
}

}  // namespace

void PartReading::addFace(int number) {
    const int count = facecount();
    for (int i = 0; i < count; ++i)
        if (face(i) == number) return;
    bits_ |= static_cast<uint64_t>(number) << (4 * count);
    bits_ += uint64_t{1} << kCountShift;
}

std::vector<int> PartReading::asList(int kind) const {
    if (!fits()) return {-1};
    std::vector<int> list{type(), pairweight(), waitflag()};
    for (int i = 0; i < facecount(); ++i) list.push_back(kFaceBase[kind] + face(i));
    return list;
}

PartReading walkPart(const FaceCounts& counts, int kind) {
    int n = 0;
    for (uint8_t c : counts) n += c;
    const auto& trees = rowTrees();
    if (kind < 0 || kind > 4 || n >= static_cast<int>(trees.size())) return {};

    Walk start;
    start.counts = counts;
    start.settle();
    Fits fits;
    walkTree(trees[n], 0, start, kind >= 3, fits);
    if (fits.size == 0) return {};

    // The first row in table order fixes the type; later rows only add their faces.
    std::sort(fits.list.begin(), fits.list.begin() + fits.size,
              [](const Fit& a, const Fit& b) { return a.row < b.row; });
    const Fit& first = fits.list[0];
    PartReading reading(first.type, first.pairweight, first.waitflag);
    for (int i = 0; i < fits.size; ++i) {
        for (int face : {fits.list[i].face1, fits.list[i].face2}) {
            if (face != kNone) reading.addFace(face);
        }
    }
    return reading;
}

PartReading readPart(const FaceCounts& counts, int kind) {
    using Cache = CountsCache<PartReading, 14>;
    if (kind < 0 || kind > 4) return {};
    const uint64_t key = Cache::keyOf(counts, kind >= 3);
    if (key == 0) return walkPart(counts, kind);
    thread_local Cache cache;
    if (const PartReading* hit = cache.find(key)) return *hit;
    const PartReading reading = walkPart(counts, kind);
    cache.store(key, reading);
    return reading;
}

}  // namespace hk
