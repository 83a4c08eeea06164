#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "bench_hands.hpp"
#include "listen_reference.hpp"
#include "table/rules/listen.hpp"

namespace hk {
namespace {

// Each case is timed for `listen` and for the plain reference on the same hands, at the Hong Kong
// (1) and the Guangdong (5) rule sets; bench/rules_figures.py reports the ratios.

constexpr int kHands = 4096;

template <typename MakeHand>
std::vector<std::vector<int>> hands(uint64_t seed, MakeHand make) {
    Random random(seed);
    std::vector<std::vector<int>> list;
    for (int k = 0; k < kHands; ++k) list.push_back(make(random));
    return list;
}

// Whether `listen` and the reference agree on every hand, waits compared as sets.
bool agree(const std::vector<std::vector<int>>& list, int hkorgd) {
    for (const std::vector<int>& hand : list) {
        std::vector<std::vector<int>> fast = listen(hand, RuleSet(hkorgd)).options.lists();
        for (std::vector<int>& option : fast) std::sort(option.begin() + 1, option.end());
        if (fast != benchreference::listen(hand, hkorgd)) return false;
    }
    return true;
}

template <typename Listen>
void runlisten(benchmark::State& state, const std::vector<std::vector<int>>& list,
               Listen listenby) {
    const int hkorgd = static_cast<int>(state.range(0));
    if (!agree(list, hkorgd)) {
        state.SkipWithError("listen and the reference disagree");
        return;
    }
    size_t k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(listenby(list[k], hkorgd));
        k = (k + 1) % list.size();
    }
}

const auto kListen = [](const std::vector<int>& hand, int hkorgd) {
    return listen(hand, RuleSet(hkorgd));
};
const auto kReference = [](const std::vector<int>& hand, int hkorgd) {
    return benchreference::listen(hand, hkorgd);
};

const std::vector<std::vector<int>>& randomhands() {
    static const auto list = hands(7, benchhands::randomhand);
    return list;
}
const std::vector<std::vector<int>>& nearreadyhands() {
    static const auto list = hands(11, benchhands::nearreadyhand);
    return list;
}
const std::vector<std::vector<int>>& completehands() {
    static const auto list = hands(13, benchhands::completeHand);
    return list;
}

// Random 14-tile hands: almost never ready, so the cost of ruling a hand out.
void BM_ListenRandomHand(benchmark::State& state) { runlisten(state, randomhands(), kListen); }
void BM_ReferenceRandomHand(benchmark::State& state) {
    runlisten(state, randomhands(), kReference);
}
BENCHMARK(BM_ListenRandomHand)->Arg(1)->Arg(5);
BENCHMARK(BM_ReferenceRandomHand)->Arg(1)->Arg(5);

// A complete hand with one tile replaced by another face: ready with at least one discard.
void BM_ListenNearReadyHand(benchmark::State& state) {
    runlisten(state, nearreadyhands(), kListen);
}
void BM_ReferenceNearReadyHand(benchmark::State& state) {
    runlisten(state, nearreadyhands(), kReference);
}
BENCHMARK(BM_ListenNearReadyHand)->Arg(1)->Arg(5);
BENCHMARK(BM_ReferenceNearReadyHand)->Arg(1)->Arg(5);

// A complete hand as drawn: every discard of the hand is tried with a 13-tile hand left.
void BM_ListenCompleteHand(benchmark::State& state) { runlisten(state, completehands(), kListen); }
void BM_ReferenceCompleteHand(benchmark::State& state) {
    runlisten(state, completehands(), kReference);
}
BENCHMARK(BM_ListenCompleteHand)->Arg(1)->Arg(5);
BENCHMARK(BM_ReferenceCompleteHand)->Arg(1)->Arg(5);

}  // namespace
}  // namespace hk
