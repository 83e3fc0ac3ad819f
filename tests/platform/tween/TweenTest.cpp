// The tween core over a plain value: exact values under Engine::Tick, eases, delays, loops,
// callbacks, kill, and tweens whose target is destroyed.
#include "platform/engine/CapturingLogSink.h"
#include "platform/engine/Engine.h"
#include "platform/tween/PropertyTween.h"
#include "platform/tween/PunchTween.h"
#include "platform/tween/TweenManager.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Drives single tweens of one float, and later punches, with engine ticks of chosen length and
// compares the value after each. The fixture's helper starts a tween at once, with getter and
// setter working on the fixture's own value, so tests that run several tweens put that value back
// in between. The setter also counts its calls, which shows when a tween writes nothing. Lifetime
// is checked through the current TweenManager, which belongs to an engine, and by destroying the
// node the tweens are bound to.
class TweenTest : public ::testing::Test {
protected:
    // A tween of `value`, bound to `node`.
    std::shared_ptr<Tween> ValueTo(float end, float duration, Node* target = nullptr) {
        // Without an explicit target the tween is bound to the fixture's node, so destroying that
        // node stops it.
        return TweenTo<float>(
            target ? target : node, [this] { return value; },
            [this](float v) {
                value = v;
                ++sets;
            },
            end, duration);
    }

    Engine engine;
    Node* node = Node::Create("target");
    float value = 0.0f;
    int sets = 0;
};

