// Tweens of node placement and of widgets, at exact times under Engine::Tick: moves,
// rotations with whole turns, scale and punch, fades and colours, and their targets dying.
#include "platform/engine/CapturingLogSink.h"
#include "platform/engine/Engine.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/WidgetTweens.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Starts tweens through free functions on a node under a parent, moves time only with engine.Tick,
// and reads the transform's or the widget's values back. Nothing advances between ticks, so a
// value can be checked at a chosen moment of a tween. The fixture declares the engine before the
// two nodes, and members are initialised in that order, so it exists when they are created. Tests
// that compare half-way values set Ease::Linear, and tests of destruction keep ticking afterwards
// to show that the tween does not go on.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

class NodeTweenTest : public ::testing::Test {
protected:
    Engine engine;
    Node* parent = Node::Create("parent");
    Node* node = Node::Create("node", parent);
};

TEST_F(NodeTweenTest, PlacementTweensReachTheirValuesAtExactTimes) {
    // With this offset and scale, world x is 100 + 2 * local x. DOMove to 140 therefore ends at
    // local x 20 and passes world 120, local 10, at half time.
    parent->transform()->SetAnchoredPosition({100.0f, 0.0f});
    parent->transform()->SetLocalScale({2.0f, 2.0f, 1.0f});
    struct Case {
        const char* name;
        // A function rather than a ready tween: the table is built before the loop, and each tween
        // may start only after the loop has reset the transform.
        std::function<std::shared_ptr<Tween>()> start;
        std::function<Vector3()> read;
        Vector3 half;
        Vector3 end;
    };
    RectTransform* transform = node->transform();
    const Case cases[] = {
        {"DOLocalMove", [&] { return DOLocalMove(node, {10, 20, 0}, 1); }, [&] { return transform->localPosition(); },
         {5, 10, 0}, {10, 20, 0}},
        {"DOAnchorPos", [&] { return DOAnchorPos(node, {-8, 4}, 1); },
         [&] { return transform->anchoredPosition3D(); }, {-4, 2, 0}, {-8, 4, 0}},
        {"DOScale", [&] { return DOScale(node, 3.0f, 1); }, [&] { return transform->localScale(); }, {2, 2, 2},
         {3, 3, 3}},
        {"DOMove", [&] { return DOMove(node, {140, 0, 0}, 1); }, [&] { return transform->position(); }, {120, 0, 0},
         {140, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The half-way values assume a start at the origin with scale 1, such as 2 between 1 and 3
        // for DOScale. Without this reset a case would start from what the one before it left
        // behind.
        transform->SetAnchoredPosition3D({});
        transform->SetLocalScale(Vector3::one());
        auto tween = c.start()->SetEase(Ease::Linear);
        engine.Tick(0.5f);
        ExpectNear(c.read(), c.half);
        engine.Tick(0.5f);
        ExpectNear(c.read(), c.end);
        EXPECT_FALSE(tween->IsPlaying());
    }
    // Reads what the last case left, so DOMove has to stay last in the table: (140 - 100) / 2 =
    // 20.
    EXPECT_NEAR(transform->localPosition().x, 20.0f, 1e-3f) << "a world move under a scaled parent moves half as far locally";
}

TEST_F(NodeTweenTest, AWholeTurnAboutZIsATurnAndRestartsEachLoop) {
    // 360 degrees in 3 s is 120 degrees a second, so 0.75 s gives 90 degrees and 1.5 s gives 180.
    // A target of 360 must not be reduced to the equal angle 0, or nothing would turn.
    auto spin = DOLocalRotate(node, {0, 0, 360}, 3.0f)->SetEase(Ease::Linear)->SetLoops(-1, LoopType::Restart);
    // Subtracting the position leaves only the turned unit x axis, so the check sees the real
    // direction and not just the stored angle.
    const auto tip = [&] { return node->transform()->TransformPoint({1, 0, 0}) - node->transform()->position(); };
    engine.Tick(0.75f);
    ExpectNear(tip(), {0, 1, 0});
    engine.Tick(0.75f);
    EXPECT_FLOAT_EQ(node->transform()->localEulerAngles().z, 180.0f);
    ExpectNear(tip(), {-1, 0, 0});
    // The total is now 3.75 s, which is 0.75 s into the second loop and again 90 degrees.
    engine.Tick(2.25f);
    EXPECT_FLOAT_EQ(node->transform()->localEulerAngles().z, 90.0f) << "the second turn starts from 0 again";
    EXPECT_TRUE(spin->IsPlaying());
}

TEST_F(NodeTweenTest, AWorldRotationAccountsForTheParent) {
    parent->transform()->SetLocalEulerAngles({0, 0, 90});
    // The world angle of 180 is the parent's 90 plus a local 90. No ease is set because only the
    // end is checked.
    DORotate(node, {0, 0, 180}, 1.0f);
    engine.Tick(1.0f);
    EXPECT_NEAR(node->transform()->localEulerAngles().z, 90.0f, 1e-3f);
}

TEST_F(NodeTweenTest, APunchOfTheScaleSwingsAndEndsExactlyAtTheScaleItHad) {
    // A start other than 1 shows that the punch returns to the scale it found and not to a fixed
    // one.
    node->transform()->SetLocalScale({0.9f, 0.9f, 1.0f});
    auto punch = DOPunchScale(node, {0.1f, 0.1f, 0.1f}, 0.3f, 8, 1.0f);
    float largest = 0.0f;
    float smallest = 1.0f;
    // Steps of 1/120 s give about 36 samples over the 0.3 s, enough to land near the peaks of the
    // swings. The loop relies on the punch ending by itself.
    while (punch->IsPlaying()) {
        engine.Tick(1.0f / 120.0f);
        largest = std::max(largest, node->transform()->localScale().x);
        smallest = std::min(smallest, node->transform()->localScale().x);
    }
    // The punch adds at most about 0.1 to 0.9, so this asks for more than 0.08 of it at the first
    // peak.
    EXPECT_GT(largest, 0.98f);
    EXPECT_LT(smallest, 0.85f) << "with elasticity 1 it swings past the start";
    EXPECT_EQ(node->transform()->localScale(), (Vector3{0.9f, 0.9f, 1.0f}));
}

TEST_F(NodeTweenTest, WidgetsFadeAndChangeColour) {
    auto* group = node->AddComponent<CanvasGroup>();
    auto* image = Node::Create("image", node)->AddComponent<Image>();
    auto* text = Node::Create("text", node)->AddComponent<Text>();
    group->alpha = 0.0f;
    text->color = {1, 1, 1, 1};
    DOFade(group, 1.0f, 1.0f)->SetEase(Ease::Linear);
    // The image keeps the colour it was created with. The expected 0.75 is half-way from alpha 1
    // to 0.5, so it depends on a new Image being opaque.
    DOFade(image, 0.5f, 1.0f)->SetEase(Ease::Linear);
    DOColor(text, {0, 0, 0, 0.7f}, 1.0f)->SetEase(Ease::Linear);
    engine.Tick(0.5f);
    EXPECT_FLOAT_EQ(group->alpha, 0.5f);
    EXPECT_FLOAT_EQ(image->color.a, 0.75f);
    EXPECT_FLOAT_EQ(image->color.r, 1.0f) << "a fade leaves the colour alone";
    EXPECT_FLOAT_EQ(text->color.r, 0.5f);
    // Alpha is tweened along with the colour: (1 + 0.7) / 2 = 0.85.
    EXPECT_FLOAT_EQ(text->color.a, 0.85f);
    engine.Tick(0.5f);
    EXPECT_EQ(text->color, (Color{0, 0, 0, 0.7f}));
}

TEST_F(NodeTweenTest, AWidgetTweenStopsWhenTheWidgetAloneIsDestroyedOrItsTweensAreKilled) {
    auto* group = node->AddComponent<CanvasGroup>();
    auto* image = node->AddComponent<Image>();
    auto fade = DOFade(group, 0.0f, 1.0f);
    bool imageCalledBack = false;
    auto tint = DOColor(image, Color::black(), 1.0f)->OnComplete([&] { imageCalledBack = true; });
    auto scale = DOScale(node, 2.0f, 1.0f);
    engine.Tick(0.25f);
    Destroy(image);
    // The count is that of the tweens stopped. It is 1 because the scale tween belongs to the node
    // and not to the group, although both sit on the same node.
    EXPECT_EQ(DOKill(group), 1);
    engine.Tick(0.25f);  // the image goes at the end of this frame
    // Brings the total to 1.5 s, past the 1 s of all three tweens. The tint would have called back
    // by now had it outlived its image, and the scale has had time to finish.
    engine.Tick(1.0f);
    EXPECT_FALSE(fade->IsPlaying());
    EXPECT_FALSE(tint->IsPlaying());
    EXPECT_FALSE(imageCalledBack);
    EXPECT_FALSE(scale->IsPlaying());
    EXPECT_EQ(node->transform()->localScale().x, 2.0f) << "the node's own tween ran on";
}

TEST_F(NodeTweenTest, TweensOfADestroyedNodeAndItsWidgetsStopTogether) {
    auto* image = Node::Create("child", node)->AddComponent<Image>();
    int callbacks = 0;
    DOScale(node, 2.0f, 1.0f)->OnComplete([&] { ++callbacks; });
    DOFade(image, 0.0f, 1.0f)->OnUpdate([&] { ++callbacks; });
    engine.Tick(0.25f);
    // Taken after the first tick, as the fade's OnUpdate may already have counted by then. What
    // matters is that nothing is added later.
    const int before = callbacks;
    // Takes effect at once, unlike Destroy, and takes the child with its image along. The next
    // tick would carry both tweens past their end.
    DestroyImmediate(node);
    engine.Tick(1.0f);
    EXPECT_EQ(callbacks, before);
    EXPECT_EQ(TweenManager::Current()->ActiveCount(), 0);
}

TEST_F(NodeTweenTest, ATweenBoundElsewhereStillStopsWhenWhatItChangesIsDestroyed) {
    struct Case {
        const char* name;
        // Each case changes one object but binds the tween to another that stays alive, so the
        // bound target alone can't be what stops it.
        std::function<std::shared_ptr<Tween>(Node* changed, Node* boundTo)> start;
    };
    const Case cases[] = {
        {"scale", [](Node* changed, Node* boundTo) { return DOScale(changed, 2.0f, 1.0f)->SetTarget(boundTo); }},
        {"punch",
         [](Node* changed, Node* boundTo) {
             return DOPunchScale(changed, {0.5f, 0.5f, 0.0f}, 1.0f, 4, 0.5f)->SetTarget(boundTo);
         }},
        {"fade of a canvas group",
         [](Node* changed, Node* boundTo) {
             return DOFade(changed->AddComponent<CanvasGroup>(), 0.0f, 1.0f)->SetTarget(boundTo);
         }},
        {"colour of a widget",
         [](Node* changed, Node* boundTo) {
             return DOColor(changed->AddComponent<Image>(), Color::black(), 1.0f)->SetTarget(boundTo);
         }},
        {"part of a sequence bound elsewhere",
         [](Node* changed, Node* boundTo) {
             auto part = DOScale(changed, 2.0f, 1.0f)->SetTarget(boundTo);
             // The sequence is bound to the living node as well, which leaves the destroyed node
             // as the only reason to stop. The part is returned so that the loop watches it and
             // not the sequence.
             Sequence::Create()->Append(part)->SetTarget(boundTo);
             return part;
         }},
    };
    Node* kept = Node::Create("kept");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* changed = Node::Create("changed");
        int updates = 0;
        auto tween = c.start(changed, kept)->OnUpdate([&] { ++updates; });
        engine.Tick(0.25f);
        Destroy(changed);
        engine.Tick(0.25f);  // the node goes at the end of this frame
        // Taken after the frame in which the node goes, since an update during that frame is still
        // allowed.
        const int before = updates;
        // Only 0.75 s of the 1 s have passed here, so a tween that no longer plays was stopped by
        // the destruction and did not simply finish.
        engine.Tick(0.25f);
        EXPECT_FALSE(tween->IsPlaying());
        EXPECT_EQ(updates, before) << "the tween showed a value on a destroyed object";
    }
}

TEST_F(NodeTweenTest, ATweenOfAMissingNodeOrWidgetIsReportedAndHarmless) {
    CapturingLogSink log;
    // Even without a node the call returns a tween and not null, so callers can go on chaining
    // setters.
    auto tween = DOScale(nullptr, 2.0f, 1.0f)->SetEase(Ease::OutBack);
    // The cast gives the null pointer a widget type, which selects the DOFade overload for a
    // canvas group.
    auto fade = DOFade(static_cast<CanvasGroup*>(nullptr), 0.0f, 1.0f);
    engine.Tick(0.1f);
    EXPECT_FALSE(tween->IsPlaying());
    EXPECT_FALSE(fade->IsPlaying());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no node"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no widget"));
}

}  // namespace
