// Sequences: the time line of Append, Join, Insert, intervals and callbacks; parts that
// change the same value one after the other; loops; and the target a sequence dies with.
#include "platform/engine/Engine.h"
#include "platform/tween/PropertyTween.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Puts tweens of plain floats on a sequence's time line and ticks the engine to chosen moments to
// see what the parts have written. A part comes from the fixture's helper and is handed to a
// sequence, which drives it from then on. The parts are linear, so expected values follow directly
// from the time spent in each, while callbacks leave their trace in the journal or in a counter.
// Later tests end a sequence early, by a kill or by destroying its target.
class SequenceTest : public ::testing::Test {
protected:
    // Binds to the fixture's node unless given another target. The slot is captured by reference,
    // so it must outlive every tick that can still reach the tween.
    std::shared_ptr<Tween> Linear(float& slot, float end, float duration, Node* target = nullptr) {
        return TweenTo<float>(
                   target ? target : node, [&slot] { return slot; }, [&slot](float v) { slot = v; }, end, duration)
            ->SetEase(Ease::Linear);
    }

    Engine engine;
    Node* node = Node::Create("target");
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    std::vector<std::string> journal;
};

TEST_F(SequenceTest, PartsAndCallbacksRunAtTheirPlacesOnTheTimeLine) {
    // The first x part fills 0 to 1 s and y joins it at 0. The interval moves the end to 1.5 s,
    // where the callback sits, and the last part runs from there to 2.5 s. Insert places z at 0.25
    // to 0.75 s without moving the end.
    auto sequence = Sequence::Create()
                        ->Append(Linear(x, 1.0f, 1.0f))
                        ->Join(Linear(y, 2.0f, 0.5f))
                        ->AppendInterval(0.5f)
                        ->AppendCallback([&] { journal.push_back("middle x=" + std::to_string(x)); })
                        ->Insert(0.25f, Linear(z, 1.0f, 0.5f))
                        ->Append(Linear(x, 0.0f, 1.0f));
    sequence->OnComplete([&] { journal.push_back("done"); });
    EXPECT_FLOAT_EQ(sequence->Duration(), 2.5f);

    // z began at 0.25 s and lasts 0.5 s, so it is half done, while y has just ended.
    engine.Tick(0.5f);
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_FLOAT_EQ(y, 2.0f);
    EXPECT_FLOAT_EQ(z, 0.5f);
    // Lands on 1.5 s exactly: a callback at the very time a tick reaches runs in that tick.
    engine.Tick(1.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"middle x=1.000000"}));
    EXPECT_FLOAT_EQ(z, 1.0f);
    engine.Tick(0.5f);
    EXPECT_FLOAT_EQ(x, 0.5f) << "the last part starts from where the first left x";
    EXPECT_TRUE(sequence->IsPlaying());
    engine.Tick(0.5f);
    EXPECT_FLOAT_EQ(x, 0.0f);
    EXPECT_EQ(journal.back(), "done");
    EXPECT_FALSE(sequence->IsPlaying());
}

TEST_F(SequenceTest, APartQueuedBehindAnotherOnTheSameValueTakesOverWhereItEnds) {
    // The pop of a star: to 1.2 in 0.3 s, then to 1 in 0.1 s.
    float scale = 0.0f;
    // The second part has to read its start at 0.3 s. Had it read 0 when it was appended, the
    // value at 0.35 s would be 0.5 and not 1.1.
    Sequence::Create()->Append(Linear(scale, 1.2f, 0.3f))->Append(Linear(scale, 1.0f, 0.1f));
    engine.Tick(0.15f);
    EXPECT_FLOAT_EQ(scale, 0.6f);
    engine.Tick(0.15f);
    EXPECT_FLOAT_EQ(scale, 1.2f);
    engine.Tick(0.05f);
    EXPECT_NEAR(scale, 1.1f, 1e-5f);
    engine.Tick(0.05f);
    EXPECT_EQ(scale, 1.0f);
}

