// The worker pool runs every index once, in any order, and reports the failure a sequential loop
// would meet first, whatever the order in which the runs end.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "worker_pool.hpp"

namespace {

using geokern::for_each_index;

TEST(WorkerPool, RunsEveryIndexOnceAndNestsOnItsWorker) {
    for (std::size_t count : {0u, 1u, 7u, 64u, 10'000u}) {
        std::vector<std::atomic<int>> runs(count);
        std::atomic<int> nested{0};
        for_each_index(count, 8, [&](std::size_t i) {
            ++runs[i];
            // A job inside a job runs on the thread that asked for it.
            if (i % 1000 == 0) for_each_index(100, 1, [&](std::size_t) { ++nested; });
        });
        for (std::size_t i = 0; i < count; ++i) EXPECT_EQ(runs[i].load(), 1) << i;
        EXPECT_EQ(nested.load(), static_cast<int>(100 * ((count + 999) / 1000)));
    }
}

// The later failure ends first (the earlier index is held back), yet the earlier one is reported.
TEST(WorkerPool, ReportsTheLowestFailingIndex) {
    for (auto [first, second] : {std::pair<std::size_t, std::size_t>{130, 9000}, {9000, 9001}, {5, 6}}) {
        try {
            for_each_index(10'000, 16, [&](std::size_t i) {
                if (i == first) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                    throw std::runtime_error("element " + std::to_string(i));
                }
                if (i == second) throw std::runtime_error("element " + std::to_string(i));
            });
            FAIL() << "no failure reported";
        } catch (const std::runtime_error& failure) {
            EXPECT_EQ(std::string(failure.what()), "element " + std::to_string(first));
        }
    }
}

TEST(WorkerPool, ServesJobsFromSeveralThreadsAtOnce) {
    std::vector<std::thread> callers;
    std::vector<long> sums(4, 0);
    for (std::size_t t = 0; t < sums.size(); ++t) {
        callers.emplace_back([&, t] {
            std::vector<long> values(20'000);
            for_each_index(values.size(), 32, [&](std::size_t i) { values[i] = static_cast<long>(i * (t + 1)); });
            for (long value : values) sums[t] += value;
        });
    }
    for (auto& caller : callers) caller.join();
    for (std::size_t t = 0; t < sums.size(); ++t) EXPECT_EQ(sums[t], 199'990'000L * static_cast<long>(t + 1));
}

}  // namespace
