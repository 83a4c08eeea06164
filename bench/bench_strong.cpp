#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "platform/device.hpp"
#include "table/rules/strong_policy.hpp"

namespace hk {
namespace {

// Views of a hand in play: seat 2 holding 14 tiles (or 13 for a claim), every seat having
// thrown `thrown` tiles, seat 4 declared ready in every other view.
std::vector<SeatView> views(uint64_t seed, int handSize, int thrown) {
    Random random(seed);
    std::vector<SeatView> list;
    for (int k = 0; k < 1024; ++k) {
        std::vector<int> wall(136);
        for (int id = 0; id < 136; ++id) wall[static_cast<size_t>(id)] = id;
        for (size_t i = 0; i + 1 < wall.size(); ++i)
            std::swap(wall[i], wall[static_cast<size_t>(random.range(static_cast<int>(i), 136))]);
        SeatView view;
        view.seat = 2;
        view.poswind = 4;
        view.hkorgd = k % 2 == 0 ? 1 : 4;
        view.wallLeft = 60;
        size_t at = 0;
        view.hand.assign(wall.begin(), wall.begin() + handSize);
        std::sort(view.hand.begin(), view.hand.end() - 1);
        at += static_cast<size_t>(handSize);
        for (size_t s = 0; s < 4; ++s) {
            view.discards[s].assign(wall.begin() + static_cast<long>(at),
                                    wall.begin() + static_cast<long>(at) + thrown);
            at += static_cast<size_t>(thrown);
        }
        view.declared[3] = k % 2 == 1;
        list.push_back(view);
    }
    return list;
}

// One discard decision of a seat after its draw, mid-hand.
void BM_StrongDiscard(benchmark::State& state) {
    static const auto list = views(3, 14, 6);
    size_t k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(strongDiscard(list[k]));
        k = (k + 1) % list.size();
    }
}
BENCHMARK(BM_StrongDiscard);

// One claim decision on the last discard of the seat before, kongs, pongs and chows weighed.
void BM_StrongClaim(benchmark::State& state) {
    static const auto list = views(5, 13, 6);
    size_t k = 0;
    for (auto _ : state) {
        const SeatView& view = list[k];
        // A discard of a face the hand holds twice when there is one: a claim to weigh.
        int discard = view.discards[0].back();
        for (size_t i = 0; i + 1 < view.hand.size(); ++i)
            if (view.hand[i] / 4 == view.hand[i + 1] / 4) discard = (view.hand[i] / 4) * 4 + 3;
        benchmark::DoNotOptimize(strongClaim(view, Tile(discard), true));
        k = (k + 1) % list.size();
    }
}
BENCHMARK(BM_StrongClaim);

}  // namespace
}  // namespace hk
