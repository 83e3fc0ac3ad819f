// Animator states authored as template properties, entered as the integer parameter changes.
#include "WidgetScene.h"

#include "platform/engine/CapturingLogSink.h"
#include "platform/engine/PropertyBag.h"
#include "platform/widgets/Animator.h"
#include "platform/widgets/CanvasGroup.h"

namespace {

// Drives an Animator from JSON text and checks what it does to the nodes its states name. The
// fixture builds a node tree under the animator, feeds this template through ReadProperties and
// enters the first state; the tests then change the integer parameter and look at the nodes. Each
// path in a "set" list is looked up from the animator's own node, so node names in SetUp must
// match the paths here. Later tests use templates of their own for warnings and timed values, then
// write the states out and copy the tree.
constexpr const char* TUTORIAL = R"({
  "parameters": {"State": 0},
  "states": [
    {"name": "Start", "when": {"State": 0},
     "set": [{"path": "Step1", "active": true}, {"path": "Step2", "active": false}, {"path": "Hand", "anchoredPosition": [0, 0]}]},
    {"name": "Second", "when": {"State": 1},
     "set": [{"path": "Step1", "active": false}, {"path": "Step2", "active": true},
             {"path": "Hand", "anchoredPosition": [120, -40, -5], "localScale": [1.2, 1.2, 1], "alpha": 0.5}]},
    {"name": "Done", "when": {},
     "set": [{"path": "Step2", "active": false}, {"path": "Hand", "color": "#FF0000"}, {"path": "Group", "alpha": 0.25}]}
  ]})";