TEST_F(SequenceTest, RestartLoopsReplayPartsAndCallbacks) {
    int calls = 0;
    auto sequence = Sequence::Create()
                        ->AppendCallback([&] { ++calls; })
                        ->Append(Linear(x, 1.0f, 1.0f))
                        ->Append(Linear(x, 3.0f, 1.0f));
    sequence->SetLoops(2, LoopType::Restart);
    engine.Tick(0.5f);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(x, 0.5f);
    // 2.5 s in total is one whole loop of 2 s and 0.5 s of the next. The single tick has to finish
    // the first loop, put x back to 0 and run the callback at the start again.
    engine.Tick(2.0f);
    EXPECT_EQ(calls, 2) << "the second loop calls back again";
    EXPECT_FLOAT_EQ(x, 0.5f) << "and starts from the very start";
    engine.Tick(1.5f);
    EXPECT_FLOAT_EQ(x, 3.0f);
    EXPECT_FALSE(sequence->IsPlaying());
}

TEST_F(SequenceTest, AYoyoSequenceRunsItsPartsBackwards) {
    auto sequence = Sequence::Create()->Append(Linear(x, 1.0f, 1.0f))->Append(Linear(y, 1.0f, 1.0f));
    // The first loop takes 0 to 2 s forwards and the second takes 2 to 4 s backwards, so y, the
    // last part, is undone first.
    sequence->SetLoops(2, LoopType::Yoyo);
    engine.Tick(2.0f);
    EXPECT_FLOAT_EQ(x, 1.0f);
    EXPECT_FLOAT_EQ(y, 1.0f);
    engine.Tick(0.5f);
    EXPECT_FLOAT_EQ(y, 0.5f);
    EXPECT_FLOAT_EQ(x, 1.0f);
    // At 3.5 s y has been back at 0 since 3 s, and x is half-way down.
    engine.Tick(1.0f);
    EXPECT_FLOAT_EQ(y, 0.0f);
    EXPECT_FLOAT_EQ(x, 0.5f);
    engine.Tick(0.5f);
    EXPECT_FLOAT_EQ(x, 0.0f);
    EXPECT_FALSE(sequence->IsPlaying());
}

TEST_F(SequenceTest, KillWithCompletionRunsTheRestAtOnce) {
    int calls = 0;
    auto sequence = Sequence::Create()->Append(Linear(x, 1.0f, 1.0f))->AppendCallback([&] { ++calls; });
    engine.Tick(0.25f);
    // The part jumps to its end and the callback still ahead runs within this call. The later tick
    // shows that it isn't run a second time.
    sequence->Kill(true);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(calls, 1);
    engine.Tick(1.0f);
    EXPECT_EQ(calls, 1);
}

TEST_F(SequenceTest, ASequenceDiesWithTheTargetOfItsFirstPart) {
    int calls = 0;
    auto sequence = Sequence::Create()->Append(Linear(x, 1.0f, 1.0f))->AppendCallback([&] { ++calls; });
    // No target was set on the sequence: it took over that of the part appended first.
    EXPECT_EQ(sequence->target(), node);
    engine.Tick(0.5f);
    Destroy(node);
    engine.Tick(0.1f);
    // Would carry the sequence to 1.6 s, past its callback at 1 s, if it were still alive.
    engine.Tick(1.0f);
    EXPECT_EQ(calls, 0) << "its callback reaches into the dead node's owner and must not run";
    EXPECT_FALSE(sequence->IsPlaying());
    EXPECT_EQ(TweenManager::Current()->ActiveCount(), 0);
}

TEST_F(SequenceTest, PartsAreDrivenByTheSequenceAloneAndCannotJoinTwice) {
    auto part = Linear(x, 1.0f, 1.0f);
    auto sequence = Sequence::Create()->AppendInterval(1.0f)->Append(part);
    Sequence::Create()->Append(part);  // refused: it already belongs to the first
    // A part that also ran by itself would have brought x to 0.5 here.
    engine.Tick(0.5f);
    EXPECT_EQ(x, 0.0f) << "the part waits for its place in the sequence";
    EXPECT_TRUE(part->IsPlaying());
    engine.Tick(1.0f);
    EXPECT_FLOAT_EQ(x, 0.5f);
    // Killing the sequence ends its parts too. The count of 0 also covers the second sequence,
    // which stayed empty.
    sequence->Kill();
    EXPECT_FALSE(part->IsPlaying());
    EXPECT_EQ(TweenManager::Current()->ActiveCount(), 0);
}

}  // namespace
