// Timed routines under the headless frame loop: exact timing, stopping, nesting, failures.
#include "platform/engine/CapturingLogSink.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// An empty component is enough here, since routines start on a component and the tests act on its
// node, by deactivating or destroying it.
struct Host : Component {};

class RoutineTest : public ::testing::Test {
protected:
    // Members are initialized in declaration order, so the engine already exists when the node and
    // its component are created.
    RoutineTest() : host(Node::Create("host")->AddComponent<Host>()) {}
    // Ticks until `predicate` holds; returns the number of ticks taken, or -1.
    int TicksUntil(const std::function<bool()>& predicate, float dt, int limit = 100) {
        // The predicate is asked after each tick and never before the first, so a condition that
        // already holds still counts as 1.
        for (int ticks = 1; ticks <= limit; ++ticks) {
            engine.Tick(dt);
            if (predicate()) return ticks;
        }
        return -1;
    }
    Engine engine;
    Host* host;
    std::vector<std::string> events;
};

// The flag is held by reference across the wait, so it must outlive the routine.
Routine WaitSecondsThenMark(double seconds, bool& done) {
    co_await Wait::Seconds(seconds);
    done = true;
}

TEST_F(RoutineTest, SecondsAreGameTimeAndExactUnderTick) {
    struct Case {
        double seconds;
        float dt;
        int ticks;
    };
    // A wait ends on the first tick whose game time reaches it. For 0.3 s at 0.25 the first tick
    // gives 0.25, too little, and the second 0.5, so it takes 2. A wait of 0 s still costs one
    // tick.
    for (const Case& c : {Case{1.0, 0.25f, 4}, Case{1.0, 0.1f, 10}, Case{0.0, 0.5f, 1}, Case{0.3, 0.25f, 2}}) {
        bool done = false;
        host->StartCoroutine(WaitSecondsThenMark(c.seconds, done));
        EXPECT_EQ(TicksUntil([&] { return done; }, c.dt), c.ticks) << c.seconds << " s at " << c.dt;
    }
}

// The waits are ordered so that one tick passes two of them: the next-frame wait resumes early in
// the tick, and the end-of-frame wait it then begins ends in that same tick. One begun at the end
// of a frame has to last until the end of the next.
Routine Steps(std::vector<std::string>& events) {
    events.push_back("begin");
    co_await Wait::NextFrame();
    events.push_back("next-frame");
    co_await Wait::EndOfFrame();
    events.push_back("end-of-frame");
    co_await Wait::EndOfFrame();
    events.push_back("end-of-next-frame");
}

TEST_F(RoutineTest, RunsToFirstWaitInsideStartThenOneStepPerWait) {
    host->StartCoroutine(Steps(events));
    EXPECT_EQ(events, (std::vector<std::string>{"begin"}));
    engine.Tick(0.1f);
    EXPECT_EQ(events, (std::vector<std::string>{"begin", "next-frame", "end-of-frame"}));
    engine.Tick(0.1f);
    EXPECT_EQ(events.back(), "end-of-next-frame");
}

Routine Inner(std::vector<std::string>& events) {
    events.push_back("inner-start");
    co_await Wait::NextFrame();
    events.push_back("inner-end");
}

// The inner routine runs to its own first wait at once, as part of the outer one's start. The
// condition of four events cannot be met by the routines alone, which record three before it.
Routine Outer(std::vector<std::string>& events) {
    co_await Inner(events);
    events.push_back("outer-after-inner");
    co_await Wait::Until([&events] { return events.size() >= 4; });
    events.push_back("outer-done");
}

TEST_F(RoutineTest, NestedRoutineResumesItsCaller) {
    host->StartCoroutine(Outer(events));
    engine.Tick(0.1f);
    EXPECT_EQ(events, (std::vector<std::string>{"inner-start", "inner-end", "outer-after-inner"}));
    // This fourth event is what the waiting condition lacks, so the next tick lets the outer
    // routine finish.
    events.push_back("external");
    engine.Tick(0.1f);
    EXPECT_EQ(events.back(), "outer-done");
}

// Counts once inside the start and once more on each tick, so one tick after the start the count
// is 2.
Routine Forever(int& count) {
    for (;;) {
        ++count;
        co_await Wait::NextFrame();
    }
}

TEST_F(RoutineTest, StopThroughHandleDisableOrDestroyAndStoppingTwiceIsHarmless) {
    int count = 0;
    RoutineHandle handle = host->StartCoroutine(Forever(count));
    engine.Tick(0.1f);
    EXPECT_EQ(count, 2);
    handle.Stop();
    handle.Stop();
    // A handle that was never given a routine can be stopped too.
    RoutineHandle().Stop();
    engine.Tick(0.1f);
    EXPECT_EQ(count, 2);
    EXPECT_FALSE(handle.IsRunning());

    int second = 0;
    RoutineHandle other = host->StartCoroutine(Forever(second));
    // Deactivating the node ends its routines at once, without a tick in between.
    host->node()->SetActive(false);
    EXPECT_FALSE(other.IsRunning());

    // The host must be active again, as an inactive one refuses to start a routine.
    host->node()->SetActive(true);
    int third = 0;
    RoutineHandle last = host->StartCoroutine(Forever(third));
    // The routine is checked only after a tick, by which time the engine must hold no running
    // routine at all. The host is not to be used after this.
    Destroy(host->node());
    engine.Tick(0.1f);
    EXPECT_FALSE(last.IsRunning());
    EXPECT_EQ(engine.routines().RunningCount(), 0u);
}