class AnimatorTest : public WidgetScene {
protected:
    void SetUp() override {
        WidgetScene::SetUp();
        view = Node::Create("NoviceGuide", canvasNode);
        step1 = Node::Create("Step1", view);
        step2 = Node::Create("Step2", view);
        hand = AddImage(view, "Hand", {}, {50, 50});
        // Group carries a CanvasGroup while Hand has only its Image, which gives "alpha" two
        // different targets: the group's value here, the graphic's colour there.
        group = Node::Create("Group", view)->AddComponent<CanvasGroup>();
        animator = view->AddComponent<Animator>();
        animator->ReadProperties(PropertyBag(nlohmann::ordered_json::parse(TUTORIAL)));
        // The component was added before its states were read, so it is switched off first to make
        // the next call a real enable with the template in place.
        animator->SetEnabled(false);
        animator->SetEnabled(true);  // enabling enters the state the parameters select
    }
    Node* view = nullptr;
    Node* step1 = nullptr;
    Node* step2 = nullptr;
    Image* hand = nullptr;
    CanvasGroup* group = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, EachParameterValueEntersItsStateAndSetsItsProperties) {
    EXPECT_EQ(animator->currentStateName(), "Start");
    EXPECT_TRUE(step1->activeSelf());
    EXPECT_FALSE(step2->activeSelf());

    // The third number of a position goes to z, hence the comparison with anchoredPosition3D
    // below.
    animator->SetInteger("State", 1);
    EXPECT_EQ(animator->currentStateName(), "Second");
    EXPECT_FALSE(step1->activeSelf());
    EXPECT_TRUE(step2->activeSelf());
    EXPECT_EQ(hand->node()->transform()->anchoredPosition3D(), (Vector3{120, -40, -5}));
    EXPECT_EQ(hand->node()->transform()->localScale(), (Vector3{1.2f, 1.2f, 1}));
    EXPECT_EQ(hand->color.a, 0.5f) << "no canvas group on the hand: its graphic's alpha";

    // An empty "when" has no condition that could fail. It stands last in the list, and 0 and 1
    // still reach Start and Second.
    animator->SetInteger("State", 7);  // no state of its own: the catch-all state
    EXPECT_EQ(animator->currentStateName(), "Done");
    // "#FF0000" gives no alpha, which reads as 1, so the 0.5 left by Second is replaced too.
    EXPECT_EQ(hand->color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(group->alpha, 0.25f);

    animator->SetInteger("State", 0);
    EXPECT_EQ(animator->currentStateName(), "Start");
    EXPECT_EQ(hand->node()->transform()->anchoredPosition(), (Vector2{0, 0}));
}

// Setting a parameter on an inactive node stores the value but leaves the current state; enabling
// then picks the state from the stored value rather than from the template's 0.
TEST_F(AnimatorTest, ChangesWhileInactiveTakeEffectOnEnable) {
    view->SetActive(false);
    animator->SetInteger("State", 1);
    EXPECT_EQ(animator->currentStateName(), "Start");
    view->SetActive(true);
    EXPECT_EQ(animator->currentStateName(), "Second");
    EXPECT_EQ(animator->GetInteger("State"), 1);
}

TEST_F(AnimatorTest, MistakesAreReportedAndLeaveTheStateAlone) {
    // Created ahead of the mistakes so that their warnings land in it.
    CapturingLogSink sink;
    animator->SetInteger("Stage", 1);
    EXPECT_TRUE(sink.Contains(LogLevel::Warning, "parameter 'Stage' does not exist"));
    EXPECT_EQ(animator->currentStateName(), "Start");

    // This animator sits on no node: both warnings come from reading the template alone, before
    // any state is entered.
    Animator other;
    other.ReadProperties(PropertyBag(nlohmann::ordered_json::parse(
        R"({"parameters": {"State": 0}, "states": [{"name": "A", "when": {"Mode": 1}, "set": [{"path": "X", "wobble": 1}]}]})")));
    EXPECT_TRUE(sink.Contains(LogLevel::Warning, "undeclared parameter 'Mode'"));
    EXPECT_TRUE(sink.Contains(LogLevel::Warning, "unknown state property 'wobble'"));

    // A path that finds no node is reported when its state is entered. Start is already current,
    // so the parameter goes to 1 and back to 0 to enter it again.
    AnimatorNodeSetting missing;
    missing.path = "Missing";
    missing.active = true;
    animator->states[0].settings.push_back(missing);
    animator->SetInteger("State", 1);
    animator->SetInteger("State", 0);
    EXPECT_TRUE(sink.Contains(LogLevel::Warning, "names no node 'Missing'"));
}

TEST_F(AnimatorTest, StatesWithADurationTweenTheirValuesAndTheNextStateStopsThem) {
    Animator* moving = Node::Create("Demo", canvasNode)->AddComponent<Animator>();
    Image* arrow = AddImage(moving->node(), "Arrow", {}, {10, 10});
    moving->ReadProperties(PropertyBag(nlohmann::ordered_json::parse(R"({
      "parameters": {"State": 0},
      "states": [{"name": "Rest", "when": {"State": 0}, "set": []},
                 {"name": "Point", "when": {"State": 1},
                  "set": [{"path": "Arrow", "anchoredPosition": [100, 0], "alpha": 0, "duration": 1, "ease": "Linear"}]},
                 {"name": "Back", "when": {"State": 2}, "set": [{"path": "Arrow", "localScale": [2, 2, 1]}]}]})")));
    moving->SetInteger("State", 1);
    EXPECT_EQ(arrow->node()->transform()->anchoredPosition().x, 0) << "tweened, not set";
    // Half of the one-second linear tween: x goes from 0 to 100 and stands at 50, alpha goes from
    // 1 to 0 and stands at 0.5.
    engine.Tick(0.5f);
    EXPECT_NEAR(arrow->node()->transform()->anchoredPosition().x, 50, 1e-3f);
    EXPECT_NEAR(arrow->color.a, 0.5f, 1e-3f);

    // Back sets only the scale, yet entering it also ends the position tween; if that ran on, this
    // second half would bring x to 100.
    moving->SetInteger("State", 2);
    engine.Tick(0.5f);
    EXPECT_NEAR(arrow->node()->transform()->anchoredPosition().x, 50, 1e-3f) << "stopped where it was";
    EXPECT_EQ(arrow->node()->transform()->localScale(), (Vector3{2, 2, 1}));

    PropertyBag written;
    moving->WriteProperties(written);
    EXPECT_EQ(written.Values()["states"][1]["set"][0]["duration"], 1.0f);
    EXPECT_EQ(written.Values()["states"][1]["set"][0]["ease"], "Linear");
}

TEST_F(AnimatorTest, ACopyAndAWrittenTemplateKeepTheStates) {
    PropertyBag written;
    animator->WriteProperties(written);
    Animator reread;
    reread.ReadProperties(PropertyBag(written.Values()));
    // The second writing is compared with the first, not with the template text, so a value may
    // change its notation once but must then stay stable.
    PropertyBag rewritten;
    reread.WriteProperties(rewritten);
    EXPECT_EQ(rewritten.Values(), written.Values());
    EXPECT_EQ(written.Values()["states"][1]["set"][2]["anchoredPosition"], (nlohmann::ordered_json{120, -40, -5}));

    Node* copy = Instantiate(view);
    Animator* copied = copy->GetComponent<Animator>();
    // Paths are resolved under the copy's own node. The original stays in Start, where Step2 is
    // inactive.
    copied->SetInteger("State", 1);
    EXPECT_TRUE(copy->Find("Step2")->activeSelf());
    EXPECT_FALSE(step2->activeSelf()) << "the copy animates its own nodes";
}

}  // namespace
