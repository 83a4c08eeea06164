#include <benchmark/benchmark.h>

#include <vector>

#include "bench_hands.hpp"
#include "table/rules/win_split.hpp"

namespace hk {
namespace {

// Decomposition of complete hands, winning tile last, on a discard (the flag search included).
void BM_AssignWinArray(benchmark::State& state) {
    static const auto list = [] {
        Random random(17);
        std::vector<std::vector<int>> hands;
        for (int k = 0; k < 4096; ++k) hands.push_back(benchhands::completeHand(random));
        return hands;
    }();
    size_t k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(assignwinarray(list[k], 0));
        k = (k + 1) % list.size();
    }
}
BENCHMARK(BM_AssignWinArray);

}  // namespace
}  // namespace hk
