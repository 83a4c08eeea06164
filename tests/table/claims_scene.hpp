#pragma once

// The table scene with the human dealing and hands laid out so that only the tiles a test names
// can be claimed: every seat fills its hand with lone tiles of the second and third suits, the
// dragons 33 and 34 and the North wind, which nobody throws. The tests throw dots, the South and
// West winds and the red dragon. A seat declared ready throws each tile it draws, which lets a
// test choose a computer's discard through the wall.

#include <string>
#include <vector>

#include "table_scene.hpp"

namespace hk {

class ClaimsTable : public TableScene {
  protected:
    static constexpr int kSouth = 29, kWest = 30, kRed = 32;

    // The first hand of a table in `mode`, dealt by the human, with its wall broken and nothing
    // dealt yet.
    void openDealtByHuman(int mode) {
        for (uint64_t seed = 1; seed < 100; ++seed) {
            open(seed, [mode](Allgamedatanodestory& p) { p.gamemodei = mode; });
            toWallBreak();
            if (table->turn.boss == 1) return;
        }
        FAIL() << "no seed lets the human deal";
    }

    // Seat p's 13 tiles: the named ones, then lone filler tiles (each seat its own copy).
    static std::vector<int> hand(int p, const std::vector<int>& named) {
        static constexpr int kFillerFaces[] = {10, 12, 14, 16, 18, 19, 21, 23, 25, 27, 33, 34, 31};
        std::vector<int> tiles = named;
        for (int face : kFillerFaces) {
            if (tiles.size() == 13) break;
            tiles.push_back(tileOf(face, p - 1));
        }
        return tiles;
    }

    // Lays the hands (seats not named get fillers only) and the draws and replacements.
    void deal(const std::array<std::vector<int>, 4>& named, std::vector<int> draws,
              std::vector<int> replacements = {}) {
        CraftedWall w;
        for (int p = 1; p <= 4; ++p) w.hands[p] = hand(p, named[p - 1]);
        w.draws = std::move(draws);
        w.replacements = std::move(replacements);
        layWall(w);
    }

    // The human throws `tile` when it is his turn to discard.
    void humanThrows(int tile) {
        ASSERT_TRUE(until([this] { return table->turn.player1turn == 1; }));
        ASSERT_TRUE(runtime->tap(&piece(tile)));
    }

    bool clipPlayed(int p, int column) const {
        for (const auto& played : runtime->audio().played())
            if (played.clip == table->ui.soundall4[p - 1][column]) return true;
        return false;
    }
    bool bubbleUp(const std::string& name) const { return find(name).position().y == 10; }

    // Where tile k of seat p's meld m lies.
    Vec3 meldPlace(int p, int m, int k) const {
        static constexpr Vec3 kStep[5] = {{}, {-4, 0, 0}, {0, 0, -4}, {4, 0, 0}, {0, 0, 4}};
        return seat(p).openlistp[m] + kStep[p] * static_cast<float>(k);
    }

    static constexpr Vec3 kOnTop{0, 3, 0};
};

}  // namespace hk
