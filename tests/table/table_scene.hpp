#pragma once

// The real table scene "1" on the headless platform, driven through taps, button presses and the
// virtual clock; walls can be laid out by hand right after the wall break.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime.hpp"
#include "progress/allgamedatanodestory.hpp"
#include "progress/register.hpp"
#include "table/allcsrd.hpp"
#include "table/box_position.hpp"
#include "table/register.hpp"

namespace hk {

// Hand-made deal: the 13 tiles of each seat (index 1..4), the front draws that follow the deal
// in turn order, and the replacement draws in the order they are taken; -1 leaves a place to the
// fill.
struct CraftedWall {
    std::array<std::vector<int>, 5> hands;
    std::vector<int> draws;
    std::vector<int> replacements;
};

// Records each clip with the game time at which it was played.
class TimedAudio : public Audio {
  public:
    void playOneShot(const std::string& clip, float volume) override {
        played_.push_back(Played{clip, volume, clock_ ? clock_->now() : 0});
    }
    const Scheduler* clock_ = nullptr;
};

class TableScene : public testing::Test {
  protected:
    using Prepare = std::function<void(Allgamedatanodestory&)>;

    // Loads the table over a fresh progress object that `prepare` may change first.
    void open(uint64_t seed = 7, const Prepare& prepare = {}) {
        Runtime::Options options;
        options.seed = seed;
        options.sceneDir = std::string(HKMJ_ASSET_DIR) + "/scenes";
        auto audio = std::make_unique<TimedAudio>();
        TimedAudio* timed = audio.get();
        options.audio = std::move(audio);
        runtime = std::make_unique<Runtime>(std::move(options));
        timed->clock_ = &runtime->scheduler();
        registerProgressBehaviours(runtime->registry());
        registerTableBehaviours(runtime->registry());
        runtime->scenes().loadFromText("boot",
                                       R"({"name": "boot", "objects": [{"name": "AllGameData",
                "keepAcrossLoads": true, "behaviours": ["Allgamedatanodestory"]}]})");
        progress = runtime->scene().find("AllGameData")->get<Allgamedatanodestory>();
        progress->gamemodei = 1;
        if (prepare) prepare(*progress);
        runtime->loadScene("1");
        table = runtime->scene().find("AllCard")->get<AllCsrd>();
    }

    SceneObject& find(const std::string& path) const {
        SceneObject* o = runtime->scene().find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    bool shown(const std::string& path) const { return find(path).activeInHierarchy(); }
    bool press(const std::string& path) { return runtime->tap(path); }
    bool until(const std::function<bool()>& pred, double seconds = 30) {
        return runtime->runUntil(pred, seconds);
    }
    double now() const { return runtime->scheduler().now(); }

    // Runs what falls due within a few seconds: the table's own steps up to its next wait for the
    // person.
    void settle() {
        Scheduler& s = runtime->scheduler();
        while (s.pending() > 0 && s.nextDue() <= s.now() + 10)
            s.runNext([this] { runtime->afterEvent(); });
    }

    // Start button and dice up to the moment the first hand's wall is broken, before any tile is
    // dealt.
    void toWallBreak() {
        ASSERT_TRUE(press("Canvas/Start"));
        ASSERT_TRUE(press("Canvas/Owner"));
        ASSERT_TRUE(until([this] { return table->boss != 0; }));
        if (table->boss == 1) {
            ASSERT_TRUE(until([this] { return shown("Canvas/Ownerthrow"); }));
            ASSERT_TRUE(press("Canvas/Ownerthrow"));
        }
        ASSERT_TRUE(until([this] { return table->gamestate == 2; }));
        ASSERT_EQ(table->backlist.size(), 144u);
    }

    // The wall position from which seat p's k-th dealt tile (0..12) comes.
    int dealtFrom(int p, int k) const {
        const int order = (p - table->boss + 4) % 4;
        return k < 12 ? 16 * (k / 4) + 4 * order + k % 4 : 48 + order;
    }

    // Replaces the broken wall with a crafted one; tiles not named fill the middle in ascending
    // order, so flowers not placed come up late in the hand.
    void layWall(const CraftedWall& w) {
        std::vector<int> wall(144, -1);
        std::vector<bool> used(144, false);
        auto put = [&](int at, int tile) {
            if (tile < 0) return;  // left to the fill
            ASSERT_EQ(wall[at], -1) << "wall position " << at;
            ASSERT_FALSE(used[tile]) << "tile " << tile;
            wall[at] = tile;
            used[tile] = true;
        };
        for (int p = 1; p <= 4; ++p) {
            ASSERT_LE(w.hands[p].size(), 13u);
            for (size_t k = 0; k < w.hands[p].size(); ++k)
                put(dealtFrom(p, static_cast<int>(k)), w.hands[p][k]);
        }
        for (size_t i = 0; i < w.draws.size(); ++i) put(52 + static_cast<int>(i), w.draws[i]);
        // Replacements take the upper, then the lower tile of the last stack, and so on.
        for (size_t j = 0; j < w.replacements.size(); ++j)
            put(144 - 2 * static_cast<int>(j / 2 + 1) + static_cast<int>(j % 2), w.replacements[j]);
        int next = 0;
        for (int& slot : wall) {
            if (slot != -1) continue;
            while (used[next]) ++next;
            slot = next;
            used[next] = true;
        }
        table->backlist = wall;
    }

    // Plays on as a person who throws each tile he draws, until the hand ends.
    void playToEnd(const std::function<void()>& eachHumanTurn = {}) {
        for (int turns = 0; turns < 400; ++turns) {
            settle();
            if (shown("Canvas/Winpan")) return;
            ASSERT_EQ(table->player1turn, 1) << "the table waits for something else";
            if (eachHumanTurn) eachHumanTurn();
            ASSERT_TRUE(runtime->tap(&piece(human().handlist.back())));
        }
        FAIL() << "the hand never ended";
    }

    // The tiles of every place a tile can be at the table.
    int tilesAccountedFor() const {
        int n = static_cast<int>(table->backlist.size());
        for (int p = 1; p <= 4; ++p) {
            const player& s = seat(p);
            n += static_cast<int>(s.handlist.size() + s.flowerlist.size());
            for (const auto& meld : s.openlist) n += static_cast<int>(meld.size());
            n += static_cast<int>(std::count_if(s.throwlist.begin(), s.throwlist.end(),
                                                [](int t) { return t >= 0; }));
        }
        return n;
    }

    // Discard clips in the order played: (seat whose voice folder spoke, time).
    std::vector<std::pair<int, double>> discardsHeard() const {
        std::vector<std::pair<int, double>> out;
        for (const auto& p : runtime->audio().played()) {
            const std::string& c = p.clip;  // "Sound/<folder>/<number>"
            const int folder = c[6] - '0';
            const int number = std::stoi(c.substr(8));
            if (number <= 34) out.emplace_back(folder + 1, p.time);
        }
        return out;
    }

    player& seat(int p) const { return *table->Allplayers[p]; }
    player& human() const { return seat(1); }
    SceneObject& piece(int tile) const { return *table->allcards[tile]; }
    BoxPosition& box(int tile) const { return *piece(tile).get<BoxPosition>(); }

    std::unique_ptr<Runtime> runtime;
    Allgamedatanodestory* progress = nullptr;
    AllCsrd* table = nullptr;
};

// Tiles of a face index (1..34), copies 0..3.
constexpr int tileOf(int faceIndex, int copy = 0) { return (faceIndex - 1) * 4 + copy; }

}  // namespace hk
