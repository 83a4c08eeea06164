#include <benchmark/benchmark.h>

#include <array>

#include "table/rules/fan_count.hpp"
#include "table/rules/fan_settle.hpp"

namespace hk {
namespace {

// A claimed chow, then concealed chows, a pong won on the discard and a pair: a hand that walks
// most of the group rules of all three tables.
struct ScoringScene {
    std::array<player, 4> seats{player(1), player(2), player(3), player(4)};
    FanContext context;

    ScoringScene() {
        player& winner = seats[1];
        winner.openlist = {{4, 8, 12}};
        winner.winarray = {{{5, 0, 0, 1, 2, 3, 0},
                            {5, 0, 1, 1, 2, 3, 0},
                            {5, 1, 1, 3, 4, 5, 0},
                            {4, 2, 0, 6, 6, 6, 0},
                            {6, 1, 1, 4, 4, 0, 0}}};
        winner.flowerlist = {137};
        winner.poswind = 2;
        winner.listenlist = {25};
        seats[0].throwlist = {0, 40, -1, 100, 120};
        seats[2].openlist = {{108, 109, 110}};
        seats[3].throwlist = {24, 26, 60, 130};
        context.wind = 1;
        context.boss = 3;
        context.activeplayer = 2;
        context.loseplayer = 4;
        context.activecard = 97;
        context.hkorgd = 5;
        for (int s = 0; s < 4; ++s) context.seats[s] = &seats[s];
    }
};

void BM_CountAndSettleOneWin(benchmark::State& state) {
    const ScoringScene scene;
    for (auto _ : state) {
        const FanCount count = countfan(scene.seats[1], 0, scene.context);
        const Settlement paid = settlefan(count.fan, 5, scene.context.hkorgd, 0, 2, 4);
        benchmark::DoNotOptimize(count);
        benchmark::DoNotOptimize(paid);
    }
}
BENCHMARK(BM_CountAndSettleOneWin);

void BM_PrecountOneWin(benchmark::State& state) {
    ScoringScene scene;
    scene.context.hkorgd = 4;
    for (auto _ : state) benchmark::DoNotOptimize(precountfan(scene.seats[1], 0, scene.context));
}
BENCHMARK(BM_PrecountOneWin);

}  // namespace
}  // namespace hk
