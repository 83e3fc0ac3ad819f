// The forms manager as the screens use it: set-up from the framework's templates, the show
// modes, the layers, draw orders and depths of views, the pop-up push, input blocking and
// the fade-to-black close.
#include "UIFormsFixture.h"

#include "platform/widgets/Button.h"
#include "platform/widgets/Camera.h"
#include "platform/widgets/CanvasScaler.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/SortingGroup.h"
#include "ui/base/BehaviourDelegate.h"
#include "ui/base/MessageCenter.h"
#include "ui/WaitingPanel.h"
#include "ui/base/MyMessageType.h"
#include "ui/base/NodeTags.h"
#include "ui/UIMaskMgr.h"

#include <algorithm>
#include <iterator>

namespace {

using UIManagerTest = UIFormsFixture;

// Whether a node is in the set kept across scene loads.
bool IsKept(Engine& engine, const Node* node) {
    // Looks only at the roots of the kept scene, so a node that is kept as the child of another is
    // not found.
    const auto kept = engine.KeptScene().GetRootGameObjects();
    return std::find(kept.begin(), kept.end(), node) != kept.end();
}

// Checks the finished set-up, then repeats it with a second manager. Canvas, camera and manager
// node must be roots of the kept scene to live through scene loads, while the waiting panel and
// the input block exist from the start but are inactive.
TEST_F(UIManagerTest, SetUpBuildsTheCanvasWithItsLayersCameraAndWaitingPanelOnce) {
    UIManager& manager = Manager();
    EXPECT_EQ(UIManager::GetInstance(), &manager);
    ASSERT_TRUE(manager.uiCanvas);
    Node* canvas = manager._CanvasTransform.Get();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->tag, "_TagCanvas");
    EXPECT_EQ(manager.uiCanvas->node(), canvas);
    EXPECT_EQ(UIManager::canvasReferenceResolution.x, 1080.0f);
    EXPECT_EQ(UIManager::canvasReferenceResolution.y, 1920.0f);

    ASSERT_TRUE(manager.uiCamera);
    EXPECT_EQ(manager.uiCamera->node()->tag, "_TagUICamera");
    EXPECT_EQ(manager.uiCamera->depth, 100.0f);
    EXPECT_EQ(manager.uiCanvas->worldCamera.Get(), manager.uiCamera.Get());
    ASSERT_TRUE(manager.ui3DCamera);
    EXPECT_EQ(manager.ui3DCamera->node()->name, "UI3DMaskCamera");

    EXPECT_TRUE(IsKept(engine, canvas));
    EXPECT_TRUE(IsKept(engine, manager.uiCamera->node()));
    EXPECT_TRUE(IsKept(engine, manager.node()));
    EXPECT_EQ(manager.node()->name, "_UIManager");

    ASSERT_TRUE(manager._waitingPanel);
    EXPECT_EQ(manager._waitingPanel->node()->parent(), manager._CanTransformWaiting.Get());
    EXPECT_FALSE(manager._waitingPanel->node()->activeSelf()) << "hidden until asked for";
    ASSERT_TRUE(manager._CanTransformBlock);
    EXPECT_FALSE(manager._CanTransformBlock->activeSelf());

    // Layers are drawn in the order of their values, with room for 5 orders per stacked
    // pop-up: twenty pop-ups at least fit below the tutorial layer.
    const UIFormsType layers[] = {UIFormsType::Normal, UIFormsType::Fixed,       UIFormsType::Middle,
                                  UIFormsType::PopUp,  UIFormsType::NoviceGuide, UIFormsType::Front,
                                  UIFormsType::Waiting};
    // Each layer is compared with the one before it, which proves the whole order.
    for (size_t i = 1; i < std::size(layers); ++i) EXPECT_LT(Base(layers[i - 1]), Base(layers[i])) << i;
    // Pop-ups start at base + 1 and step by 5, so the twentieth is at base + 96 and its five
    // orders end at base + 100. A gap of 101 or more keeps them all below the tutorial layer.
    EXPECT_GE(Base(UIFormsType::NoviceGuide) - Base(UIFormsType::PopUp), 5 * 20 + 1);