TEST_F(TweenTest, EasesGiveTheirValuesAtAQuarterAndAllEndExactlyAtTheEnd) {
    struct Case {
        Ease ease;
        float atQuarter;
    };
    // At t = 0.25, InQuad gives 0.25 * 0.25 = 0.0625, OutQuad 1 - 0.75 * 0.75 = 0.4375, InOutQuad
    // 2 * 0.0625 = 0.125 and OutCirc the square root of 0.4375.
    const Case cases[] = {
        {Ease::Linear, 0.25f},          {Ease::InQuad, 0.0625f},        {Ease::OutQuad, 0.4375f},
        {Ease::InOutQuad, 0.125f},      {Ease::OutCirc, 0.6614378f},    {Ease::InOutSine, 0.1464466f},
        {Ease::OutBack, 0.8174096f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        value = 0.0f;
        auto tween = ValueTo(1.0f, 1.0f)->SetEase(c.ease);
        engine.Tick(0.25f);
        EXPECT_NEAR(value, c.atQuarter, 1e-5f);
        engine.Tick(0.75f);
        // Compared exactly: the end has to be the requested value itself and not the rounded
        // result of an interpolation.
        EXPECT_EQ(value, 1.0f);
        EXPECT_FALSE(tween->IsPlaying());
    }
    EXPECT_EQ(ApplyEase(Ease::OutBack, 1.0f), 1.0f);
    EXPECT_GT(ApplyEase(Ease::OutBack, 0.7f), 1.0f) << "OutBack overshoots";
}

TEST_F(TweenTest, OutQuadIsTheDefaultEase) {
    ValueTo(1.0f, 1.0f);
    engine.Tick(0.5f);
    // 1 - 0.5 * 0.5 = 0.75, where a linear tween would give 0.5.
    EXPECT_FLOAT_EQ(value, 0.75f);
}

TEST_F(TweenTest, AFrameOfSixtiethsReachesTheEndOnTime) {
    auto tween = ValueTo(1.0f, 0.5f)->SetEase(Ease::Linear);
    // 29 frames are about 0.483 s. Thirty float additions of 1/60 need not give exactly 0.5, yet
    // the tween has to end on the thirtieth frame and not one later.
    for (int frame = 0; frame < 29; ++frame) engine.Tick(1.0f / 60.0f);
    EXPECT_TRUE(tween->IsPlaying());
    engine.Tick(1.0f / 60.0f);
    EXPECT_EQ(value, 1.0f);
    EXPECT_FALSE(tween->IsPlaying());
}

TEST_F(TweenTest, TheStartValueIsReadWhenTheDelayIsOver) {
    auto tween = ValueTo(0.0f, 1.0f)->SetEase(Ease::Linear)->SetDelay(0.5f);
    engine.Tick(0.25f);
    EXPECT_TRUE(tween->IsPlaying()) << "waiting out its delay counts as playing";
    EXPECT_EQ(sets, 0);
    // Changed during the delay on purpose. A start read at creation would be 0, equal to the end,
    // and the value could not pass 5 later.
    value = 10.0f;
    engine.Tick(0.25f);
    EXPECT_FLOAT_EQ(value, 10.0f);
    engine.Tick(0.5f);
    EXPECT_FLOAT_EQ(value, 5.0f);
}

TEST_F(TweenTest, CallbacksRunOnEveryUpdateAndOnceOnCompletion) {
    int updates = 0;
    int completions = 0;
    auto tween = ValueTo(1.0f, 0.3f)->OnUpdate([&] { ++updates; })->OnComplete([&] {
        ++completions;
        EXPECT_EQ(value, 1.0f) << "the end value is shown before OnComplete";
    });
    EXPECT_EQ(TweenManager::Current()->ActiveCount(), 1);
    // Three frames of 0.1 s complete the tween. The two after them must add neither an update nor
    // a completion.
    for (int frame = 0; frame < 5; ++frame) engine.Tick(0.1f);
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(tween->IsComplete());
    EXPECT_EQ(TweenManager::Current()->ActiveCount(), 0);
}

TEST_F(TweenTest, ATweenStartedOnCompletionRunsFromTheNextFrameFromWhereTheFirstEnded) {
    std::shared_ptr<Tween> second;
    // Creates a tween while the manager is in the middle of a tick, so adding one from a callback
    // has to be possible.
    ValueTo(1.0f, 0.5f)->SetEase(Ease::Linear)->OnComplete([&] { second = ValueTo(0.0f, 0.5f)->SetEase(Ease::Linear); });
    engine.Tick(0.5f);
    ASSERT_TRUE(second);
    // The new tween must not use the 0.5 s of the frame that created it, or the value would
    // already be back at 0.
    EXPECT_EQ(value, 1.0f);
    engine.Tick(0.25f);
    EXPECT_FLOAT_EQ(value, 0.5f);
}

TEST_F(TweenTest, LoopsRestartOrYoyoAndCountEveryTurnOfALongFrame) {
    struct Case {
        int loops;
        LoopType type;
        std::vector<std::pair<float, float>> steps;  // frame time, value after it
        bool playingAtEnd;
    };
    // In the first case 1.25 s is 0.25 into the second run, 2.5 s is 0.5 into the third, and 3 s
    // ends it at 1. A Yoyo runs backwards on every second turn: 1.25 s gives 1 - 0.25 = 0.75, and
    // an even number of loops ends at the start value.
    const Case cases[] = {
        {3, LoopType::Restart, {{1.25f, 0.25f}, {1.25f, 0.5f}, {0.5f, 1.0f}}, false},
        {2, LoopType::Yoyo, {{1.25f, 0.75f}, {0.75f, 0.0f}}, false},
        {3, LoopType::Yoyo, {{2.5f, 0.5f}, {0.5f, 1.0f}}, false},
        {-1, LoopType::Yoyo, {{10.5f, 0.5f}, {1.0f, 0.5f}}, true},
        {-1, LoopType::Restart, {{2.25f, 0.25f}, {100.0f, 0.25f}}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.loops);
        value = 0.0f;
        int completions = 0;
        auto tween = ValueTo(1.0f, 1.0f)->SetEase(Ease::Linear)->SetLoops(c.loops, c.type)->OnComplete([&] { ++completions; });
        for (auto [dt, expected] : c.steps) {
            engine.Tick(dt);
            EXPECT_NEAR(value, expected, 1e-4f);
        }
        EXPECT_EQ(tween->IsPlaying(), c.playingAtEnd);
        // Completion is counted once for the whole tween and not once for each loop; an endless
        // tween never gets there by itself.
        EXPECT_EQ(completions, c.playingAtEnd ? 0 : 1);
        // The endless cases are still playing and would go on writing to the shared value during
        // the next case.
        tween->Kill();
    }
}

TEST_F(TweenTest, KillStopsSilentlyOrCompletes) {
    int completions = 0;
    auto stopped = ValueTo(1.0f, 1.0f)->SetEase(Ease::Linear)->OnComplete([&] { ++completions; });
    engine.Tick(0.5f);
    stopped->Kill();
    engine.Tick(1.0f);
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_FALSE(stopped->IsPlaying());
    EXPECT_EQ(completions, 0);

    // The delay is far longer than the time ticked, so only Kill(true) can bring the end value.
    auto completed = ValueTo(4.0f, 1.0f)->SetDelay(3.0f)->OnComplete([&] { ++completions; });
    completed->Kill(true);
    EXPECT_EQ(value, 4.0f) << "completing a tween still in its delay shows its end";
    EXPECT_EQ(completions, 1);
    // The tween is already complete, so a second kill must not call back again.
    completed->Kill(true);
    EXPECT_EQ(completions, 1);

    value = 0.0f;
    auto endless =
        ValueTo(2.0f, 1.0f)->SetEase(Ease::Linear)->SetLoops(-1, LoopType::Yoyo)->OnComplete([&] { ++completions; });
    // At 1.5 s the tween is half-way through its backward run from 2 to 0, hence 1.
    engine.Tick(1.5f);
    EXPECT_FLOAT_EQ(value, 1.0f);
    endless->Kill(true);
    EXPECT_EQ(value, 0.0f) << "an endless tween completes at the end of its current loop, here the backward run";
    EXPECT_EQ(completions, 2);
}

TEST_F(TweenTest, KillAllStopsTheTweensOfOneTargetOnly) {
    Node* other = Node::Create("other");
    float otherValue = 0.0f;
    auto mine = ValueTo(1.0f, 1.0f);
    auto mineToo = ValueTo(2.0f, 1.0f)->SetDelay(1.0f);
    auto theirs = TweenTo<float>(other, [&] { return otherValue; }, [&](float v) { otherValue = v; }, 1.0f, 1.0f);
    // The tween still waiting out its delay counts as well, and KillAll reports the same number.
    EXPECT_EQ(TweenManager::Current()->CountOf(node), 2);
    EXPECT_EQ(TweenManager::Current()->KillAll(node), 2);
    engine.Tick(0.5f);
    EXPECT_FALSE(mine->IsPlaying());
    EXPECT_FALSE(mineToo->IsPlaying());
    EXPECT_TRUE(theirs->IsPlaying());
    // The kill came before the first tick, so neither tween ever wrote to the value.
    EXPECT_EQ(value, 0.0f);
    EXPECT_GT(otherValue, 0.0f);
}

TEST_F(TweenTest, ATweenOfADestroyedNodeStopsWithoutCallingBack) {
    int callbacks = 0;
    auto tween = ValueTo(1.0f, 1.0f)->OnUpdate([&] { ++callbacks; })->OnComplete([&] { ++callbacks; });
    engine.Tick(0.5f);
    const int setsBefore = sets;
    const int callbacksBefore = callbacks;
    // Destroy only marks the node here. The next tick still updates the tween once before the node
    // goes, which is where the + 1 in the later checks comes from.
    Destroy(node);
    EXPECT_TRUE(tween->IsPlaying()) << "the node lives until the end of the frame";
    engine.Tick(0.1f);
    EXPECT_FALSE(tween->IsPlaying());
    engine.Tick(1.0f);
    EXPECT_EQ(sets, setsBefore + 1) << "only the frame in which the node still lived";
    EXPECT_EQ(callbacks, callbacksBefore + 1);
    EXPECT_EQ(TweenManager::Current()->ActiveCount(), 0);
    tween->Kill(true);
    EXPECT_EQ(callbacks, callbacksBefore + 1) << "completing a dead tween calls nothing";
}

TEST_F(TweenTest, EachEngineHasItsOwnManager) {
    TweenManager* first = TweenManager::Current();
    // Leaves one active tween in the first manager, so the count of 0 in the second shows that the
    // two share nothing.
    ValueTo(1.0f, 1.0f);
    {
        Engine second;
        TweenManager* secondManager = TweenManager::Current();
        EXPECT_NE(secondManager, first);
        EXPECT_EQ(secondManager->ActiveCount(), 0);
    }
    // Built directly because TweenTo would start it at once, while here the call to Play is what
    // is tested.
    auto lone = std::make_shared<PropertyTween<float>>([] { return 0.0f; }, [](float) {}, 1.0f, 1.0f);
    CapturingLogSink log;
    TweenManager::Play(lone);  // the second engine replaced the first and is gone
    EXPECT_TRUE(log.Contains(LogLevel::Error, "without an engine"));
}

TEST(PunchTweenTest, SwingsVibratoTimesWithElasticityAndRestsExactlyAtTheStart) {
    EXPECT_EQ(PunchTween::Swing(0.0f, 8, 1.0f), 0.0f);
    EXPECT_EQ(PunchTween::Swing(1.0f, 8, 1.0f), 0.0f);
    int signChanges = 0;
    float lowest = 0.0f;
    float previous = 0.0f;
    for (int step = 1; step < 600; ++step) {
        const float swing = PunchTween::Swing(static_cast<float>(step) / 600.0f, 8, 1.0f);
        // The product is negative only if the sign differs from the last non-zero sample. The
        // first swing has nothing before it, so 8 swings give 7 changes.
        if (swing * previous < 0.0f) ++signChanges;
        // A sample of exactly 0 is skipped, or it would hide the change of sign across it.
        if (swing != 0.0f) previous = swing;
        lowest = std::min(lowest, PunchTween::Swing(static_cast<float>(step) / 600.0f, 8, 0.0f));
    }
    EXPECT_EQ(signChanges, 7) << "8 swings";
    EXPECT_EQ(lowest, 0.0f) << "without elasticity it never passes the start";
}

TEST_F(TweenTest, APunchEndsExactlyWhereItStarted) {
    Vector3 scale{1.0f, 1.0f, 1.0f};
    auto punch = std::make_shared<PunchTween>([&] { return scale; }, [&](Vector3 v) { scale = v; },
                                              Vector3{0.1f, 0.1f, 0.1f}, 0.3f, 8, 1.0f);
    // A PunchTween made by hand has no helper to bind it, so the target is set before it is
    // played.
    punch->SetTarget(node);
    TweenManager::Play(punch);
    float largest = 0.0f;
    // 17 frames are about 0.283 s, just short of the 0.3 s. The eighteenth reaches the end, and
    // one more leaves room for rounding of the summed frame times.
    for (int frame = 0; frame < 17; ++frame) {
        engine.Tick(1.0f / 60.0f);
        largest = std::max(largest, scale.x);
    }
    EXPECT_GT(largest, 1.05f);
    engine.Tick(1.0f / 60.0f);
    engine.Tick(1.0f / 60.0f);
    EXPECT_FALSE(punch->IsPlaying());
    EXPECT_EQ(scale, (Vector3{1.0f, 1.0f, 1.0f}));
}

}  // namespace
