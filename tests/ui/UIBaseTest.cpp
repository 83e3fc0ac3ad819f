// The base form's own operations: what it does without a view, closing a form the manager
// does not know, bindings and links, its base Redisplay, the look-ups of controls below
// its view, button handlers and messages.
#include "UIFormsFixture.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/ComponentMethods.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"
#include "ui/base/MyMessageType.h"
#include "ui/UIMaskMgr.h"

namespace {

using UIBaseTest = UIFormsFixture;

// A form that counts the messages it receives.
class ListeningForm : public TestForm {
public:
    // Keeps a count as well as the last key, so a message that wrongly arrives shows even when it
    // repeats the key before it.
    void OnMessage(const KeyValuesUpdate& message) {
        ++received;
        lastKey = message.Key();
    }
    int received = 0;
    int lastKey = 0;
};

// The mask belongs to the shown pop-up. It tells Hide, which does nothing on a form with no view,
// from Destroy, which runs its action and takes the pop-up mask down even then.
TEST_F(UIBaseTest, AFormWithoutAViewShowsNothingButItsDestroyStillCleansUp) {
    auto shown = TestForm::PopUp("HintUI");
    ASSERT_TRUE(UIMaskMgr::GetInstance()->_GoPopLayerMask->activeSelf());

    auto orphan = std::make_shared<TestForm>();
    orphan->CurrentUIType().UIForms_Type = UIFormsType::PopUp;
    int destroyActions = 0;
    orphan->SetDestroyAction([&] { ++destroyActions; });
    orphan->Show();
    orphan->Hide();
    EXPECT_FALSE(orphan->IsShowing());
    EXPECT_TRUE(UIMaskMgr::GetInstance()->_GoPopLayerMask->activeSelf()) << "Hide without a view does nothing";
    orphan->Destroy();
    EXPECT_EQ(destroyActions, 1);
    // The mask is shared by the layer: destroying the orphan switches it off although the other
    // pop-up is still shown.
    EXPECT_FALSE(UIMaskMgr::GetInstance()->_GoPopLayerMask->activeSelf());
    EXPECT_EQ(Manager().uiCamera->depth, 100.0f);
    EXPECT_TRUE(shown->IsShowing());
}

// Close on an unregistered form logs a warning and an info line, then still destroys the form.
// LevelUI must keep both its registration and its place in the stack.
TEST_F(UIBaseTest, ClosingAFormTheManagerDoesNotKnowDestroysItAndLeavesTheStacksAlone) {
    auto level = TestForm::Normal("LevelUI");
    auto stranger = std::make_shared<TestForm>();
    stranger->uiName = "Stranger";
    int destroyActions = 0;
    stranger->SetDestroyAction([&] { ++destroyActions; });
    stranger->Close();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "没有找到此UI界面 name:Stranger"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "UI Manager can not close:Stranger"));
    EXPECT_EQ(destroyActions, 1);
    EXPECT_EQ(RegisteredNames(), (std::vector<std::string>{"LevelUI"}));
    EXPECT_EQ(NormalStack(), (std::vector<UIManager::UIBasePtr>{level}));
}

TEST_F(UIBaseTest, AFormMustBeSharedToShow) {
    // A local object with no shared_ptr owner. The attempt must fail before a view is made or a
    // name is registered.
    TestForm unshared;
    EXPECT_FALSE(unshared.CreateAndAttachRoot("HintUI"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "HintUI: a form must be held by a std::shared_ptr"));
    EXPECT_FALSE(unshared.root);
    EXPECT_TRUE(RegisteredNames().empty());
}

TEST_F(UIBaseTest, BindingsAllowDuplicatesAndUnbindingTakesTheFirst) {
    auto level = std::make_shared<TestForm>();
    auto hint = std::make_shared<TestForm>();
    auto gold = std::make_shared<TestForm>();
    level->BindUIForm(hint);
    level->BindUIForm(gold);
    level->BindUIForm(hint);
    // A form that was never bound: the list keeps its three entries.
    level->UnbindUIForm(std::make_shared<TestForm>());
    EXPECT_EQ(level->BindedPopUpUIForm.size(), 3u);
    level->UnbindUIForm(hint);
    // From hint, gold, hint the first hint is taken. Removing the last one would have left hint,
    // gold.
    EXPECT_EQ(level->BindedPopUpUIForm, (std::vector<std::shared_ptr<UIBase>>{gold, hint}));
}