// The wait comes first so that the exception is thrown inside a tick and not inside the start. The
// tick must catch it, or it would end the test.
Routine Throws() {
    co_await Wait::NextFrame();
    throw std::runtime_error("boom");
}

TEST_F(RoutineTest, ThrowingRoutineIsLoggedAndEnds) {
    CapturingLogSink log;
    RoutineHandle handle = host->StartCoroutine(Throws());
    engine.Tick(0.1f);
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "boom"));
    EXPECT_FALSE(handle.IsRunning());
}

// The handle comes by reference because it is assigned only once the start has returned; the first
// wait makes sure that has happened before Stop is called.
Routine StopsItself(RoutineHandle& self, int& after) {
    co_await Wait::NextFrame();
    self.Stop();
    ++after;
    co_await Wait::NextFrame();
    ++after;
}

TEST_F(RoutineTest, RoutineStoppingItselfEndsAtItsNextWait) {
    RoutineHandle self;
    int after = 0;
    self = host->StartCoroutine(StopsItself(self, after));
    engine.Tick(0.1f);
    // Without the stop, this second tick would raise the count to 2.
    engine.Tick(0.1f);
    EXPECT_EQ(after, 1);
    EXPECT_FALSE(self.IsRunning());
}

TEST_F(RoutineTest, InactiveHostCannotStartARoutine) {
    CapturingLogSink log;
    host->node()->SetActive(false);
    int count = 0;
    EXPECT_FALSE(host->StartCoroutine(Forever(count)).IsRunning());
    // Not even the part before the first wait has run, or the count would be 1.
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "inactive"));
}

TEST_F(RoutineTest, AZeroTimeScaleHoldsGameTimeAndItsWaitsWhileUnscaledTimeGoesOn) {
    bool done = false;
    host->StartCoroutine(WaitSecondsThenMark(0.5, done));
    engine.Tick(0.25f);
    Time::timeScale = 0.0f;
    // Ten held ticks add 2.5 s to the 0.25 s of unscaled time already passed, giving 2.75, while
    // game time stays at 0.25 and the 0.5 s wait is left half done.
    for (int i = 0; i < 10; ++i) engine.Tick(0.25f);
    EXPECT_FALSE(done);
    EXPECT_DOUBLE_EQ(Time::time, 0.25);
    EXPECT_EQ(Time::deltaTime, 0.0f);
    EXPECT_EQ(Time::unscaledDeltaTime, 0.25f);
    EXPECT_DOUBLE_EQ(Time::unscaledTime, 2.75);

    Time::timeScale = 1.0f;
    engine.Tick(0.25f);
    EXPECT_TRUE(done);
    EXPECT_DOUBLE_EQ(Time::time, 0.5);
}

}  // namespace

Routine WaitUntilTrue(const bool& flag) { co_await Wait::Until([&flag] { return flag; }); }

// An idle window sleeps until the engine says a frame is due: a routine's wait, in real
// seconds (game time runs at the time scale), or at once for one that must be asked every frame.
TEST_F(RoutineTest, TheNextFrameIsDueWhenTheNearestWaitEnds) {
    engine.Tick(0.1f);
    EXPECT_EQ(engine.SecondsUntilDue(), std::numeric_limits<double>::infinity()) << "nothing waits";
    bool done = false;
    host->StartCoroutine(WaitSecondsThenMark(2.0, done));
    host->StartCoroutine(WaitSecondsThenMark(1.0, done));
    engine.Tick(0.25f);
    EXPECT_NEAR(engine.SecondsUntilDue(), 0.75, 1e-6) << "the nearer of two waits, begun a frame ago";
    Time::timeScale = 0.5f;
    // The remaining 0.75 s of game time take 0.75 / 0.5 = 1.5 real seconds.
    EXPECT_NEAR(engine.SecondsUntilDue(), 1.5, 1e-6) << "half-speed game time";
    Time::timeScale = 0.0f;
    EXPECT_EQ(engine.SecondsUntilDue(), std::numeric_limits<double>::infinity()) << "game time held";
    Time::timeScale = 1.0f;
    // At 0.4 s the requested wake is nearer than the routine's 0.75 s, so it wins.
    engine.WakeWithin(0.4);
    EXPECT_NEAR(engine.SecondsUntilDue(), 0.4, 1e-6) << "a countdown's next second";
    engine.Tick(0.25f);
    // The wait has 0.75 - 0.25 = 0.5 s left. Had the wake been kept, the answer would be sooner
    // than that.
    EXPECT_NEAR(engine.SecondsUntilDue(), 0.5, 1e-6) << "a wake lasts one frame";
    bool asked = false;
    host->StartCoroutine(WaitUntilTrue(asked));
    EXPECT_EQ(engine.SecondsUntilDue(), 0.0) << "a condition is asked every frame";
}
