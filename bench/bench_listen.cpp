#include <benchmark/benchmark.h>

#include <vector>

#include "bench_hands.hpp"
#include "table/rules/listen.hpp"

namespace hk {
namespace {

constexpr int kHands = 4096;

template <typename MakeHand>
std::vector<std::vector<int>> hands(uint64_t seed, MakeHand make) {
    Random random(seed);
    std::vector<std::vector<int>> list;
    for (int k = 0; k < kHands; ++k) list.push_back(make(random));
    return list;
}

void runlisten(benchmark::State& state, const std::vector<std::vector<int>>& list) {
    const int hkorgd = static_cast<int>(state.range(0));
    size_t k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(listen(list[k], hkorgd));
        k = (k + 1) % list.size();
    }
}

// Random 14-tile hands: almost never ready, so the cost of ruling a hand out.
void BM_ListenRandomHand(benchmark::State& state) {
    static const auto list = hands(7, benchhands::randomhand);
    runlisten(state, list);
}
BENCHMARK(BM_ListenRandomHand)->Arg(1)->Arg(5);

// A complete hand with one tile replaced: ready with at least one discard.
void BM_ListenNearReadyHand(benchmark::State& state) {
    static const auto list = hands(11, benchhands::nearreadyhand);
    runlisten(state, list);
}
BENCHMARK(BM_ListenNearReadyHand)->Arg(1)->Arg(5);

// A complete hand as drawn: every discard of the hand is tried with a 13-tile hand left.
void BM_ListenCompleteHand(benchmark::State& state) {
    static const auto list = hands(13, benchhands::completehand);
    runlisten(state, list);
}
BENCHMARK(BM_ListenCompleteHand)->Arg(1)->Arg(5);

}  // namespace
}  // namespace hk
