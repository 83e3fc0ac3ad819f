// The spotlight: a copy of the node above the cover, the node itself hidden until the tap
// that closes it, and a tip box that stays inside the screen near its edges.
#include "screens/GuideUI.h"

#include "platform/widgets/Image.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Text.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

namespace {

class GuideUITest : public GameFixture {
protected:
    // A 120-unit square on the board layer, its centre at `at` from the screen's centre.
    Node* Spot(Vector2 at) {
        Node* spot = Node::Create("Spot", UIManager::GetInstance()->_CanTransformNormal.Get());
        spot->transform()->SetSizeDelta({120, 120});
        spot->transform()->SetAnchoredPosition(at);
        spot->AddComponent<Image>();
        return spot;
    }
    static Vector3 TipAt(const GuideUI& form) { return AppHelper::FindTheChild(form.root.Get(), "GuideTip")->transform()->localPosition(); }
    static Rect TipRect(const GuideUI& form) { return AppHelper::FindTheChild(form.root.Get(), "GuideTip")->transform()->rect(); }
    // Where a node of the form lies on the screen.
    static Rect OnScreen(const GuideUI& form, const char* name) {
        const auto corners = AppHelper::FindTheChild(form.root.Get(), name)->transform()->GetWorldCorners();
        return {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
    }
};

TEST_F(GuideUITest, TheCopyStandsAboveTheCoverAndTheNodeReturnsWithTheCallbackOnClose) {
    Node* spot = Spot({100, -300});
    int calls = 0;
    auto form = GuideUI::Create(spot, [&calls] { ++calls; }, "Mind the bomb");
    Tick();
    EXPECT_EQ(AppHelper::GetTheChildComponent<Text>(form->root.Get(), "GuideTipLabel")->text, "Mind the bomb");
    EXPECT_FALSE(spot->activeSelf()) << "the node hides while its copy shows";
    Node* copy = form->root->GetChild(1);
    EXPECT_NE(copy, spot);
    EXPECT_EQ(copy->name, "Spot(Clone)");
    EXPECT_NEAR(copy->transform()->position().x, spot->transform()->position().x, 0.01);
    EXPECT_NEAR(copy->transform()->position().y, spot->transform()->position().y, 0.01);
    EXPECT_NEAR(TipAt(*form).x, 100, 0.01);
    EXPECT_NEAR(TipAt(*form).y, -100, 0.01) << "200 units above the node";

    // The opener keeps no hold of the form, so neither does the test from here on.
    Node* button = AppHelper::FindTheChild(form->root.Get(), "Button");
    const std::weak_ptr<GuideUI> closed = form;
    form.reset();
    TapOn(button);
    Tick();
    EXPECT_TRUE(closed.expired());
    EXPECT_TRUE(spot->activeSelf()) << "the node shows again at its place";
    EXPECT_EQ(calls, 1);
}

// Behaviour of a node's own that no copy can take, as a bomb tile's countdown.
class Countdown : public Component {};

TEST_F(GuideUITest, TheCopyShowsTheNodeAndLeavesItsBehaviourOutWithoutAWarning) {
    Node* spot = Spot({0, 0});
    spot->AddComponent<Countdown>();
    Node::Create("Digits", spot)->AddComponent<Countdown>();
    auto form = GuideUI::Create(spot, [] {}, "Mind the bomb");
    Tick();
    Node* copy = form->root->GetChild(1);
    EXPECT_NE(copy->GetComponent<Image>(), nullptr) << "it looks like the node";
    EXPECT_EQ(copy->GetComponent<Countdown>(), nullptr);
    ASSERT_EQ(copy->childCount(), 1);
    EXPECT_EQ(copy->GetChild(0)->GetComponent<Countdown>(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning, ""), 0) << "a picture of the node needs none of its behaviour";
}

TEST_F(GuideUITest, TheTipBoxStaysInsideTheScreenNearTheLeftRightAndTopEdges) {
    struct Case {
        Vector2 at;
        const char* edge;
    };
    const Case cases[] = {{{-500, 0}, "left"}, {{500, 0}, "right"}, {{0, 900}, "top"}, {{-500, 900}, "top left"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edge);
        Node* spot = Spot(c.at);
        auto form = GuideUI::Create(spot, nullptr, "Tip");
        Tick();
        const Rect screen = form->root->transform()->rect();
        const Vector3 at = TipAt(*form);
        const Rect box = TipRect(*form);
        EXPECT_GE(at.x - box.width / 2, -screen.width / 2 - 0.01);
        EXPECT_LE(at.x + box.width / 2, screen.width / 2 + 0.01);
        EXPECT_LE(at.y + box.height / 2, screen.height / 2 + 0.01);
        if (c.at.y > 800) {
            EXPECT_NEAR(at.y + box.height / 2, screen.height / 2, 0.01) << "at the top edge";
        }
        form->Close();
        Tick();
        EXPECT_TRUE(spot->activeSelf());
    }
}

// The tap hint travels inside the tip box, under the tip, so it never stands over the dimmed
// board or its buttons, wherever the box goes.
TEST_F(GuideUITest, TheTapHintReadsInsideTheTipBoxUnderTheTip) {
    for (const Vector2 at : {Vector2{100, -300}, Vector2{-500, 900}}) {
        SCOPED_TRACE(at.x);
        auto form = GuideUI::Create(Spot(at), nullptr, "Mind the bomb");
        Tick();
        EXPECT_EQ(AppHelper::GetTheChildComponent<Text>(form->root.Get(), "TapText")->text, "Tap anywhere to go on");
        const Rect hint = OnScreen(*form, "TapText");
        const Rect box = OnScreen(*form, "GuideTip");
        EXPECT_TRUE(hint.x >= box.x && hint.xMax() <= box.xMax() && hint.y >= box.y && hint.yMax() <= box.yMax())
            << "inside the tip box";
        EXPECT_LE(hint.yMax(), OnScreen(*form, "GuideTipLabel").y + 0.01f) << "under the tip, not over it";
        form->Close();
        Tick();
    }
}

}  // namespace