    // A second manager's set-up (after the first is gone) takes the tagged canvas and
    // camera that exist instead of making new ones.
    Node* camera = manager.uiCamera->node();
    // Destroyed at once and not at the end of the frame, so the next GetInstance() has to set up a
    // new manager.
    DestroyImmediate(manager.node());
    EXPECT_EQ(UIManager::GetInstance()->_CanvasTransform.Get(), canvas);
    EXPECT_EQ(UIManager::GetInstance()->uiCamera->node(), camera);
    Tick();
}

// Not only the nodes must stay: the manager's record of the current normal form still has to name
// the same form after the change.
TEST_F(UIManagerTest, CanvasAndFormsSurviveASceneChange) {
    engine.RegisterScene("Hall", [] { Node::Create("HallRoot"); });
    auto level = TestForm::Normal("LevelUI");
    engine.LoadScene("Hall");
    Tick();
    EXPECT_TRUE(level->IsShowing());
    EXPECT_TRUE(NodeTags::FindWithTag("_TagCanvas"));
    EXPECT_EQ(UIManager::GetCurrentNormalView(), level);
}

TEST_F(UIManagerTest, AViewIsACopyOfItsTemplateOnItsLayerTaggedAndForwardingItsDestruction) {
    auto level = TestForm::Normal("LevelUI");
    ASSERT_TRUE(level->root);
    EXPECT_EQ(level->uiName, "LevelUI");
    EXPECT_EQ(level->root->parent(), Manager()._CanTransformNormal.Get());
    EXPECT_EQ(level->root->tag, "_TagView");
    auto* forwarder = level->root->GetComponent<BehaviourDelegate>();
    ASSERT_NE(forwarder, nullptr);
    // The forwarder holds the form by a weak reference, hence the lock; it passes the end of the
    // view on to the form.
    EXPECT_EQ(forwarder->uIBase.lock(), level);
    EXPECT_EQ(OrderOf(*level), Base(UIFormsType::Normal));
    // Sorting groups inside the view, inactive ones too, take the view's order.
    for (auto* group : level->root->GetComponentsInChildren<SortingGroup>(true)) {
        EXPECT_EQ(group->sortingOrder, Base(UIFormsType::Normal)) << group->node()->name;
    }
    // Guards the loop above, which would also pass if the template had no sorting groups at all.
    EXPECT_EQ(level->root->GetComponentsInChildren<SortingGroup>(true).size(), 2u);

    // Rebuilding the view replaces it; the old one goes at the end of the frame and its
    // destruction reaches the form once.
    Node* first = level->root.Get();
    level->Redisplay();
    EXPECT_NE(level->root.Get(), first);
    // The old view is replaced but not yet destroyed, so the form has not been told.
    EXPECT_EQ(level->viewsDestroyed, 0);
    Tick();
    EXPECT_EQ(level->viewsDestroyed, 1);
    // One more frame shows that the form is not told a second time.
    Tick();
    EXPECT_EQ(level->viewsDestroyed, 1);
}

