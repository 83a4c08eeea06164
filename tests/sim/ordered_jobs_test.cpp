#include "sim/ordered_jobs.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

namespace hk::sim {
namespace {

// Items that finish in the reverse of their order still come out in order, on any number of
// threads, with no more than `ahead` of them waiting.
TEST(RunInOrder, ResultsComeOutInIndexOrderWhateverOrderTheyFinishIn) {
    for (int jobs : {1, 2, 5, 16}) {
        std::vector<size_t> seen;
        runInOrder<size_t>(
            20, jobs,
            [](size_t i) {
                std::this_thread::sleep_for(std::chrono::microseconds(200 * (20 - i)));
                return i * i;
            },
            [&](size_t& r) { seen.push_back(r); }, 3);
        ASSERT_EQ(seen.size(), 20u) << jobs << " jobs";
        for (size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], i * i) << jobs << " jobs";
    }
}

TEST(RunInOrder, AFailingItemStopsTheRunAndItsErrorComesBack) {
    for (int jobs : {1, 4}) {
        std::vector<int> seen;
        auto run = [&] {
            runInOrder<int>(
                100, jobs,
                [](size_t i) {
                    if (i == 7) throw std::runtime_error("item 7");
                    return int(i);
                },
                [&](int& r) { seen.push_back(r); });
        };
        EXPECT_THROW(run(), std::runtime_error) << jobs << " jobs";
        // Nothing from item 7 on is emitted.
        ASSERT_LE(seen.size(), 7u);
        for (size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], int(i));
    }
}

}  // namespace
}  // namespace hk::sim
