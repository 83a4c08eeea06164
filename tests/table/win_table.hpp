#pragma once

// Crafted hands at the real table: the dealer chosen by the seed, computer seats that throw
// exactly the tiles they draw, and readers for the result panel.

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "table_scene.hpp"

namespace hk {

class WinTable : public TableScene {
  protected:
    // Opens a table of `mode` whose first dealer is `dealer`, stopped at the wall break.
    void openWithDealer(int dealer, int mode = 1, const Prepare& prepare = {}) {
        for (uint64_t seed = 1; seed < 200; ++seed) {
            open(seed, [&](Allgamedatanodestory& p) {
                p.gamemodei = mode;
                if (prepare) prepare(p);
            });
            toWallBreak();
            if (table->turn.boss == dealer) return;
        }
        FAIL() << "no seed makes seat " << dealer << " the dealer";
    }

    // The computer seats throw each tile they draw and never claim nor win: declared ready,
    // waiting on nothing (or on `waits` for one seat that should win).
    void quiet(int seatno, std::vector<int> waits = {}) {
        seat(seatno).listenind = 3;
        seat(seatno).listenlist = std::move(waits);
    }
    void quietComputers() {
        for (int s = 2; s <= 4; ++s) quiet(s);
    }

    // Position in CraftedWall::draws of seat s's k-th front draw (k from 0), without claims.
    int drawOf(int s, int k) const { return (s - table->turn.boss + 4) % 4 + 4 * k; }
    static void putDraw(CraftedWall& w, int at, int tile) {
        if (static_cast<int>(w.draws.size()) <= at) w.draws.resize(at + 1, -1);
        w.draws[at] = tile;
    }

    // Runs until the human is asked to act: a tap in his turn, or a button.
    void toHumanPrompt() {
        ASSERT_TRUE(until([this] {
            return table->turn.player1turn == 1 || shown("Canvas/Eat") || shown("Canvas/Listen") ||
                   shown("Canvas/Winpan");
        }));
        settle();
    }
    void tapTile(int tile) {
        settle();
        ASSERT_EQ(table->turn.player1turn, 1);
        ASSERT_TRUE(runtime->tap(&piece(tile)));
    }
    void toResult() {
        ASSERT_TRUE(until([this] { return shown("Canvas/Winpan"); }));
    }

    // The result panel's texts of seat s: k 1 money before, 2 change, 3 money after, 4 the win.
    std::string line(int s, int k) const {
        const SceneObject* o = runtime->scene().find("Canvas/Winpan/Detail/Seat" +
                                                     std::to_string(s) + "v" + std::to_string(k));
        return o && o->label() ? o->label()->text : "<none>";
    }
    int64_t change(int s) const { return std::stoll(line(s, 2)); }
    int64_t changesSum() const {
        int64_t sum = 0;
        for (int s = 1; s <= 4; ++s) sum += change(s);
        return sum;
    }

    // Log lines written from now on.
    void markLog() { logMark = runtime->device().logLines().size(); }
    std::vector<std::string> logSinceMark() const {
        const auto& all = runtime->device().logLines();
        return {all.begin() + static_cast<long>(logMark), all.end()};
    }
    bool logged(const std::string& line) const {
        const auto lines = logSinceMark();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    size_t logMark = 0;
};

// Tiles of the faces given as face indexes, copy 0 each.
inline std::vector<int> faces(std::initializer_list<int> faceIndexes, int copy = 0) {
    std::vector<int> out;
    for (int f : faceIndexes) out.push_back(tileOf(f, copy));
    return out;
}

// Face indexes: dots 1..9, bamboo 10..18, characters 19..27, winds 28..31, dragons 32..34.
constexpr int kEast = 28, kSouth = 29, kWest = 30, kNorth = 31;
constexpr int kRed = 32, kGreen = 33, kWhite = 34;

// Dots 1 to 9, a pair of 1 bamboo and 5-6 bamboo: ready on 4 or 7 bamboo once a stray tile goes.
inline std::vector<int> chainHand() {
    std::vector<int> h = faces({1, 2, 3, 4, 5, 6, 7, 8, 9});
    for (int t : {tileOf(10, 0), tileOf(10, 1), tileOf(14), tileOf(15)}) h.push_back(t);
    return h;
}

}  // namespace hk
