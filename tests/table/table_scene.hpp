#pragma once

// The real table scene "1" on the headless platform, driven through taps, button presses and the
// virtual clock; walls can be laid out by hand right after the wall break, or laid so that
// nobody can claim or win.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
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

// Tiles of a face index (1..34), copies 0..3.
constexpr int tileOf(int faceIndex, int copy = 0) { return (faceIndex - 1) * 4 + copy; }

// Where the flowers of a calm hand come (TableScene::layCalmWall): in a seat's deal (index 1..4),
// or at front draws (index into CraftedWall::draws); by default two to each seat, late.
struct CalmFlowers {
    std::array<std::vector<int>, 5> dealt;
    std::vector<std::pair<int, int>> drawn = {{60, 136}, {61, 137}, {62, 138}, {63, 139},
                                              {64, 140}, {65, 141}, {66, 142}, {67, 143}};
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
        ASSERT_TRUE(until([this] { return table->turn.boss != 0; }));
        if (table->turn.boss == 1) {
            ASSERT_TRUE(until([this] { return shown("Canvas/Ownerthrow"); }));
            ASSERT_TRUE(press("Canvas/Ownerthrow"));
        }
        ASSERT_TRUE(until([this] { return table->turn.gamestate == TablePhase::playing; }));
        ASSERT_EQ(table->wall.backlist.size(), 144u);
    }

    // The wall position from which seat p's k-th dealt tile (0..12) comes.
    int dealtFrom(int p, int k) const {
        const int order = (p - table->turn.boss + 4) % 4;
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
        table->wall.backlist = wall;
    }

    // Lays a wall in which nobody can claim, be ready or win while every seat plays by the
    // table's own rules, so that the hand runs turn after turn to the exhaustive draw. Each seat
    // keeps its dealt tiles all hand long: a computer holds 1-2, 4-5 and 7-8 of its own suit
    // (seat 2 dots, 3 bamboo, 4 characters), three pairs of honours and a lone dragon, and draws
    // only tiles of a suit it lacks, which its policy throws at once; the human, who throws what
    // he draws, holds honours and suit tiles three apart. Seat 2 draws characters, seat 3 dots,
    // seat 4 dots and bamboo, the human characters and bamboo: nobody throws a suit the next seat
    // holds, nobody holds two of a thrown face, and the honours never leave the hands. The flowers
    // come where `flowers` says.
    void layCalmWall(const CalmFlowers& flowers = {}) {
        ASSERT_EQ(table->turn.gamestate, TablePhase::playing);
        ASSERT_EQ(table->wall.backlist.size(), 144u) << "the wall is broken and nothing dealt";
        std::vector<int> wall(144, -1);
        // Wall positions each seat takes into its hand, and those it draws to throw, in order.
        std::array<std::vector<int>, 5> keeps, throws;
        size_t placed = 0;
        for (auto [k, flower] : flowers.drawn) wall[52 + k] = flower;
        for (int p = 1; p <= 4; ++p) {
            for (int k = 0; k < 13; ++k) {
                const int at = dealtFrom(p, k);
                if (k < static_cast<int>(flowers.dealt[p].size()))
                    wall[at] = flowers.dealt[p][k];
                else
                    keeps[p].push_back(at);
            }
            placed += flowers.dealt[p].size();
        }
        ASSERT_EQ(placed + flowers.drawn.size(), 8u) << "every flower has its place";

        // The positions left after the deal, taken as the table takes them: front draws from the
        // start, replacements from the end, and no claim ever moves the turn out of order.
        std::vector<int> rest;
        for (int at = 52; at < 144; ++at) rest.push_back(at);
        int backup = 2;
        auto fromEnd = [&] {
            const int size = static_cast<int>(rest.size());
            const int i = size >= backup ? size - backup : size - 1;
            const int at = rest[i];
            rest.erase(rest.begin() + i);
            backup = backup % 2 + 1;
            return at;
        };
        for (int i = 0; i < 4; ++i) {
            const int p = (table->turn.boss - 1 + i) % 4 + 1;
            for (size_t k = 0; k < flowers.dealt[p].size(); ++k) {
                const int at = fromEnd();
                ASSERT_EQ(wall[at], -1) << "a replacement at the deal is a flower";
                keeps[p].push_back(at);
            }
        }
        for (int turn = 0; !rest.empty(); ++turn) {
            int at = rest.front();
            rest.erase(rest.begin());
            while (wall[at] >= 0 && !rest.empty()) at = fromEnd();  // a flower's replacement
            if (wall[at] < 0) throws[(table->turn.boss - 1 + turn) % 4 + 1].push_back(at);
        }

        // Seats 2 and 3 throw one suit each; seat 4 and the human take what is left of the dots
        // and the characters, then share the bamboo.
        std::vector<int> dots = calmThrows(1), bamboo = calmThrows(10), chars = calmThrows(19);
        std::array<std::vector<int>, 5> pool;
        auto take = [&](int p, std::vector<int>& from) {
            while (pool[p].size() < throws[p].size() && !from.empty()) {
                pool[p].push_back(from.front());
                from.erase(from.begin());
            }
        };
        take(2, chars);
        take(3, dots);
        take(4, dots);
        take(1, chars);
        take(4, bamboo);
        take(1, bamboo);
        for (int p = 1; p <= 4; ++p) {
            const std::vector<int> kept = calmHand(p);
            ASSERT_EQ(keeps[p].size(), kept.size());
            ASSERT_EQ(pool[p].size(), throws[p].size()) << "seat " << p;
            for (size_t i = 0; i < kept.size(); ++i) wall[keeps[p][i]] = kept[i];
            for (size_t i = 0; i < pool[p].size(); ++i) wall[throws[p][i]] = pool[p][i];
        }
        ASSERT_EQ(std::count(wall.begin(), wall.end(), -1), 0);

        CraftedWall w;
        for (int p = 1; p <= 4; ++p)
            for (int k = 0; k < 13; ++k) w.hands[p].push_back(wall[dealtFrom(p, k)]);
        w.draws.assign(wall.begin() + 52, wall.end());
        layWall(w);
    }

    // The 13 tiles seat p keeps through a calm hand.
    static std::vector<int> calmHand(int p) {
        static constexpr int kHonours[5][7][2] = {
            {},
            {{31, 2}, {31, 3}, {33, 2}, {33, 3}, {34, 1}, {34, 2}, {34, 3}},
            {{28, 0}, {28, 1}, {29, 0}, {29, 1}, {31, 0}, {31, 1}, {32, 0}},
            {{28, 2}, {28, 3}, {30, 0}, {30, 1}, {33, 0}, {33, 1}, {32, 1}},
            {{29, 2}, {29, 3}, {30, 2}, {30, 3}, {32, 2}, {32, 3}, {34, 0}},
        };
        std::vector<int> tiles;
        if (p == 1) {
            // Bamboo 3, 6, 9 and characters 1, 4, 7: three apart, no chow with anything.
            for (int face : {12, 15, 18, 19, 22, 25}) tiles.push_back(tileOf(face, 1));
        } else {
            const int first = 9 * (p - 2);
            for (int number : {1, 2, 4, 5, 7, 8}) tiles.push_back(tileOf(first + number));
        }
        for (const auto& [face, copy] : kHonours[p]) tiles.push_back(tileOf(face, copy));
        return tiles;
    }

    // The tiles of the suit starting at face index `firstFace` that no seat keeps in a calm
    // hand, ascending.
    static std::vector<int> calmThrows(int firstFace) {
        std::vector<int> kept;
        for (int p = 1; p <= 4; ++p) {
            const std::vector<int> hand = calmHand(p);
            kept.insert(kept.end(), hand.begin(), hand.end());
        }
        std::vector<int> out;
        for (int tile = tileOf(firstFace); tile < tileOf(firstFace + 9); ++tile)
            if (std::find(kept.begin(), kept.end(), tile) == kept.end()) out.push_back(tile);
        return out;
    }

    // What the human does with a kong, pong or chow he is offered.
    enum class Claims { decline, take };

    // Answers what the table offers the human, declining every win and, unless told to take
    // them, every claim, until he may discard or the hand has ended.
    void answerOffers(Claims claims = Claims::decline) {
        static const char* const kClaimButtons[] = {
            "Canvas/Steel", "Canvas/Collide", "Canvas/UP1",   "Canvas/UP2",
            "Canvas/UP3",   "Canvas/DSteel1", "Canvas/ASteel"};
        for (int offers = 0; offers < 100; ++offers) {
            settle();
            if (shown("Canvas/Winpan")) return;
            if (claims == Claims::take &&
                std::any_of(std::begin(kClaimButtons), std::end(kClaimButtons),
                            [this](const char* b) { return press(b); }))
                continue;
            if (table->turn.player1turn == 1) return;
            ASSERT_TRUE(press("Canvas/Pass")) << "the table waits for something else";
        }
        FAIL() << "the offers never end";
    }

    // Plays on as a human who throws each tile he draws, until the hand ends.
    void playToEnd(Claims claims = Claims::decline) {
        for (int turns = 0; turns < 200; ++turns) {
            ASSERT_NO_FATAL_FAILURE(answerOffers(claims));
            if (shown("Canvas/Winpan")) return;
            ASSERT_TRUE(runtime->tap(&piece(human().handlist.back())));
        }
        FAIL() << "the hand never ended";
    }

    // The tiles of every place a tile can be at the table.
    int tilesAccountedFor() const {
        int n = static_cast<int>(table->wall.backlist.size());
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

    player& seat(int p) const { return table->seat(Seat(p)); }
    player& human() const { return seat(1); }
    SceneObject& piece(int tile) const { return *table->wall.allcards[tile]; }
    BoxPosition& box(int tile) const { return *piece(tile).get<BoxPosition>(); }

    std::unique_ptr<Runtime> runtime;
    Allgamedatanodestory* progress = nullptr;
    AllCsrd* table = nullptr;
};

}  // namespace hk
