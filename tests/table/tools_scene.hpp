#pragma once

// Items at the table through the real scene: carried items, the item panel's controls, and a
// quiet hand dealt by the human in which nobody can claim, so that the wall can be cut short and
// run out after a few draws.

#include <algorithm>
#include <string>
#include <vector>

#include "table/rules/tiles.hpp"
#include "table_scene.hpp"

namespace hk {

inline const std::string kToolPanel = "Canvas/Pan1/Toolpanel/";

class ToolsTable : public TableScene {
  protected:
    using Carried = std::array<int, 6>;  // count of each item, row 0 = item 1

    void openCarrying(const Carried& carried, uint64_t seed = 7) {
        open(seed, [carried](Allgamedatanodestory& d) {
            for (int i = 0; i < 6; ++i) d.alltools[i][2] = carried[i];
        });
    }

    std::string text(const std::string& path) const { return find(path).label()->text; }

    // From the find-the-dealer button to the broken wall, before any tile is dealt.
    void diceToWallBreak() {
        ASSERT_TRUE(press("Canvas/Owner"));
        ASSERT_TRUE(until([this] { return table->turn.boss != 0; }));
        if (table->turn.boss == 1) {
            ASSERT_TRUE(until([this] { return shown("Canvas/Ownerthrow"); }));
            ASSERT_TRUE(press("Canvas/Ownerthrow"));
        }
        ASSERT_TRUE(until([this] { return table->turn.gamestate == TablePhase::playing; }));
    }

    // Declines every claim or win offered until the human may discard.
    void toHumanTurn() {
        for (int prompts = 0; prompts < 60; ++prompts) {
            settle();
            if (table->turn.player1turn == 1) return;
            ASSERT_TRUE(press("Canvas/Pass")) << "the table waits for something else";
        }
        FAIL() << "the human's turn never came";
    }

    // Throws each tile the human draws and declines every offer, until the table stops for
    // something else: the item panel or the result panel.
    void playOn() {
        for (int steps = 0; steps < 400; ++steps) {
            settle();
            if (table->turn.player1turn == 1) {
                ASSERT_TRUE(runtime->tap(&piece(human().handlist.back())));
            } else if (!press("Canvas/Pass")) {
                return;
            }
        }
        FAIL() << "the hand never stopped";
    }

    // Seats 2 to 4 hold single tiles at least three apart, so nobody can pong, chow or be ready;
    // the human waits on the middle dragon with 1-9 of dots, 1-3 of bamboo and one such dragon.
    // The draws are the other two dragons, one to a seat.
    static CraftedWall quietWall() {
        CraftedWall w;
        for (int f = 1; f <= 12; ++f) w.hands[1].push_back(tileOf(f));
        w.hands[1].push_back(tileOf(33));
        for (int p = 2; p <= 4; ++p) {
            const int first = p - 1;  // 1, 2, 3
            for (int f = first; f <= 18; f += 3) w.hands[p].push_back(tileOf(f, 1));
            for (int f = first + 18; f <= 27; f += 3) w.hands[p].push_back(tileOf(f, 0));
            for (int f = 28; f <= 31; ++f) w.hands[p].push_back(tileOf(f, p - 2));
        }
        w.draws = {tileOf(32, 0), tileOf(34, 0), tileOf(34, 1), tileOf(32, 1)};
        return w;
    }

    // Tables are opened until the dice make the human the dealer; the quiet hand is dealt and
    // the human has drawn his fourteenth tile.
    void humanDealsQuietHand(const Carried& carried) {
        for (uint64_t seed = 1; seed < 80; ++seed) {
            openCarrying(carried, seed);
            ASSERT_TRUE(press("Canvas/Start"));
            if (shown("Canvas/Pan1/Pass")) {
                ASSERT_TRUE(press("Canvas/Pan1/Pass"));
            }
            ASSERT_TRUE(press("Canvas/Owner"));
            ASSERT_TRUE(until([this] { return table->turn.boss != 0; }));
            if (table->turn.boss != 1) continue;
            ASSERT_TRUE(until([this] { return shown("Canvas/Ownerthrow"); }));
            ASSERT_TRUE(press("Canvas/Ownerthrow"));
            ASSERT_TRUE(until([this] { return table->turn.gamestate == TablePhase::playing; }));
            layWall(quietWall());
            ASSERT_NO_FATAL_FAILURE(toHumanTurn());
            ASSERT_EQ(human().handlist.size(), 14u);
            return;
        }
        FAIL() << "the human never dealt";
    }

    // As if the hand had been played that far: the wall keeps only `keep` (tiles still in it, in
    // drawing order); its other tiles lie in the discard rows, its flowers with seats 2 to 4.
    void cutWallTo(const std::vector<int>& keep) {
        std::vector<int> rest;
        for (int tile : table->wall.backlist)
            if (std::find(keep.begin(), keep.end(), tile) == keep.end()) rest.push_back(tile);
        ASSERT_EQ(rest.size() + keep.size(), table->wall.backlist.size())
            << "kept tiles in the wall";
        table->wall.backlist = keep;
        int thrown = 0, flowers = 0;
        for (int tile : rest) {
            const bool flower = isFlower(tile);
            player& s = seat(flower ? 2 + flowers++ % 3 : 1 + thrown++ % 4);
            std::vector<int>& row = flower ? s.flowerlist : s.throwlist;
            row.push_back(tile);
            piece(tile).setPosition(flower ? s.flowerlistp[row.size() - 1]
                                           : s.throwSlot(row.size() - 1));
            piece(tile).setRotation(s.openupangle);
        }
    }

    // The non-negative entries of every discard row.
    std::vector<int> discardsInRows() const {
        std::vector<int> out;
        for (int p = 1; p <= 4; ++p)
            for (int tile : seat(p).throwlist)
                if (tile >= 0) out.push_back(tile);
        std::sort(out.begin(), out.end());
        return out;
    }
};

}  // namespace hk
