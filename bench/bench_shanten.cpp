#include <benchmark/benchmark.h>

#include <vector>

#include "bench_hands.hpp"
#include "table/rules/hint.hpp"
#include "table/rules/shanten.hpp"

namespace hk {
namespace {

template <typename MakeHand>
std::vector<HandCounts> hands(uint64_t seed, int count, MakeHand make) {
    Random random(seed);
    std::vector<HandCounts> list;
    for (int k = 0; k < count; ++k) list.push_back(countFaces(make(random)));
    return list;
}

const std::vector<HandCounts>& randomHands() {
    static const auto list = hands(7, 4096, benchhands::randomhand);
    return list;
}
const std::vector<HandCounts>& nearReadyHands() {
    static const auto list = hands(11, 4096, benchhands::nearreadyhand);
    return list;
}
// Far more hands than the per-thread suit cache holds at once: the cost with misses.
const std::vector<HandCounts>& manyRandomHands() {
    static const auto list = hands(13, 1 << 20, benchhands::randomhand);
    return list;
}

// Arg: 1 with seven pairs played, 0 without.
ShantenRules rulesOf(const benchmark::State& state) { return {0, state.range(0) == 1}; }

// Tiles from ready after each discard of a 14-tile hand: one call answers every discard.
void runDiscardShanten(benchmark::State& state, const std::vector<HandCounts>& list) {
    const ShantenRules rules = rulesOf(state);
    size_t k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(discardShanten(list[k], rules));
        k = (k + 1) % list.size();
    }
}

void BM_DiscardShantenRandomHand(benchmark::State& state) {
    runDiscardShanten(state, randomHands());
}
BENCHMARK(BM_DiscardShantenRandomHand)->Arg(0)->Arg(1);

void BM_DiscardShantenNearReadyHand(benchmark::State& state) {
    runDiscardShanten(state, nearReadyHands());
}
BENCHMARK(BM_DiscardShantenNearReadyHand)->Arg(0)->Arg(1);

void BM_DiscardShantenManyRandomHands(benchmark::State& state) {
    runDiscardShanten(state, manyRandomHands());
}
BENCHMARK(BM_DiscardShantenManyRandomHands)->Arg(0);

// The full hint: each discard's tiles from ready and its useful tiles against what is unseen
// (here: everything the hand does not hold).
void runHints(benchmark::State& state, const std::vector<HandCounts>& list) {
    const ShantenRules rules = rulesOf(state);
    std::vector<HandCounts> unseen;
    for (const HandCounts& hand : list) unseen.push_back(unseenCounts(hand, {}));
    size_t k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(discardHints(list[k], rules, unseen[k]));
        k = (k + 1) % list.size();
    }
}

void BM_DiscardHintsRandomHand(benchmark::State& state) { runHints(state, randomHands()); }
BENCHMARK(BM_DiscardHintsRandomHand)->Arg(0)->Arg(1);

void BM_DiscardHintsNearReadyHand(benchmark::State& state) { runHints(state, nearReadyHands()); }
BENCHMARK(BM_DiscardHintsNearReadyHand)->Arg(0)->Arg(1);

}  // namespace
}  // namespace hk
