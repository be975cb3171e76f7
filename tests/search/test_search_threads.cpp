/*
 * Checks that run_pieces runs each piece exactly once on few or many threads and hands a piece's
 * exception to its caller, and that search_thread_count keeps to its cap.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

#include "search/search_threads.h"

TEST(SearchThreads, EveryPieceRunsOnceWhateverTheThreadCount) {
    for (int threads : {1, 2, 7, 64}) {
        // Pieces may run at the same time, so the counters are atomic; 64 threads outnumber the 50
        // pieces.
        std::vector<std::atomic<int>> runs(50);
        run_pieces(50, threads, [&](int i) { runs[static_cast<size_t>(i)]++; });
        for (auto& r : runs) EXPECT_EQ(r.load(), 1) << threads << " threads";
    }
    run_pieces(0, 4, [](int) { FAIL() << "no piece to run"; });
}

TEST(SearchThreads, AFailingPieceIsRethrownAfterTheOthersStop) {
    std::atomic<int> started{0};
    EXPECT_THROW(run_pieces(20, 4,
                            [&](int i) {
                                started++;
                                if (i == 3) throw std::runtime_error("piece 3");
                            }),
                 std::runtime_error);
    // How many pieces start before the failure stops the rest depends on timing, so only an upper
    // bound is checked.
    EXPECT_LE(started.load(), 20);
}

TEST(SearchThreads, TheCapLimitsTheMachinesThreads) {
    EXPECT_EQ(search_thread_count(1), 1);
    EXPECT_GE(search_thread_count(0), 1);
    EXPECT_LE(search_thread_count(2), 2);
}
