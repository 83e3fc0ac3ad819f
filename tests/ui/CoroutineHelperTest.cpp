// CoroutineHelper and AllSceneCorutine: when callbacks run (now, end of frame, after a
// delay, queued one after another), stopping, and what disabling the service drops.
#include "platform/engine/CapturingLogSink.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "ui/base/AllSceneCorutine.h"
#include "ui/base/CoroutineHelper.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Frames of a quarter second, which sum exactly in floating point.
constexpr float FRAME = 0.25f;

// Gives every test its own engine, whose clock moves only when the test ticks it. Callbacks made
// by Record note when they ran, so tests compare exact times and use a missing name as proof that
// a callback never ran.
class CoroutineHelperTest : public ::testing::Test {
protected:
    // An empty second scene, so that a test can leave the current one.
    CoroutineHelperTest() { engine.RegisterScene("Next", [] {}); }

    void RunFor(double seconds) {
        // Ticks whole frames up to this moment: 1.0 second is four frames of 0.25. The small
        // tolerance in the loop keeps a rounding error from adding one more frame.
        const double until = Time::time + seconds;
        while (Time::time + 1e-9 < until) engine.Tick(FRAME);
    }
    // The name is copied into the callback, but the fixture is captured by pointer, so the
    // callback must not outlive the test. A second run under the same name overwrites the first
    // time.
    CoroutineHelper::Task Record(const std::string& name) {
        return [this, name] { ranAt[name] = Time::time; };
    }

    Engine engine;
    CapturingLogSink sink;
    std::map<std::string, double> ranAt;
};

TEST_F(CoroutineHelperTest, InstanceIsOneServiceOnAKeptNode) {
    CoroutineHelper* helper = CoroutineHelper::Instance();
    ASSERT_NE(helper, nullptr);
    EXPECT_EQ(CoroutineHelper::Instance(), helper);
    EXPECT_EQ(helper->node()->name, "Coroutine Helper");
    // Living in the kept scene is what lets the service and its waits survive the LoadScene below.
    EXPECT_EQ(helper->node()->scene(), &engine.KeptScene());

    EXPECT_EQ(CoroutineHelper::GetInstance(nullptr), helper);
    EXPECT_EQ(CoroutineHelper::GetInstance(helper), helper);
    EXPECT_EQ(CoroutineHelper::GetInstance(helper->node()), helper);
    // GetInstance only looks the service up: a node without one gives null and does not get one
    // added.
    EXPECT_EQ(CoroutineHelper::GetInstance(Node::Create("Plain")), nullptr);

    bool ran = false;
    // The wait starts before the scene change and ends after it, so it would be lost if loading a
    // scene stopped the service's routines.
    helper->WaitForSeconds(1.0f, [&] { ran = true; });
    engine.LoadScene("Next");
    RunFor(1.0);
    EXPECT_TRUE(ran) << "routines of the service outlive the scene";

    DestroyImmediate(helper->node());
    // Destroying the node must clear the static pointer, or the next Instance() call could hand
    // out a dead service.
    EXPECT_EQ(CoroutineHelper::instance, nullptr);
    EXPECT_NE(CoroutineHelper::Instance(), nullptr) << "a new service is made after the old one went";
}

TEST_F(CoroutineHelperTest, QueuedCallbacksEachWaitTheirDelayAfterThePreviousOne) {
    CoroutineHelper* helper = CoroutineHelper::Instance();
    helper->QueueWaitForSeconds(1.0f, Record("a"));
    // This delay counts from the moment "a" has run, not from this call, so "b" is due at 2.0
    // although both are queued at time 0.
    helper->QueueWaitForSeconds(1.0f, Record("b"));
    EXPECT_TRUE(helper->excutingQueue);

    RunFor(1.5);
    EXPECT_EQ(ranAt.count("a"), 1u);
    EXPECT_EQ(ranAt.count("b"), 0u);
    // Queued at 1.5 while "b" is still waiting. Its half second starts after "b" at 2.0, giving
    // 2.5; counted from this call it would be 2.0.
    helper->QueueWaitForSeconds(0.5f, Record("c"));  // joins the running queue

    RunFor(1.5);
    ASSERT_EQ(ranAt.size(), 3u);
    EXPECT_DOUBLE_EQ(ranAt["a"], 1.0);
    EXPECT_DOUBLE_EQ(ranAt["b"], 2.0);
    EXPECT_DOUBLE_EQ(ranAt["c"], 2.5);
    EXPECT_FALSE(helper->excutingQueue);
    EXPECT_TRUE(helper->taskQueue.empty());

    // The clock stands at 3.0 after two runs of 1.5 seconds, so the next frame ends at 3.25.
    helper->QueueWaitForEndOfFrame(Record("d"));
    EXPECT_TRUE(helper->excutingQueue) << "a finished run leaves room for a new one";
    engine.Tick(FRAME);
    EXPECT_DOUBLE_EQ(ranAt["d"], 3.0 + FRAME) << "at the end of the next frame";
    EXPECT_FALSE(helper->excutingQueue);
}