TEST_F(UIBaseTest, BaseRedisplayRunsItsActionShowsLinkedFormsAndRemasksAPopUp) {
    TestForm::Normal("LevelUI");
    // The last argument turns rebuilding off: the view is built once and Redisplay goes to the
    // base version.
    auto hint = TestForm::Create("HintUI", UIFormsType::PopUp, UIFormsShowMode::PopUp, {}, false);
    auto linked = TestForm::Create("ToastUI", UIFormsType::Front, UIFormsShowMode::Mixed, {}, false);
    hint->LinkUIForm(linked);
    int actions = 0;
    hint->SetRedisplayAction([&] { ++actions; });
    hint->Hide();
    linked->Hide();
    // Kept to show that the base Redisplay shows the same view again and does not build another.
    Node* view = hint->root.Get();
    hint->Redisplay();
    EXPECT_EQ(actions, 1);
    EXPECT_TRUE(linked->IsShowing());
    EXPECT_TRUE(hint->IsShowing());
    EXPECT_EQ(hint->root.Get(), view);
    EXPECT_TRUE(UIMaskMgr::GetInstance()->_GoPopLayerMask->activeSelf());

    // Closing the linked forms closes each and forgets them.
    hint->CloseAndClearLinkedUI();
    // Views go at the end of the frame, so the linked form's root is empty only after a tick.
    Tick();
    EXPECT_FALSE(linked->root);
    EXPECT_TRUE(hint->LinkedPopUpUIForm.empty());
}

TEST_F(UIBaseTest, AFixedFormsBaseRedisplayBringsItsMaskBackButNotAHiddenView) {
    auto bar = TestForm::Create("TopBar", UIFormsType::Fixed, UIFormsShowMode::Mixed, {}, false);
    bar->Hide();
    // Bound by reference to the manager's own member, so the checks read its present state.
    const Ref<Node>& mask = UIMaskMgr::GetInstance()->_GoFixedLayerMask;
    ASSERT_FALSE(mask->activeSelf());
    bar->Redisplay();
    EXPECT_TRUE(mask->activeSelf());
    EXPECT_FALSE(bar->IsShowing());
    // For a fixed form the base Redisplay restores the mask alone; the view hidden by Hide has to
    // be made active separately.
    bar->SetRootActive(true);
    EXPECT_TRUE(bar->IsShowing());
}

// A look-up tries the name as a path from the view before it searches downwards. Failures come in
// two kinds: a node that is missing logs an error, a node without the wanted component logs a
// warning; both give null.
TEST_F(UIBaseTest, ControlsAreFoundByPathFirstThenDepthFirst) {
    auto hint = TestForm::PopUp("HintUI");
    Node* label = hint->FindAChild("Label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->parent(), hint->root.Get()) << "the direct child, though Panel/Label comes first depth-first";
    EXPECT_EQ(hint->FindAChild("Panel/Label")->parent()->name, "Panel");
    // Close exists but carries a Button, not a Text, so the node is found and the component is
    // not.
    EXPECT_EQ(hint->FindAChild<Text>("Close"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "没有找到此控件: Close<Text>"));
    EXPECT_EQ(hint->FindAChild("Nope"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "没有找到此节点: Nope"));

    EXPECT_EQ(hint->FindAChildByType("Close", "Button"), hint->FindAChild<Button>("Close"));
    EXPECT_EQ(hint->FindAChildByType("Close", "Text"), nullptr);
    EXPECT_EQ(hint->SetText("Panel/Label", "Use the shuffle")->text, "Use the shuffle");
    auto star = std::make_shared<Sprite>();
    EXPECT_EQ(hint->SetImage("Panel", star)->sprite, star);
    EXPECT_FALSE(hint->SetActive("Panel/Label", false)->activeSelf());
    EXPECT_EQ(hint->SetText("Nope", "x"), nullptr);
    // The setters return what they changed, or null. Label has no Image, and as seen below no
    // Button, so nothing is set or bound on it.
    EXPECT_EQ(hint->SetImage("Label", star), nullptr);
    EXPECT_EQ(hint->SetActive("Nope", true), nullptr);
    EXPECT_EQ(hint->AddBtnListener("Label", [] {}), nullptr);
    EXPECT_EQ(hint->GetTypeName(), "TestForm");
}

// Counts the clicks a template binds to it.
class ClickTally : public Component {
public:
    // Registered under the name "Count" by the test below, so a click binding stored in a template
    // can reach it.
    void Count() { ++count; }
    int count = 0;
};

TEST_F(UIBaseTest, ReplacingAButtonsHandlersDropsTheClickBindingOfItsTemplateToo) {
    // Both registrations come before the form is opened, since the template's component and its
    // click binding are resolved by name when the view is built.
    ComponentRegistry::Instance().Register<ClickTally>("ClickTally");
    ComponentMethods::Instance().RegisterMethod<ClickTally>("Count", &ClickTally::Count);
    for (const bool clearFirst : {false, true}) {
        SCOPED_TRACE(clearFirst ? "clear first" : "add");
        auto form = TestForm::Normal("BoundUI");
        auto* tally = form->root->GetComponent<ClickTally>();
        ASSERT_NE(tally, nullptr);
        int added = 0;
        // With false the new handler joins the template's binding and one tap counts on both
        // sides; with true the binding is dropped, so added is 1 and tally stays 0.
        form->AddBtnListener("Play", [&] { ++added; }, clearFirst);
        TapOn(form, "Play");
        EXPECT_EQ(added, 1);
        EXPECT_EQ(tally->count, clearFirst ? 0 : 1);
    }
}

TEST_F(UIBaseTest, ButtonHandlersAreAddedOrReplacedAndDieWithTheForm) {
    auto home = TestForm::Normal("MainUI");
    std::vector<char> clicks;
    home->AddBtnListener("Play", [&] { clicks.push_back('a'); });
    home->AddBtnListener("Play", [&] { clicks.push_back('b'); }, false);
    TapOn(home, "Play");
    EXPECT_EQ(clicks, (std::vector<char>{'a', 'b'}));
    // Without the flag the call replaces. The second tap adds only 'c', giving a, b, c; had the
    // earlier handlers stayed, the list would be a, b, a, b, c.
    home->AddBtnListener("Play", [&] { clicks.push_back('c'); });
    TapOn(home, "Play");
    EXPECT_EQ(clicks, (std::vector<char>{'a', 'b', 'c'}));

    // A handler made with WeakCall (a timer's, an advertisement's) does nothing once the
    // form is gone; the form's view holds it until the view has gone.
    auto hint = TestForm::PopUp("HintUI", [](UIType& type) { type.NeedBind = false; });
    // Holds the form weakly, so keeping this action does not keep the form alive.
    const UIBase::Action close = hint->WeakCall(&TestForm::Close);
    std::weak_ptr<TestForm> watched = hint;
    // The form's holders are released one after another: the manager's records here, then its
    // view, then the local pointer. The tick is needed because the view still holds the form until
    // the frame ends.
    UIManager::ClearAllCache();
    Destroy(hint->root.Get());
    hint.reset();
    Tick();
    ASSERT_TRUE(watched.expired());
    // If the form were still reached, Close would log the warning for a form the manager does not
    // know.
    close();
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "没有找到此UI界面")) << "the freed form was not asked to close";
}