// The opener keeps no hold of its form: once the manager lets go (a pop-up closed, a normal
// form replaced by a new one of its name, as each level's game form replaces the last), the view still owes the form its OnDestroyRoot at the end of
// the frame, and the form must go after it.
TEST_F(UIManagerTest, AFormHeldOnlyByTheManagerSeesItsViewGoAndThenIsReleased) {
    // Each case gives a way to open a form and a way to make the manager let go of it; the checks
    // after that are the same.
    struct Case {
        const char* what;
        std::function<std::shared_ptr<TestForm>()> open;
        std::function<void(TestForm&)> leave;
    };
    const Case cases[] = {
        {"closed pop-up", [] { return TestForm::PopUp("GoldUI"); }, [](TestForm& form) { form.Close(); }},
        {"normal form replaced by another of its name", [] { return TestForm::Normal("LevelUI"); },
         [](TestForm&) { TestForm::Normal("LevelUI"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int releases = 0;
        std::weak_ptr<TestForm> held;
        {
            // Lives only in this block. After it the test has just a weak reference, so anything
            // that keeps the form alive is the program's own hold.
            auto form = c.open();
            form->SetOnDestroyAction([&releases] { ++releases; });
            held = form;
            c.leave(*form);
        }
        EXPECT_FALSE(held.expired()) << "its view, still there until the end of the frame, holds it";
        Tick();
        // Expiry alone would not show that OnDestroyRoot ran before the form was freed, so the
        // count is checked as well.
        EXPECT_EQ(releases, 1) << "OnDestroyRoot ran";
        EXPECT_TRUE(held.expired()) << "nothing holds it after its view has gone";
    }
}

TEST_F(UIManagerTest, ShowingANormalFormReplacesTheOtherNormalViewsAndKeepsThemAsHistory) {
    // The lobby flag decides what happens to this view when another normal form is shown: it is
    // hidden and keeps its root.
    auto home = TestForm::Normal("MainUI", [](UIType& type) { type.IsLobbyView = true; });
    auto level = TestForm::Normal("LevelUI");
    auto bar = TestForm::Create("TopBar", UIFormsType::Fixed, UIFormsShowMode::Mixed);
    ASSERT_TRUE(Registered("TopBar"));
    auto shop = TestForm::Normal("ShopUI");
    // Replaced views go at the end of the frame; before this tick their roots could still be set.
    Tick();

    // The lobby is hidden, not destroyed; other normal views go; fixed forms leave too.
    EXPECT_TRUE(home->root);
    EXPECT_FALSE(home->IsShowing());
    EXPECT_FALSE(level->root);
    EXPECT_FALSE(bar->root);
    EXPECT_FALSE(Registered("TopBar"));
    EXPECT_TRUE(shop->IsShowing());
    // A form whose view is gone stays in the stack as history, so level is listed although it has
    // no root.
    EXPECT_EQ(NormalStack(), (std::vector<UIManager::UIBasePtr>{home, level, shop}));

    // Showing a registered normal form again moves it to the top and drops its old record.
    level->Redisplay();
    Tick();
    // The old entry of level is dropped before the new one goes on top: home, level, shop becomes
    // home, shop, level.
    EXPECT_EQ(NormalStack(), (std::vector<UIManager::UIBasePtr>{home, shop, level}));
    EXPECT_TRUE(level->IsShowing());
    EXPECT_FALSE(shop->root);
    const std::vector<std::string> names = RegisteredNames();
    // The registered name must not be doubled either, since showing the form again passes through
    // registration a second time.
    EXPECT_EQ(std::count(names.begin(), names.end(), "LevelUI"), 1);
}

// Showing the lobby again starts afresh: the stack shrinks from three forms to home, the other
// names are unregistered and the message table is emptied. Listeners that must outlast a return to
// the lobby have to be added again after it.
TEST_F(UIManagerTest, ShowingALobbyFormDropsTheNormalHistoryAndEveryListener) {
    auto home = TestForm::Normal("MainUI", [](UIType& type) { type.IsLobbyView = true; });
    TestForm::Normal("LevelUI");
    TestForm::Normal("ShopUI");
    // A handler made from a plain callable, with no form behind it, so its removal cannot come
    // from a form being destroyed.
    MessageCenter::AddMsgListener(MyMessageType::GAME_UI,
                                  MessageCenter::DelMessageDelivery::FromCallable([](const KeyValuesUpdate&) {}));

    home->Redisplay();
    Tick();
    EXPECT_EQ(NormalStack(), (std::vector<UIManager::UIBasePtr>{home}));
    EXPECT_EQ(RegisteredNames(), (std::vector<std::string>{"MainUI"}));
    EXPECT_EQ(MessageCenter::ListenerCount(MyMessageType::GAME_UI), 0);
    EXPECT_TRUE(home->IsShowing());
    EXPECT_EQ(UIManager::GetLobbyView(), home);
    EXPECT_TRUE(UIManager::IsInLeagueView());
    EXPECT_TRUE(UIManager::IsCurrentViewLeagueView());
}

// The layer and the show mode are set separately. With this pair the view is built and placed by
// its layer, but the form is neither registered nor stacked, so the manager cannot find it by name
// later.
TEST_F(UIManagerTest, AFixedFormShownAsNormalGetsItsViewAndMaskButNoPlaceInTheStacks) {
    auto bar = TestForm::Create("TopBar", UIFormsType::Fixed, UIFormsShowMode::Normal);
    ASSERT_TRUE(bar->IsShowing());
    EXPECT_EQ(bar->root->parent(), Manager()._CanTransformFixed.Get());
    EXPECT_EQ(OrderOf(*bar), Base(UIFormsType::Fixed));
    EXPECT_TRUE(UIMaskMgr::GetInstance()->_GoFixedLayerMask->activeSelf());
    EXPECT_TRUE(RegisteredNames().empty());
    EXPECT_TRUE(NormalStack().empty());
}

// Orders rise by 5 and depths fall by 200 for each stacked pop-up: base + 1 and -100 for the
// first, base + 6 and -300 for the second, -500 for the third, whatever their names are.
TEST_F(UIManagerTest, StackedPopUpsOfOneNameGetNamesOrdersAndDepthsOfTheirOwn) {
    auto level = TestForm::Normal("LevelUI");
    auto first = TestForm::PopUp("HintUI");
    const int base = Base(UIFormsType::PopUp);
    EXPECT_EQ(first->uiName, "HintUI");
    EXPECT_EQ(first->root->parent(), Manager()._CanTransformPopUp.Get());
    EXPECT_EQ(OrderOf(*first), base + 1);
    EXPECT_EQ(DepthOf(*first), -100.0f);
    // The template's own draw-order canvas is used, not doubled.
    EXPECT_EQ(first->root->GetComponents<Canvas>().size(), 1u);

    // Numbered, never by memory address, so logs and automation read the same every run.
    auto second = TestForm::PopUp("HintUI");
    EXPECT_EQ(second->uiName, "HintUI&&2");
    EXPECT_TRUE(Registered("HintUI"));
    EXPECT_TRUE(Registered(second->uiName));
    EXPECT_EQ(PopUpStack(), (std::vector<UIManager::UIBasePtr>{first, second}));
    // A pushed pop-up hides the one below it but leaves it in the stack.
    EXPECT_FALSE(first->IsShowing());
    EXPECT_TRUE(second->IsShowing());
    EXPECT_EQ(OrderOf(*second), base + 6);
    EXPECT_EQ(DepthOf(*second), -300.0f);
    EXPECT_EQ(TestForm::PopUp("GoldUI")->root->transform()->localPosition().z, -500.0f);
    // The number counts forms of the same name: GoldUI in between takes none, so the third HintUI
    // gets 3 though it is the fourth pop-up.
    EXPECT_EQ(TestForm::PopUp("HintUI")->uiName, "HintUI&&3");

    // Every one is bound to the normal form below them.
    EXPECT_EQ(level->BindedPopUpUIForm.size(), 4u);
    // Part of a name is enough: "Hint" matches the top pop-up, which is registered as "HintUI&&3".
    EXPECT_TRUE(UIManager::IsShowingPopView("Hint"));
    EXPECT_FALSE(UIManager::IsShowingPopView("Shop"));
}

TEST_F(UIManagerTest, APopUpThatDoesNotHideStaysVisibleUnderTheNextOne) {
    // The flag belongs to the lower form: it decides whether that form is hidden when another is
    // pushed over it.
    auto first = TestForm::PopUp("HintUI", [](UIType& type) { type.NoHidePopUp = true; });
    auto second = TestForm::PopUp("GoldUI");
    EXPECT_TRUE(first->IsShowing());
    EXPECT_TRUE(second->IsShowing());
}

TEST_F(UIManagerTest, PushedPopUpPunchesItsScaleAndSettlesBack) {
    auto hint = TestForm::PopUp("HintUI");
    Tick(6);
    // Six frames in, the punch is under way and the scale is off 1; thirty frames later it must
    // have come back to 1, or the pop-up would stay distorted.
    EXPECT_NE(hint->root->transform()->localScale().x, 1.0f);
    Tick(30);
    EXPECT_FLOAT_EQ(hint->root->transform()->localScale().x, 1.0f);

    auto calm = TestForm::PopUp("GoldUI", [](UIType& type) { type.PopUpNeedAnime = false; });
    Tick(6);
    // Without the animation the scale is 1 at the very moment when the other pop-up was still
    // moving.
    EXPECT_EQ(calm->root->transform()->localScale().x, 1.0f);
}

TEST_F(UIManagerTest, ANormalFormShownOverAPopUpHidesIt) {
    TestForm::Normal("LevelUI");
    auto hint = TestForm::PopUp("HintUI", [](UIType& type) { type.NeedBind = false; });
    TestForm::Normal("ShopUI");
    EXPECT_FALSE(hint->IsShowing());
    // Hidden, not closed: the pop-up keeps its place in the stack.
    EXPECT_EQ(PopUpStack().size(), 1u);
}

// The clearing flags are handled whatever the show mode is. ReverseChange then neither builds nor
// registers the form, so the effects seen here come from the flags alone.
TEST_F(UIManagerTest, ClearingFlagsActBeforeShowingAndAReverseChangeFormDoesNothingElse) {
    TestForm::Normal("LevelUI");
    auto hint = TestForm::PopUp("HintUI");
    auto reverse = TestForm::Create("ShopUI", UIFormsType::Normal, UIFormsShowMode::ReverseChange,
                                    [](UIType& type) { type.IsClearPopUp = true; });
    // Clearing works on the stack at once, while the view of the pop-up goes only with the tick
    // further down.
    EXPECT_TRUE(PopUpStack().empty());
    EXPECT_TRUE(Registered("HintUI")) << "cleared pop-ups stay registered";
    EXPECT_FALSE(reverse->root);
    EXPECT_FALSE(Registered("ShopUI"));
    // The result is true even though no view is made, so it does not tell a caller that the form
    // is visible.
    EXPECT_TRUE(Manager().ShowUIForm(reverse));
    Tick();
    EXPECT_FALSE(hint->root);

    auto level = UIManager::GetCurrentNormalView();
    TestForm::Create("ShopUI", UIFormsType::Normal, UIFormsShowMode::ReverseChange,
                     [](UIType& type) { type.IsClearAllOtherView = true; });
    Tick();
    EXPECT_FALSE(level->root);
    // The current normal form can therefore be one without a view; code that uses it has to check
    // its root.
    EXPECT_EQ(UIManager::GetCurrentNormalView(), level) << "destroyed, but still registered and stacked";
}

// HideOther hides the others and keeps their registration and stack entries. Only a different form
// under its own name is removed and destroyed.
TEST_F(UIManagerTest, HideOtherHidesEveryRegisteredFormAndReplacesItsOwnRegistration) {
    auto level = TestForm::Normal("LevelUI");
    auto hint = TestForm::PopUp("HintUI");
    auto shop = TestForm::Create("ShopUI", UIFormsType::Normal, UIFormsShowMode::HideOther);
    EXPECT_FALSE(level->IsShowing());
    EXPECT_FALSE(hint->IsShowing());
    EXPECT_TRUE(shop->IsShowing());
    EXPECT_EQ(NormalStack(), (std::vector<UIManager::UIBasePtr>{level, shop}));

    // Shown again, it keeps one registration and one stack entry.
    shop->Redisplay();
    // The form finds itself under its name here; it must not be treated as a rival and destroyed.
    EXPECT_EQ(NormalStack(), (std::vector<UIManager::UIBasePtr>{level, shop}));
    EXPECT_TRUE(shop->IsShowing());
    // Another form of that name replaces it, and the old one is destroyed.
    auto other = TestForm::Create("ShopUI", UIFormsType::Normal, UIFormsShowMode::HideOther);
    Tick();
    EXPECT_EQ(NormalStack(), (std::vector<UIManager::UIBasePtr>{level, other}));
    EXPECT_FALSE(shop->root);
    EXPECT_EQ(UIManager::_DicALLUIForms["ShopUI"], other);
}

TEST_F(UIManagerTest, MixedFormsReplaceAnotherOfTheirNameButNotThemselves) {
    auto first = TestForm::Create("ToastUI", UIFormsType::Front, UIFormsShowMode::Mixed);
    EXPECT_EQ(first->root->parent(), Manager()._CanTransformFront.Get());
    // Same name, other object: the first loses its registration to the second, and its view at the
    // end of the frame.
    auto second = TestForm::Create("ToastUI", UIFormsType::Front, UIFormsShowMode::Mixed);
    Tick();
    EXPECT_FALSE(first->root);
    EXPECT_EQ(UIManager::_DicALLUIForms["ToastUI"], second);

    // The same object again. If it were replaced like a stranger, it would destroy itself while
    // being shown.
    second->Redisplay();
    Tick();
    EXPECT_TRUE(second->IsShowing());
    EXPECT_EQ(UIManager::_DicALLUIForms["ToastUI"], second);
    second->Close();
    Tick();
    EXPECT_FALSE(second->root);
    EXPECT_FALSE(Registered("ToastUI"));
}

// Forms of one name live side by side in this mode: the second gets a name of its own instead of
// replacing the first, and the normal stack is left alone.
TEST_F(UIManagerTest, SimpleFormsAreRegisteredAndAttachedOnly) {
    auto level = TestForm::Normal("LevelUI");
    auto first = TestForm::Create("ToastUI", UIFormsType::Middle, UIFormsShowMode::Simple);
    auto second = TestForm::Create("ToastUI", UIFormsType::Middle, UIFormsShowMode::Simple);
    EXPECT_EQ(first->uiName, "ToastUI");
    // Finding the text at position 0 means the name starts with it; what follows the separator is
    // left open.
    EXPECT_EQ(second->uiName.rfind("ToastUI&&", 0), 0u);
    EXPECT_TRUE(first->IsShowing());
    EXPECT_TRUE(second->IsShowing());
    EXPECT_EQ(first->root->parent(), Manager()._CanTransformMiddle.Get());
    EXPECT_EQ(NormalStack(), (std::vector<UIManager::UIBasePtr>{level}));

    // Shown again, a simple form keeps its one registration.
    first->Redisplay();
    EXPECT_EQ(first->uiName, "ToastUI");
    // The three are LevelUI, ToastUI and the second toast under its own name. A repeated
    // registration would make four.
    EXPECT_EQ(RegisteredNames().size(), 3u);
    first->Close();
    Tick();
    EXPECT_FALSE(first->root);
    EXPECT_FALSE(Registered("ToastUI"));
    // Closing by name must hit only the first form, though both came from the same template.
    EXPECT_TRUE(second->IsShowing());
}

TEST_F(UIManagerTest, ATutorialFormHidesTheTopPopUpForGood) {
    auto hint = TestForm::PopUp("HintUI");
    auto guide = TestForm::Create("GuideUI", UIFormsType::NoviceGuide, UIFormsShowMode::NoviceGuide);
    EXPECT_FALSE(hint->IsShowing());
    EXPECT_TRUE(guide->IsShowing());
    EXPECT_EQ(guide->root->parent(), Manager()._CanTransformNovice.Get());
    EXPECT_EQ(OrderOf(*guide), Base(UIFormsType::NoviceGuide));
    guide->Close();
    Tick();
    EXPECT_FALSE(guide->root);
    EXPECT_FALSE(Registered("GuideUI"));
    // Closing the tutorial does not bring the pop-up back; whoever needs it has to show it again.
    EXPECT_FALSE(hint->IsShowing());

    // Clearing this flag on the pop-up keeps it visible while a tutorial form is shown over it.
    auto kept = TestForm::PopUp("GoldUI", [](UIType& type) { type.IsNeedHideWhenGuiding = false; });
    auto again = TestForm::Create("GuideUI", UIFormsType::NoviceGuide, UIFormsShowMode::NoviceGuide);
    EXPECT_TRUE(kept->IsShowing());
    // A second tutorial form of the name replaces the first.
    auto replacing = TestForm::Create("GuideUI", UIFormsType::NoviceGuide, UIFormsShowMode::NoviceGuide);
    Tick();
    EXPECT_FALSE(again->root);
    EXPECT_EQ(UIManager::_DicALLUIForms["GuideUI"], replacing);
}

// Two ways to lack a template. BrokenUI has a path, but nothing is found there; NotIndexedUI has
// no path, so a warning about the key comes first and the error ends with an empty path. The
// pop-up is registered and stacked in spite of its missing view.
TEST_F(UIManagerTest, AMissingTemplateIsReportedAndThePopUpIsStillStacked) {
    auto broken = TestForm::PopUp("BrokenUI");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "BrokenUI root 为空. strUIFormPath: Prefabs/TestForms/NoSuchTemplate"));
    EXPECT_FALSE(broken->root);
    EXPECT_TRUE(Registered("BrokenUI"));
    EXPECT_EQ(PopUpStack(), (std::vector<UIManager::UIBasePtr>{broken}));

    TestForm::Normal("NotIndexedUI");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "The jsondata dont have key:NotIndexedUI"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "NotIndexedUI root 为空. strUIFormPath: "));
}

