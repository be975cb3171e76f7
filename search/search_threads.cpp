/*
 * Spreads numbered pieces of work over a short-lived pool of threads. The pool and the calling
 * thread draw piece numbers from one atomic counter until it reaches the count, and the first
 * exception is kept for the caller.
 */
#include "search/search_threads.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "astro/ephemeris.h"

int search_thread_count(int cap) {
    // hardware_concurrency may return 0 when the number is unknown, hence the floor of 1.
    int n = static_cast<int>(std::thread::hardware_concurrency());
    if (n < 1) n = 1;
    if (cap > 0) n = std::min(n, cap);
    return n;
}

void run_pieces(int count, int threads, const std::function<void(int)>& work) {
    if (count <= 0) return;
    threads = std::clamp(threads, 1, count);
    std::atomic<int> next{0};
    std::exception_ptr failure;
    std::mutex failure_lock;
    auto worker = [&] {
        for (int i; (i = next.fetch_add(1)) < count;) {
            try {
                work(i);
            } catch (...) {
                // An exception that leaves a std::thread ends the program, so it is stored here.
                // Pieces already running still finish.
                std::lock_guard<std::mutex> hold(failure_lock);
                if (!failure) failure = std::current_exception();
                next = count;  // start no further pieces
            }
        }
    };
    std::vector<std::thread> pool;
    pool.reserve(static_cast<size_t>(threads - 1));
    for (int t = 1; t < threads; t++)
        pool.emplace_back([&] {
            worker();
            end_thread_ephemeris();  // the library's state of this thread
        });
    worker();
    for (auto& t : pool) t.join();
    if (failure) std::rethrow_exception(failure);
}