TEST_F(CoroutineHelperTest, AFailingQueuedCallbackDoesNotHoldUpTheRest) {
    CoroutineHelper* helper = CoroutineHelper::Instance();
    // The throw comes at 0.5. The runner logs it and goes on, so "after" still waits its own half
    // second and runs at 1.0.
    helper->QueueWaitForSeconds(0.5f, [] { throw std::runtime_error("queued failure"); });
    helper->QueueWaitForSeconds(0.5f, Record("after"));
    RunFor(1.0);
    EXPECT_TRUE(sink.Contains(LogLevel::Exception, "queued failure"));
    EXPECT_DOUBLE_EQ(ranAt["after"], 1.0);
    EXPECT_FALSE(helper->excutingQueue);
}

TEST_F(CoroutineHelperTest, DisablingTheServiceDropsTheQueueAndALaterCallStartsAgain) {
    CoroutineHelper* helper = CoroutineHelper::Instance();
    helper->QueueWaitForSeconds(1.0f, Record("dropped"));
    helper->QueueWaitForSeconds(1.0f, Record("also dropped"));
    // One frame passes, so the queue is dropped while its first wait is under way, not before it
    // began.
    engine.Tick(FRAME);

    helper->node()->SetActive(false);
    // The flag must fall together with the queue, because the runner that would have lowered it
    // has been stopped.
    EXPECT_FALSE(helper->excutingQueue);
    EXPECT_TRUE(helper->taskQueue.empty());
    helper->node()->SetActive(true);

    helper->QueueWaitForSeconds(1.0f, Record("fresh"));
    const double queuedAt = Time::time;
    // Runs to 3.25, past 1.0 and 2.0 when the dropped callbacks would have been due, so their
    // absence means they were cancelled and not merely late. "fresh" was queued at 0.25 and is due
    // at 1.25.
    RunFor(3.0);
    EXPECT_EQ(ranAt.count("dropped"), 0u);
    EXPECT_EQ(ranAt.count("also dropped"), 0u);
    EXPECT_DOUBLE_EQ(ranAt["fresh"], queuedAt + 1.0);

    // Disabling the component alone stops its routines too, so no old runner survives
    // next to the new one.
    helper->QueueWaitForSeconds(0.5f, Record("by component"));
    helper->SetEnabled(false);
    helper->SetEnabled(true);
    helper->QueueWaitForSeconds(0.5f, Record("after re-enable"));
    // One second is enough for both half-second waits in a row, so a surviving "by component"
    // would show up here.
    RunFor(1.0);
    EXPECT_EQ(ranAt.count("by component"), 0u);
    EXPECT_EQ(ranAt.count("after re-enable"), 1u);
}

TEST_F(CoroutineHelperTest, StopAllEndsRoutinesAndForgetsTheQueue) {
    CoroutineHelper* helper = CoroutineHelper::Instance();
    // One separate routine and one queued callback, because StopAll has to end both kinds.
    RoutineHandle delayed = helper->WaitForSeconds(0.5f, Record("delayed"));
    helper->QueueWaitForSeconds(0.5f, Record("queued"));
    helper->StopAll();
    EXPECT_FALSE(delayed.IsRunning());
    EXPECT_FALSE(helper->excutingQueue);
    RunFor(1.0);
    EXPECT_TRUE(ranAt.empty());
}