// Only the top form of each stack is updated, and only while it is shown: after three frames the
// counts are 3, 0 and 3.
TEST_F(UIManagerTest, EachFrameUpdatesTheTopNormalFormAndTheTopPopUpWhileTheyShow) {
    auto level = TestForm::Normal("LevelUI");
    auto lower = TestForm::PopUp("HintUI");
    auto upper = TestForm::PopUp("GoldUI");
    Tick(3);
    EXPECT_EQ(level->updates, 3);
    EXPECT_EQ(lower->updates, 0);
    EXPECT_EQ(upper->updates, 3);
    level->Hide();
    Tick();
    EXPECT_EQ(level->updates, 3);
    // Hiding the normal form stops its own updates, not those of the pop-up above it.
    EXPECT_EQ(upper->updates, 4);

    // Empties the manager's records. With no normal form the update also passes over the pop-up,
    // so its count stays at 4.
    UIManager::ClearAllCache();
    Tick();
    EXPECT_EQ(upper->updates, 4) << "nothing is updated without a normal form";
}

// The block is active while blockCount is above 0. The count runs 2, 1, 0, -1, and an extra
// release is not forgiven: the next ShowBlock only brings it back to 0, and it takes a second one
// to block.
TEST_F(UIManagerTest, InputIsBlockedWhileBlocksOutnumberReleases) {
    UIManager& manager = Manager();
    Node* block = manager._CanTransformBlock.Get();
    manager.ShowBlock();
    manager.ShowBlock();
    manager.HideBlock();
    EXPECT_TRUE(block->activeSelf());
    manager.HideBlock();
    manager.HideBlock();
    EXPECT_FALSE(block->activeSelf());
    EXPECT_EQ(manager.blockCount, -1);
    manager.ShowBlock();
    EXPECT_FALSE(block->activeSelf());
    manager.ShowBlock();
    EXPECT_TRUE(block->activeSelf());

    // While blocked, a tap on a form's button does not reach it.
    auto home = TestForm::Normal("MainUI");
    int clicks = 0;
    home->AddBtnListener("Play", [&] { ++clicks; });
    // blockCount is 1 here, so the tap is swallowed; after one HideBlock it is 0 and the same tap
    // gets through.
    TapOn(home, "Play");
    EXPECT_EQ(clicks, 0);
    manager.HideBlock();
    TapOn(home, "Play");
    EXPECT_EQ(clicks, 1);
}

