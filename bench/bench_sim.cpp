// Whole hands of the table on the virtual clock, seat 1 played by the sim's autopilot: the
// speed of `hkmj sim`.

#include <benchmark/benchmark.h>

#include <memory>

#include "sim/table_sim.hpp"

namespace {

void BM_SimWholeHand(benchmark::State& state) {
    const int mode = static_cast<int>(state.range(0));
    uint64_t seed = 1;
    auto sim = std::make_unique<hk::sim::TableSim>(mode, seed);
    for (auto _ : state) {
        std::optional<hk::sim::HandRecord> hand = sim->playHand();
        if (!hand) {
            // A run that went bankrupt starts a fresh table; that set-up is not a hand.
            state.PauseTiming();
            if (sim->stopped() == hk::sim::SimStop::stalled) {
                state.SkipWithError("the table stalled");
                break;
            }
            sim = std::make_unique<hk::sim::TableSim>(mode, ++seed);
            state.ResumeTiming();
            continue;
        }
        benchmark::DoNotOptimize(hand);
    }
    state.counters["hands_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SimWholeHand)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);

}  // namespace
