/*
 * Runs batches with several job counts and window sizes and checks that results are reported in
 * index order, that work does not run too far ahead of the reports, and that an exception from an
 * item reaches the caller. The making callback may run on several threads at once and touches
 * atomics; the reporting callback also fills plain vectors, which relies on reports coming one at
 * a time.
 */
#include "work/ordered_batch.hpp"

#include <atomic>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "time_limit.hpp"

namespace quilvane {
namespace {

struct BatchCase {
    std::size_t count;
    int jobs;
    std::size_t window;
};

// GoogleTest finds this by the argument's type and prints it for a failing case; without it the
// case would show as raw bytes.
void PrintTo(const BatchCase& c, std::ostream* os) {
    *os << c.count << " items, " << c.jobs << " jobs, window " << c.window;
}

class OrderedBatch : public ::testing::TestWithParam<BatchCase> {};

// Later items are made quicker than earlier ones, so they finish first and have to wait.
TEST_P(OrderedBatch, ReportsEveryResultInOrderAndHoldsNoMoreThanTheWindow) {
    const BatchCase c = GetParam();
    std::atomic<std::size_t> started{0};
    std::atomic<std::size_t> reported{0};
    std::atomic<std::size_t> mostAhead{0};
    std::vector<std::size_t> order;
    std::vector<std::string> results;
    const fixtures::TimeLimit limit(std::chrono::seconds(10), "the batch");
    RunInOrder(
        c.count, c.jobs, c.window,
        [&](std::size_t i) {
            // Items started but not yet counted as reported, this one included: 9 started and 4
            // reported give 5.
            const std::size_t ahead = ++started - reported.load();
            // A failed exchange loads the current maximum into seen, so the loop ends once another
            // thread has stored one at least as high.
            for (std::size_t seen = mostAhead.load();
                 ahead > seen && !mostAhead.compare_exchange_weak(seen, ahead);) {
            }
            // Volatile keeps the compiler from dropping the loop. With 40 items, item 0 takes
            // 800000 turns and item 39 takes 20000.
            volatile std::size_t spin = 0;
            for (std::size_t k = 0; k < (c.count - i) * 20000; ++k) {
                spin = spin + k;
            }
            return "item " + std::to_string(i);
        },
        [&](std::size_t i, const std::string& result) {
            ++reported;
            order.push_back(i);
            results.push_back(result);
        });
    std::vector<std::size_t> expectedOrder;
    std::vector<std::string> expectedResults;
    for (std::size_t i = 0; i < c.count; ++i) {
        expectedOrder.push_back(i);
        expectedResults.push_back("item " + std::to_string(i));
    }
    EXPECT_EQ(order, expectedOrder);
    EXPECT_EQ(results, expectedResults);
    // One more than the window: the item being handed to report is no longer held but not yet counted.
    const std::size_t jobs = static_cast<std::size_t>(c.jobs < 1 ? 1 : c.jobs);
    // With 8 jobs and a window of 2 the bound is 9.
    EXPECT_LE(mostAhead.load(), std::max(c.window, jobs) + 1);
}

// Covers no items, fewer items than jobs, a job count of 0 and a window smaller than the job
// count.
INSTANTIATE_TEST_SUITE_P(Table, OrderedBatch,
                         ::testing::Values(BatchCase{0, 4, 8}, BatchCase{1, 4, 8}, BatchCase{7, 1, 1},
                                           BatchCase{7, 0, 1}, BatchCase{40, 4, 8}, BatchCase{40, 8, 2},
                                           BatchCase{3, 16, 32}),
                         [](const auto& info) {
                             return std::to_string(info.param.count) + "Items" +
                                    std::to_string(info.param.jobs) + "Jobs" + "Window" +
                                    std::to_string(info.param.window);
                         });

TEST(OrderedBatchFailure, StopsAndRethrowsAfterReportingWhatCameBefore) {
    for (const int jobs : {1, 4}) {
        std::vector<std::size_t> order;
        const fixtures::TimeLimit limit(std::chrono::seconds(10), "the failing batch");
        EXPECT_THROW(RunInOrder(
                         20, jobs, 8,
                         [](std::size_t i) {
                             if (i == 5) {
                                 throw std::runtime_error("item 5 fails");
                             }
                             return i;
                         },
                         [&](std::size_t i, std::size_t) { order.push_back(i); }),
                     std::runtime_error);
        // With four jobs, later items may be finished by the time item 5 fails, yet nothing past 4
        // may be reported.
        EXPECT_EQ(order, (std::vector<std::size_t>{0, 1, 2, 3, 4})) << jobs << " jobs";
    }
}

} // namespace
} // namespace quilvane