// The black image marks a fade as running or finished. While it exists another request is dropped
// together with its callback, so secondCloses stays 0 until a normal form has removed the image.
TEST_F(UIManagerTest, FadeOutCloseDarkensTheFrontThenClosesOnceAndIgnoresASecondRequest) {
    UIManager& manager = Manager();
    int firstCloses = 0;
    int secondCloses = 0;
    manager.FadOutClose([&] { ++firstCloses; });
    Node* image = manager.fadeOutBlackImage.Get();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->parent(), manager._CanTransformFront.Get());
    manager.FadOutClose([&] { ++secondCloses; });
    EXPECT_EQ(manager.fadeOutBlackImage.Get(), image);

    // The callback waits for the fade: nothing after six frames, one call by the tenth.
    Tick(6);
    EXPECT_EQ(firstCloses, 0);
    Tick(4);
    EXPECT_EQ(firstCloses, 1);
    const Color dark = image->GetComponent<Image>()->color;
    // The front is darkened to an alpha of 0.7 and not to full black, so what lies behind still
    // shows through.
    EXPECT_FLOAT_EQ(dark.a, 0.7f);
    EXPECT_EQ(dark.r + dark.g + dark.b, 0.0f);
    Tick(20);
    EXPECT_EQ(firstCloses, 1);
    EXPECT_EQ(secondCloses, 0);
    EXPECT_TRUE(manager.fadeOutBlackImage) << "the image stays after the fade";

    // Entering a normal form takes it away; a new request then plays again.
    TestForm::Normal("LevelUI");
    // The image goes at the end of the frame, so the new request has to wait for this tick to be
    // accepted.
    Tick();
    EXPECT_FALSE(manager.fadeOutBlackImage);
    manager.FadOutClose([&] { ++secondCloses; });
    Tick(12);
    EXPECT_EQ(secondCloses, 1);
}

