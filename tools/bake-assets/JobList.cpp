// Running the baker's jobs in parallel.
#include "JobList.h"

#include <algorithm>
#include <atomic>
#include <thread>

// Shares the jobs among threads through one atomic index, so each job is claimed once. A failed
// job does not stop the others, and the list is empty afterwards.
bool JobList::RunAll(unsigned threads) {
    std::atomic<size_t> next{0};
    std::atomic<bool> allOk{true};
    auto worker = [&] {
        for (size_t i = next++; i < jobs.size(); i = next++) {
            if (!jobs[i]()) allOk = false;
        }
    };
    // At least one thread, and no more than there are jobs. The caller is one of them, so a count
    // of 4 starts 3.
    const unsigned count = std::clamp(threads, 1u, static_cast<unsigned>(std::max<size_t>(jobs.size(), 1)));
    std::vector<std::thread> pool;
    for (unsigned i = 1; i < count; ++i) pool.emplace_back(worker);
    worker();
    for (auto& thread : pool) thread.join();
    jobs.clear();
    return allOk;
}
