// TextTimer: the minutes-and-seconds text, counting by frame time and by the clock, stop and
// resume, and the end action.
#include "board/TextTimer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/widgets/Text.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

// getTime counts ten thousand to the second, so 90 seconds read back as 900000, while the clock
// and setTime work in these ticks.
constexpr long long SECOND = TextTimer::TICKS_PER_SECOND;

// Runs one TextTimer beside its Text on an engine, against a clock that is just the clockTicks
// member. Frames moves clock and engine together; a test that wants them to disagree changes
// clockTicks or calls engine.Tick itself.
class TextTimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        TextTimer::UseClock([this] { return clockTicks; });
        Node* node = Node::Create("Time");
        text = node->AddComponent<Text>();
        timer = node->AddComponent<TextTimer>();
        engine.Tick(0.0f);
    }
    // The clock set in SetUp captures this fixture, so it has to be taken back before the fixture
    // is destroyed.
    void TearDown() override { TextTimer::UseClock(nullptr); }

    // Frames of `seconds` each; the clock moves with them.
    void Frames(int count, float seconds) {
        for (int i = 0; i < count; ++i) {
            // The clock moves before the tick, so a timer that reads it during the frame already
            // sees the frame's time as gone.
            clockTicks += static_cast<long long>(static_cast<double>(seconds) * SECOND);
            engine.Tick(seconds);
        }
    }

    Engine engine;
    long long clockTicks = 638'000'000'000'000'000LL;
    Text* text = nullptr;
    TextTimer* timer = nullptr;
};

// The 60 seconds of frames before startTiming must cost nothing. Once started, the first frame
// shows 90 s and leaves 89.5, the second shows 89.5 as 01:29 and leaves 89.
TEST_F(TextTimerTest, ASetTimerShowsItsTimeAndHoldsUntilStarted) {
    timer->setTimeBySeconds(90);
    EXPECT_EQ(text->text, "01:30");
    Frames(120, 0.5f);
    EXPECT_EQ(text->text, "01:30");
    EXPECT_EQ(timer->getTime(), 900000.0f);

    timer->startTiming();
    Frames(1, 0.5f);
    EXPECT_EQ(text->text, "01:30"); // shown before the frame is subtracted
    Frames(1, 0.5f);
    EXPECT_EQ(text->text, "01:29");
    EXPECT_EQ(timer->getTime(), 890000.0f);
}

// If setting the time read the clock once for the end time and again for the remainder, 120 s
// would come out a millisecond short and show as 01:59.
TEST_F(TextTimerTest, SettingWholeSecondsShowsThemHoweverSlowlyTheClockIsRead) {
    // Every reading of the clock finds it a millisecond later, as on a busy device.
    TextTimer::UseClock([this] { return clockTicks += SECOND / 1000; });
    timer->setTimeBySeconds(120);
    EXPECT_EQ(text->text, "02:00");
    EXPECT_EQ(timer->getTime(), 1'200'000.0f);
}

