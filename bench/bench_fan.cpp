#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "bench_hands.hpp"
#include "table/rules/fan_best.hpp"
#include "table/rules/fan_count.hpp"
#include "table/rules/fan_settle.hpp"

namespace hk {
namespace {

// A claimed chow, then concealed chows, a pong won on the discard and a pair: a hand that walks
// most of the group rules of all three tables.
struct ScoringScene {
    std::array<player, 4> seats{player(Seat(1)), player(Seat(2)), player(Seat(3)), player(Seat(4))};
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
        context.wind = Wind(1);
        context.boss = Seat(3);
        context.activeplayer = Seat(2);
        context.loseplayer = Seat(4);
        context.activecard = Tile(97);
        context.rules = RuleSet(5);
        for (int s = 0; s < 4; ++s) context.seats[s] = &seats[s];
    }
};

void BM_CountAndSettleOneWin(benchmark::State& state) {
    const ScoringScene scene;
    for (auto _ : state) {
        const FanCount count = countFan(scene.seats[1], 0, scene.context);
        const Settlement paid = settleFan(count.fan, 5, scene.context.rules, 0, Seat(2), Seat(4));
        benchmark::DoNotOptimize(count);
        benchmark::DoNotOptimize(paid);
    }
}
BENCHMARK(BM_CountAndSettleOneWin);

void BM_PrecountOneWin(benchmark::State& state) {
    ScoringScene scene;
    scene.context.rules = RuleSet(4);
    for (auto _ : state) benchmark::DoNotOptimize(precountfan(scene.seats[1], 0, scene.context));
}
BENCHMARK(BM_PrecountOneWin);

// The whole scoring of a win as the table does it, from the winning hand to the payments: the
// hand read the way it counts most (every reading counted, the one kept counted once), the count
// with its overlap rules, and the settlement. Random complete concealed hands (winning tile last)
// at the Hong Kong (1) and Guangdong (5) rule sets, won on a discard (0) or self-drawn (1).
void BM_ScoreWinningHand(benchmark::State& state) {
    const int hkorgd = static_cast<int>(state.range(0));
    const int selfdraw = static_cast<int>(state.range(1));
    std::array<player, 4> seats{player(Seat(1)), player(Seat(2)), player(Seat(3)), player(Seat(4))};
    seats[0].throwlist = {0, 40, 100, 120};
    seats[3].throwlist = {24, 26, 60, 130};
    std::vector<player> winners;
    Random random(19);
    for (int k = 0; k < 1024; ++k) {
        player winner{Seat(2)};
        winner.poswind = 2;
        winner.handlist = benchhands::completeHand(random);
        winner.listenind = 3;
        winners.push_back(std::move(winner));
    }
    FanContext context;
    context.wind = Wind(1);
    context.boss = Seat(3);
    context.activeplayer = Seat(2);
    context.loseplayer = selfdraw == 1 ? kNoSeat : Seat(4);
    context.rules = RuleSet(hkorgd);
    for (int s = 0; s < 4; ++s) context.seats[s] = &seats[s];
    size_t k = 0;
    for (auto _ : state) {
        player& winner = winners[k];
        context.activecard = Tile(winner.handlist.back());
        const FanCount count = *scoreBestWin(winner, winner.handlist, selfdraw, context);
        const Settlement paid =
            settleFan(count.fan, 0, context.rules, selfdraw, Seat(2), context.loseplayer);
        benchmark::DoNotOptimize(count);
        benchmark::DoNotOptimize(paid);
        k = (k + 1) % winners.size();
    }
}
BENCHMARK(BM_ScoreWinningHand)->Args({1, 0})->Args({1, 1})->Args({5, 0})->Args({5, 1});

}  // namespace
}  // namespace hk