TEST_F(UIManagerTest, NodesMoveUnderTheFrontOrNormalLayerKeepingTheirPlacement) {
    UIManager& manager = Manager();
    Node* badge = Node::Create("Badge");
    // A position unlike the default, so a move that reset the placement would show. It is read
    // back after both moves, which covers each of them.
    badge->transform()->SetAnchoredPosition({12.0f, 34.0f});
    manager.AddToFrontNode(badge);
    EXPECT_EQ(badge->parent(), manager._CanTransformFront.Get());
    manager.SetTransToNormalNode(badge);
    EXPECT_EQ(badge->parent(), manager._CanTransformNormal.Get());
    EXPECT_EQ(badge->transform()->anchoredPosition().x, 12.0f);
    EXPECT_EQ(badge->transform()->anchoredPosition().y, 34.0f);
}

TEST_F(UIManagerTest, ResettingTheCameraKeepsItRenderingAndDestroyTakesTheWholeCanvas) {
    UIManager& manager = Manager();
    Node* camera = manager.uiCamera->node();
    manager.ResetUiCamera();
    // The reset must end with the camera active, or the forms would no longer be drawn.
    EXPECT_TRUE(camera->activeSelf());
    Node* canvas = manager._CanvasTransform.Get();
    // A Ref reads as empty once its object is destroyed, while the plain pointers above would go
    // on holding the old addresses.
    Ref<Node> watchedCanvas = canvas;
    Ref<Node> watchedCamera = camera;
    manager.Destroy();
    Tick();
    EXPECT_FALSE(watchedCanvas);
    EXPECT_FALSE(watchedCamera);
    // The tag look-up must not find the old canvas either, since a later set-up takes over a
    // tagged canvas that it finds.
    EXPECT_FALSE(NodeTags::FindWithTag("_TagCanvas"));
}

}  // namespace
