// The main-thread dispatcher: actions from any thread run in order in the next frame.
#include "platform/engine/Engine.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

TEST(DispatcherTest, ActionsFromOtherThreadsRunInTheNextFrameInEnqueueOrderPerThread) {
    Engine engine;
    // Written by the actions alone, which run inside Tick on the test's thread, so the vector
    // needs no lock.
    std::vector<std::pair<int, int>> ran;  // (thread, sequence)
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&engine, &ran, t] {
            for (int i = 0; i < 100; ++i) engine.dispatcher().Enqueue([&ran, t, i] { ran.emplace_back(t, i); });
        });
    }
    // Joining first guarantees that all 400 actions are queued before the tick.
    for (auto& thread : threads) thread.join();
    EXPECT_TRUE(ran.empty()) << "nothing runs off the frame loop";

    engine.Tick(0.1f);
    ASSERT_EQ(ran.size(), 400u);
    std::vector<int> nextPerThread(4, 0);
    // Threads may interleave freely, so each thread's sequence is checked against its own counter
    // instead of one overall order.
    for (auto [thread, sequence] : ran) EXPECT_EQ(sequence, nextPerThread[thread]++);
}

TEST(DispatcherTest, ActionEnqueuedWhileRunningWaitsForTheFollowingFrame) {
    Engine engine;
    int runs = 0;
    engine.dispatcher().Enqueue([&] {
        ++runs;
        // Queued while the dispatcher is running its actions; running it in the same pass would
        // make runs 2 after the first tick.
        engine.dispatcher().Enqueue([&] { ++runs; });
    });
    engine.Tick(0.1f);
    EXPECT_EQ(runs, 1);
    engine.Tick(0.1f);
    EXPECT_EQ(runs, 2);
}

}  // namespace