TEST_F(CoroutineHelperTest, ExcuteTaskRunsBeforeItReturnsAndWithoutATaskWaitsOneFrame) {
    CoroutineHelper* helper = CoroutineHelper::Instance();
    bool ran = false;
    RoutineHandle now = helper->ExcuteTask([&] { ran = true; });
    // No tick has happened yet: the task runs inside the call, and the returned handle has already
    // ended.
    EXPECT_TRUE(ran);
    EXPECT_FALSE(now.IsRunning());

    RoutineHandle empty = helper->ExcuteTask(nullptr);
    EXPECT_TRUE(empty.IsRunning());
    engine.Tick(FRAME);
    EXPECT_FALSE(empty.IsRunning());
}

TEST_F(CoroutineHelperTest, AFailingTaskIsLoggedWithItsTextAndEndsTheRoutine) {
    // The exception does not reach the caller; ExcuteTask returns an ended handle as usual.
    RoutineHandle handle = CoroutineHelper::Instance()->ExcuteTask([] { throw std::runtime_error("broken task"); });
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(sink.Contains(LogLevel::Info, "broken task"));
    EXPECT_TRUE(sink.Contains(LogLevel::Exception, "broken task")) << "raised again, to the routine";
}

TEST_F(CoroutineHelperTest, WaitsRunTheirTaskAtTheRightMomentAndStopCancelsThem) {
    CoroutineHelper* helper = CoroutineHelper::Instance();
    std::vector<std::string> order;
    // The hook marks the render phase in the same list, which shows that the callback comes after
    // rendering and not merely within the same frame.
    const int hook = engine.AddFrameHook(FramePhase::Render, [&] { order.push_back("render"); });
    helper->WaitForEndOfFrame([&] { order.push_back("end of frame"); });
    engine.Tick(FRAME);
    EXPECT_EQ(order, (std::vector<std::string>{"render", "end of frame"}));
    // Removed because the later ticks in this test would keep adding to the list.
    engine.RemoveFrameHook(hook);

    // Without a callback the wait still lasts its full time: two frames of 0.25 for half a second.
    RoutineHandle silent = helper->WaitForSeconds(0.5f, nullptr);
    engine.Tick(FRAME);
    EXPECT_TRUE(silent.IsRunning());
    engine.Tick(FRAME);
    EXPECT_FALSE(silent.IsRunning());
    helper->Stop(silent);  // ended already: nothing happens
    helper->Stop(RoutineHandle());

    RoutineHandle cancelled = helper->WaitForSeconds(0.5f, Record("cancelled"));
    helper->Stop(cancelled);
    RunFor(1.0);
    EXPECT_EQ(ranAt.count("cancelled"), 0u);
}

// Counts once on starting and once per frame after that, until the limit. The counter is held by
// reference, so it must outlive the routine.
Routine CountFrames(int& frames, int until) {
    while (frames < until) {
        ++frames;
        co_await Wait::NextFrame();
    }
}

TEST_F(CoroutineHelperTest, AllSceneCorutineRunsRoutinesAndDelayedCallbacks) {
    AllSceneCorutine* service = AllSceneCorutine::Instance();
    int frames = 0;
    service->ExcuteTask(CountFrames(frames, 3));
    // The routine runs up to its first wait inside ExcuteTask, so one frame is counted before any
    // tick.
    EXPECT_EQ(frames, 1);
    // Here the callback comes first and the delay second, the reverse of CoroutineHelper's
    // WaitForSeconds.
    RoutineHandle delayed = service->WaitForAWhile(Record("later"), 0.5f);
    RoutineHandle stopped = service->WaitForAWhile(Record("stopped"), 0.5f);
    service->Stop(stopped);
    service->Stop(RoutineHandle());
    RunFor(1.0);
    EXPECT_EQ(frames, 3);
    EXPECT_DOUBLE_EQ(ranAt["later"], 0.5);
    EXPECT_EQ(ranAt.count("stopped"), 0u);
    EXPECT_FALSE(delayed.IsRunning());
}

}  // namespace