TEST_F(UIBaseTest, MessagesReachAListeningFormUntilItStopsOrGoes) {
    auto form = std::make_shared<ListeningForm>();
    // Made from a weak reference, so the table does not keep the form alive once the test drops
    // it.
    auto handler = MessageCenter::DelMessageDelivery(form->WeakSelf<ListeningForm>(), &ListeningForm::OnMessage);
    form->ReceiveMsg(MyMessageType::GAME_UI, handler);
    form->SendMsg(MyMessageType::GAME_UI, 10002, 25);
    EXPECT_EQ(form->received, 1);
    EXPECT_EQ(form->lastKey, 10002);
    form->SendMsg(MyMessageType::HINT_UI, 10003);
    EXPECT_EQ(form->received, 1);

    // A handler built anew from the same form and method equals the one added, so the original
    // need not be kept.
    form->RemoveMsgListener(MyMessageType::GAME_UI,
                            MessageCenter::DelMessageDelivery(form->WeakSelf<ListeningForm>(), &ListeningForm::OnMessage));
    form->SendMsg(MyMessageType::GAME_UI, 10002);
    EXPECT_EQ(form->received, 1);

    // Listening again shows the second way out: the form goes without removing its handler. The
    // entry still counts as 1, but the send must not touch the freed form.
    form->ReceiveMsg(MyMessageType::GAME_UI, handler);
    form.reset();
    MessageCenter::SendMessage(MyMessageType::GAME_UI, 10001);
    EXPECT_EQ(MessageCenter::ListenerCount(MyMessageType::GAME_UI), 1) << "the listener is left, but calls nothing";
}

TEST_F(UIBaseTest, OnDestroyRootRunsItsActionOnceEachTimeTheViewGoes) {
    auto hint = TestForm::PopUp("HintUI");
    int actions = 0;
    hint->SetOnDestroyAction([&] { ++actions; });
    hint->Close();
    EXPECT_EQ(actions, 0) << "the view goes at the end of the frame";
    // Two frames, so that a second run of the action in the frame after the view went would be
    // noticed too.
    Tick(2);
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(hint->viewsDestroyed, 1);
}

}  // namespace