// Parts of a second are cut off, not rounded: 59.95 s shows 00:59. Minutes wrap at the hour, and a
// format with only {1} drops them, so 125 s gives 05.
TEST_F(TextTimerTest, TextShowsMinutesAndSecondsOfWhatIsLeft) {
    struct Case {
        long long remaining;
        const char* format;
        const char* expected;
    };
    const Case cases[] = {
        {59 * SECOND + SECOND * 95 / 100, "{0}:{1}", "00:59"},
        {SECOND * 5 / 100, "{0}:{1}", "00:00"},
        {0, "{0}:{1}", "00:00"},
        {-1001, "{0}:{1}", "00:00"},
        {-5 * SECOND, "{0}:{1}", "00:-04"},
        {10 * 60 * SECOND, "{0}:{1}", "10:00"},
        {61 * 60 * SECOND + 7 * SECOND, "{0}:{1}", "01:07"}, // hours are not shown
        {37 * SECOND, "{1}", "37"},
        {7 * SECOND, "{1}", "07"},
        {125 * SECOND, "{1}s", "05s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // The format goes in first because setTime is what writes the text checked below.
        timer->setFormat(c.format);
        clockTicks = -c.remaining; // the end time 0 lies `remaining` ahead
        timer->setTime(0);
        EXPECT_EQ(text->text, c.expected);
    }
}

// Hiding the text empties it but does not hold the countdown: 40 s less three frames of 1 s leaves
// 37.
TEST_F(TextTimerTest, HiddenTextStaysEmpty) {
    text->text = "left from before";
    timer->setTextShow(false);
    timer->setFormat("{1}");
    timer->startTimingBySeconds(40);
    Frames(3, 1.0f);
    EXPECT_EQ(text->text, "");
    EXPECT_EQ(timer->getTime(), 370000.0f);
}

// Five of 30 seconds are used, then ten pass while stopped, on the clock too. Resuming shows the
// 25 that were left, and that frame takes it to 24.
TEST_F(TextTimerTest, StoppingKeepsTheTimeLeftAndTheClockDoesNotMatter) {
    timer->startTimingBySeconds(30);
    Frames(5, 1.0f);
    timer->stopTiming();
    Frames(10, 1.0f);
    timer->startTiming();
    Frames(1, 1.0f);
    EXPECT_EQ(text->text, "00:25");
    EXPECT_EQ(timer->getTime(), 240000.0f);
}

TEST_F(TextTimerTest, AHiddenNodeHoldsTheCountdown) {
    timer->startTimingBySeconds(10);
    timer->node()->SetActive(false);
    Frames(20, 1.0f);
    timer->node()->SetActive(true);
    EXPECT_EQ(timer->getTime(), 100000.0f);
}

// Four frames of 1 s at scale 3 use 12 of the 30 seconds, which leaves 18.
TEST_F(TextTimerTest, TimeScaleMultipliesFrameTime) {
    timer->setTimeScale(3);
    timer->startTimingBySeconds(30);
    Frames(4, 1.0f);
    EXPECT_EQ(timer->getTime(), 180000.0f);
}

TEST_F(TextTimerTest, RealTimeFollowsTheClockNotTheFrames) {
    timer->setReal(true);
    timer->startTimingBySeconds(20);
    clockTicks += 12 * SECOND; // a long stall: one frame later 12 seconds are gone
    engine.Tick(0.016f);
    EXPECT_EQ(timer->getTime(), 80000.0f);
    // The clock stands still for this second tick. It is needed because a frame writes the text
    // before it updates the time left, so the 8 seconds only show one frame later.
    engine.Tick(0.016f);
    EXPECT_EQ(text->text, "00:08");
}

// The frames begin with 2.0, 1.5, 1.0 and 0.5 seconds left, which gives the four texts below. The
// update callback runs after the text is written, and neither callback runs again once the time is
// used up.
TEST_F(TextTimerTest, EndActionRunsOnceOnTheFrameThatUsesUpTheTime) {
    int ended = 0;
    std::vector<std::string> shownEachFrame;
    timer->setCallback([&] { ++ended; });
    timer->setUpdataCallback([&] { shownEachFrame.push_back(text->text); });
    timer->startTimingBySeconds(2);

    Frames(3, 0.5f);
    EXPECT_EQ(ended, 0);
    Frames(1, 0.5f); // 2.0 seconds used: zero left
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(timer->_timing);
    EXPECT_EQ(text->text, "00:00");
    Frames(5, 0.5f);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(shownEachFrame, (std::vector<std::string>{"00:02", "00:01", "00:01", "00:00"}));
    EXPECT_EQ(timer->getTime(), 0.0f);
}

// Frames of 0.4 s leave 0.6, 0.2 and then less than zero, so the update callback runs three times
// and the last two frames do nothing, although _timing stays true.
TEST_F(TextTimerTest, WithoutAnEndActionTheTimerStaysCountingButStops) {
    int frames = 0;
    timer->setUpdataCallback([&] { ++frames; });
    timer->startTimingBySeconds(1);
    Frames(5, 0.4f);
    EXPECT_EQ(frames, 3);
    EXPECT_TRUE(timer->_timing);
    EXPECT_LE(timer->_delta, 0);
}

// Each run of 1 s takes two frames. The timer must not clear its running state after the action
// returns, or the restart made inside the action would be lost.
TEST_F(TextTimerTest, AnEndActionMayStartTheTimerAgain) {
    int ended = 0;
    timer->setCallback([&] {
        if (++ended == 1) timer->startTimingBySeconds(1);
    });
    timer->startTimingBySeconds(1);
    Frames(4, 0.5f);
    EXPECT_EQ(ended, 2);
}

} // namespace

// A running countdown tells an idle loop when its label next changes, at any time scale.
TEST_F(TextTimerTest, ARunningCountdownWakesTheLoopForItsNextSecond) {
    struct Case {
        int timeScale;
        float gameScale;
        double wait;
    };
    for (const Case& c : {Case{1, 1.0f, 0.75}, Case{2, 1.0f, 0.375}, Case{1, 0.5f, 1.5}}) {
        timer->setTimeScale(c.timeScale);
        timer->startTimingBySeconds(10);
        Time::timeScale = c.gameScale;
        // Dividing by both scales makes this frame use 0.25 s of the countdown in each case. From
        // 9.75 the next whole second is 0.75 away, which is 0.375 s of real time at timer scale 2
        // and 1.5 s at game scale 0.5.
        Frames(1, 0.25f / c.gameScale / static_cast<float>(c.timeScale));
        EXPECT_NEAR(engine.SecondsUntilDue(), c.wait, 1e-3) << c.timeScale << " x " << c.gameScale;
    }
    // The game scale is shared by the whole program, so it has to be put back for the tests that
    // follow.
    Time::timeScale = 1.0f;
    timer->stopTiming();
    Frames(1, 0.25f);
    EXPECT_EQ(engine.SecondsUntilDue(), std::numeric_limits<double>::infinity()) << "a held countdown";
}
