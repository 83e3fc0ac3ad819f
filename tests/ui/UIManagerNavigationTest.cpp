// The forms manager's second half: closing by show mode, what comes back when a pop-up
// closes, the back navigation, and the queries and bulk clearing over the stacks.
#include "UIFormsFixture.h"

#include "ui/UIMaskMgr.h"

namespace {

using UIManagerNavigationTest = UIFormsFixture;
using Forms = std::vector<UIManager::UIBasePtr>;

// A second screen class, for the look-ups by class.
class RewardForm : public TestForm {};

// Built by hand because TestForm::Create makes a plain TestForm, which a look-up by class would
// not tell apart from the other test forms. Layer and mode are set before Redisplay, which puts
// the view up according to them.
std::shared_ptr<RewardForm> ShowReward() {
    auto form = std::make_shared<RewardForm>();
    form->templateName = "GoldUI";
    form->CurrentUIType().UIForms_Type = UIFormsType::PopUp;
    form->CurrentUIType().UIForms_ShowMode = UIFormsShowMode::PopUp;
    form->Redisplay();
    return form;
}

// A form put on the normal stack without a view, as AddToUIStack does.
std::shared_ptr<TestForm> Stacked(const std::string& name, bool lobby = false) {
    // Neither Redisplay nor CreateAndAttachRoot runs here, so `root` stays empty and the entries
    // below are left alone. That allows a lobby form in the middle of the stack; showing one for
    // real would drop the normal history beneath it.
    auto form = std::make_shared<TestForm>();
    form->CurrentUIType().IsLobbyView = lobby;
    form->AddToUIStack(name);
    return form;
}

TEST_F(UIManagerNavigationTest, ClosingTheTopPopUpBringsTheOneBelowBackRebuiltAndStackedOnce) {
    auto level = TestForm::Normal("LevelUI");
    auto hint = TestForm::PopUp("HintUI");
    auto gold = TestForm::PopUp("GoldUI");
    ASSERT_FALSE(hint->IsShowing());

    TapOn(gold, "Close");
    EXPECT_FALSE(gold->root);
    EXPECT_EQ(gold->viewsDestroyed, 1);
    EXPECT_FALSE(Registered("GoldUI"));
    // One Redisplay came from Create and the second from the closing of the pop-up above.
    EXPECT_EQ(hint->redisplays, 2);
    EXPECT_TRUE(hint->IsShowing());
    EXPECT_EQ(PopUpStack(), (Forms{hint}));
    EXPECT_EQ(RegisteredNames(), (std::vector<std::string>{"LevelUI", "HintUI"}));
    // The returning pop-up takes the first slot again (base + 1, depth -100). Stacked a second
    // time it would sit at base + 6 and -300.
    EXPECT_EQ(OrderOf(*hint), Base(UIFormsType::PopUp) + 1);
    EXPECT_EQ(DepthOf(*hint), -100.0f);
    // The normal form's list of bound pop-ups is not pruned on closing: the closed one is still in
    // it, and the rebuilt one has not been added twice.
    EXPECT_EQ(level->BindedPopUpUIForm, (Forms{hint, gold}));
    Node* mask = UIMaskMgr::GetInstance()->_GoPopLayerMask.Get();
    EXPECT_TRUE(mask->activeSelf());
    // The mask is drawn one order under the pop-up it belongs to, so with the pop-up at base + 1
    // it lies at base itself.
    EXPECT_EQ(mask->GetComponent<Canvas>()->sortingOrder, OrderOf(*hint) - 1);

    // Closed once, it is gone for good and the normal form is shown.
    TapOn(hint, "Close");
    EXPECT_FALSE(hint->root);
    EXPECT_TRUE(PopUpStack().empty());
    EXPECT_EQ(RegisteredNames(), (std::vector<std::string>{"LevelUI"}));
    EXPECT_FALSE(mask->activeSelf());
    EXPECT_TRUE(level->IsShowing());
    EXPECT_EQ(Manager().uiCamera->depth, 100.0f);
}

TEST_F(UIManagerNavigationTest, APopUpWithoutItsOwnRedisplayComesBackInPlace) {
    TestForm::Normal("LevelUI");
    // The last argument makes Create build the view directly, and a later Redisplay goes to the
    // base class instead of the rebuilding override.
    auto hint = TestForm::Create("HintUI", UIFormsType::PopUp, UIFormsShowMode::PopUp, {}, false);
    Node* view = hint->root.Get();
    TestForm::PopUp("GoldUI")->Close();
    Tick();
    // The same node as before the second pop-up: the base Redisplay shows the existing view and
    // does not replace it.
    EXPECT_EQ(hint->root.Get(), view);
    EXPECT_TRUE(hint->IsShowing());
    EXPECT_EQ(view->GetSiblingIndex(), view->parent()->childCount() - 1) << "drawn last among its siblings";
    EXPECT_TRUE(UIMaskMgr::GetInstance()->_GoPopLayerMask->activeSelf());
}

TEST_F(UIManagerNavigationTest, WhetherAPopUpComesBackDependsOnTheCurrentNormalForm) {
    struct Case {
        const char* what;
        bool lobbyIsCurrent;
        bool overAllPop;
        const char* linkUIName;
        bool comesBack;
    };
    // A link decides first: both linked rows have `overAllPop` true, yet only the one naming the
    // current normal form comes back. Without a link, either `overAllPop` or a current lobby form
    // is enough.
    const Case cases[] = {
        {"over all pop-ups, any normal form", false, true, "", true},
        {"not over all, a lobby form current", true, false, "", true},
        {"not over all, another normal form current", false, false, "", false},
        {"linked to the current normal form", false, true, "LevelUI", true},
        {"linked to another normal form", false, true, "ShopUI", false},
    };
    for (const Case& c : cases) {
        // The pop-up left by the previous case is still stacked and registered. Without this reset
        // the next "HintUI" would get a numbered name and the stack would hold more than `lower`.
        UIManager::ClearAllCache();
        if (c.lobbyIsCurrent) {
            TestForm::Normal("LevelUI", [](UIType& type) { type.IsLobbyView = true; });
        } else {
            TestForm::Normal("LevelUI");
        }
        auto lower = TestForm::PopUp("HintUI", [&](UIType& type) {
            type.IsOverAllPop = c.overAllPop;
            type.LinkUIName = c.linkUIName;
        });
        TestForm::PopUp("GoldUI")->Close();
        EXPECT_EQ(lower->IsShowing(), c.comesBack) << c.what;
        // The pop-up below keeps its place in the stack even in the cases where it is not shown.
        EXPECT_EQ(PopUpStack(), (Forms{lower})) << c.what;
        // Views are destroyed at the end of a frame, so this lets the closed pop-up's view go
        // before the next case starts.
        Tick();
    }
}

TEST_F(UIManagerNavigationTest, ClosingTheLastPopUpMayRefreshTheNormalForm) {
    auto level = TestForm::Normal("LevelUI");
    TestForm::PopUp("HintUI")->Close();
    // The single Redisplay is the one made by Create, so closing a pop-up without the flag does
    // not rebuild the normal form.
    EXPECT_EQ(level->redisplays, 1);
    TestForm::PopUp("HintUI", [](UIType& type) { type.IsRefreshCurrentNormalViewWhenIsLastPopClosed = true; })->Close();
    EXPECT_EQ(level->redisplays, 2);
    Tick();
    EXPECT_TRUE(level->IsShowing());
    // The refresh runs the normal form's Redisplay again, which must not add a second stack entry
    // for it.
    EXPECT_EQ(NormalStack(), (Forms{level}));
}

TEST_F(UIManagerNavigationTest, ThePopUpsThatHideTheNormalFormDecideWhenItComesBack) {
    struct Case {
        const char* remainingLink;
        bool normalShows;
    };
    // The link is that of the pop-up left on the stack. With none, or one to the current form, it
    // goes on hiding LevelUI; linked to ShopUI it has no say over LevelUI, which comes back.
    for (const Case c : {Case{"", false}, Case{"ShopUI", true}, Case{"LevelUI", false}}) {
        UIManager::ClearAllCache();
        auto level = TestForm::Normal("LevelUI");
        TestForm::PopUp("HintUI", [&](UIType& type) {
            type.IsHideNormalView = true;
            type.LinkUIName = c.remainingLink;
        });
        // Expected for all three links: a pop-up hides the normal form when it is pushed whatever
        // its link says, and the link counts only when another pop-up closes.
        EXPECT_FALSE(level->IsShowing());
        auto upper = TestForm::PopUp("GoldUI", [](UIType& type) { type.IsHideNormalView = true; });
        upper->Close();
        EXPECT_EQ(level->IsShowing(), c.normalShows) << "remaining hider linked to '" << c.remainingLink << "'";
        Tick();
    }
}

TEST_F(UIManagerNavigationTest, ClosingAPopUpThatLeftTheStackClosesTheTopOrNothing) {
    TestForm::Normal("LevelUI");
    auto hint = TestForm::PopUp("HintUI");
    // IsClearPopUp empties the stack before this form is pushed, so HintUI is registered but no
    // longer stacked, which is the state the rest of the test needs.
    auto gold = TestForm::PopUp("GoldUI", [](UIType& type) { type.IsClearPopUp = true; });
    ASSERT_EQ(PopUpStack(), (Forms{gold}));

    // Called on HintUI, yet it is GoldUI, the top of the stack, that is closed and unregistered.
    hint->Close();
    EXPECT_TRUE(PopUpStack().empty());
    EXPECT_FALSE(Registered("GoldUI"));
    EXPECT_TRUE(Registered("HintUI"));

    // With the pop-up stack empty the call still returns true for a registered name, and the
    // registration is left in place. The return value therefore does not tell whether a form was
    // closed.
    EXPECT_TRUE(Manager().CloseOrReturnUIForms("HintUI"));
    EXPECT_TRUE(Registered("HintUI"));
}

TEST_F(UIManagerNavigationTest, APopUpBoundToANormalFormGoesWithIt) {
    TestForm::Normal("LevelUI");
    auto bound = TestForm::PopUp("HintUI");
    // With NeedBind false the pop-up is not tied to LevelUI, so it keeps its view and its stack
    // entry when LevelUI is replaced.
    auto free = TestForm::PopUp("GoldUI", [](UIType& type) { type.NeedBind = false; });
    TestForm::Normal("ShopUI");
    Tick();
    EXPECT_FALSE(bound->root);
    EXPECT_FALSE(Registered("HintUI"));
    EXPECT_EQ(PopUpStack(), (Forms{free}));
    EXPECT_TRUE(free->root);
}

TEST_F(UIManagerNavigationTest, ClosingANormalFormLeavesTheOneBelowAsItIs) {
    auto home = TestForm::Normal("MainUI", [](UIType& type) { type.IsLobbyView = true; });
    auto level = TestForm::Normal("LevelUI");
    level->Close();
    Tick();
    EXPECT_FALSE(level->root);
    EXPECT_FALSE(Registered("LevelUI"));
    EXPECT_EQ(NormalStack(), (Forms{home}));
    // The lobby form was hidden when LevelUI was shown, and Close does not bring it back. Showing
    // the form below is what BackAView does.
    EXPECT_FALSE(home->IsShowing());
}

TEST_F(UIManagerNavigationTest, ClosingAHideOtherFormShowsThePreviousNormalFormAgain) {
    auto level = TestForm::Normal("LevelUI");
    auto hint = TestForm::PopUp("HintUI");
    auto shop = TestForm::Create("ShopUI", UIFormsType::Normal, UIFormsShowMode::HideOther);
    shop->Close();
    Tick();
    EXPECT_FALSE(shop->root);
    EXPECT_FALSE(Registered("ShopUI"));
    // Create made the first Redisplay; closing the HideOther form makes the second, so the
    // previous normal form is rebuilt and not merely made visible.
    EXPECT_EQ(level->redisplays, 2);
    EXPECT_TRUE(level->IsShowing());
    EXPECT_FALSE(hint->IsShowing()) << "the other forms it hid stay hidden";

    // Alone on the normal stack it cannot be closed.
    UIManager::ClearAllCache();
    // There is no earlier normal form to return to, so Close leaves the view, the registration and
    // the stack as they are.
    auto alone = TestForm::Create("ShopUI", UIFormsType::Normal, UIFormsShowMode::HideOther);
    alone->Close();
    Tick();
    EXPECT_TRUE(alone->IsShowing());
    EXPECT_TRUE(Registered("ShopUI"));
}

TEST_F(UIManagerNavigationTest, BackAViewShowsTheFormBelowAndDestroysTheOneLeft) {
    auto level = TestForm::Normal("LevelUI");
    auto shop = TestForm::Normal("ShopUI");
    shop->BackAView();
    EXPECT_EQ(NormalStack(), (Forms{level}));
    EXPECT_FALSE(Registered("ShopUI"));
    EXPECT_FALSE(Manager().lastNormalUiBase);
    // The stack and the registry change at once, but the view left behind is destroyed only with
    // the frame.
    Tick();
    EXPECT_FALSE(shop->root);
    EXPECT_TRUE(level->IsShowing());

    // Back to a lobby form: the form left goes and so does the fade-out image.
    UIManager::ClearAllCache();
    auto home = TestForm::Normal("MainUI", [](UIType& type) { type.IsLobbyView = true; });
    auto game = TestForm::Normal("LevelUI");
    // The image exists as soon as the call returns, so BackAView has one to remove. The single
    // Tick below is too short for the fade to run to its end.
    Manager().FadOutClose([] {});
    game->BackAView();
    Tick();
    EXPECT_FALSE(game->root);
    EXPECT_FALSE(Manager().fadeOutBlackImage);
    EXPECT_EQ(NormalStack(), (Forms{home}));
    EXPECT_TRUE(home->IsShowing());
}

TEST_F(UIManagerNavigationTest, BackFromTheLastNormalFormOpensANewMainMenu) {
    int menus = 0;
    // The creator is kept in the manager and refers to the local `menus`, so it has to be replaced
    // before this test returns.
    UIManager::SetLobbyViewCreator([&] {
        ++menus;
        TestForm::Normal("MainUI", [](UIType& type) { type.IsLobbyView = true; });
    });
    auto level = TestForm::Normal("LevelUI");
    level->BackAView();
    Tick();
    EXPECT_EQ(menus, 1);
    EXPECT_FALSE(level->root);
    // The form that was left is not kept as history under the new menu.
    ASSERT_EQ(NormalStack().size(), 1u);
    EXPECT_EQ(NormalStack().back()->uiName, "MainUI");

    UIManager::ClearAllCache();
    Manager().BackAView();
    EXPECT_EQ(menus, 2) << "an empty normal stack opens the menu too";
    UIManager::SetLobbyViewCreator(nullptr);
    UIManager::ClearAllCache();
    // With no creator set, no menu can be built, and the warning names the function that has to be
    // called first.
    Manager().ShowLobbyView();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "SetLobbyViewCreator"));
}

TEST_F(UIManagerNavigationTest, BackAViewToTopWalksBackToTheBottomForm) {
    auto home = TestForm::Normal("MainUI", [](UIType& type) { type.IsLobbyView = true; });
    // This view is already destroyed once ShopUI is shown, but its record stays stacked and
    // registered. Walking back must therefore drop two records and not only the visible form.
    TestForm::Normal("LevelUI");
    TestForm::Normal("ShopUI");
    Manager().BackAViewToTop();
    Tick();
    EXPECT_EQ(NormalStack(), (Forms{home}));
    EXPECT_EQ(RegisteredNames(), (std::vector<std::string>{"MainUI"}));
    EXPECT_TRUE(home->IsShowing());
}

TEST_F(UIManagerNavigationTest, ClearingTheNormalStackNeverRemovesItsBottomEntry) {
    auto bottom = Stacked("LevelUI");
    auto middle = Stacked("ShopUI");
    auto lobby = Stacked("MainUI", true);
    auto top = Stacked("GuideUI");
    Manager().ClearNormalStackExceptLobby();
    // From bottom, middle, lobby, top, two entries remain: the lobby form for its flag, and the
    // lowest one for its position although it is no lobby form.
    EXPECT_EQ(NormalStack(), (Forms{bottom, lobby}));
    EXPECT_FALSE(Registered("GuideUI"));

    UIManager::ClearAllCache();
    bottom = Stacked("LevelUI");
    middle = Stacked("ShopUI");
    lobby = Stacked("MainUI", true);
    int destroyed = 0;
    for (const auto& form : {bottom, middle, lobby}) form->SetDestroyAction([&] { ++destroyed; });
    auto linked = TestForm::PopUp("HintUI", [](UIType& type) { type.LinkUIName = "MainUI"; });
    ASSERT_EQ(lobby->LinkedPopUpUIForm, (Forms{linked}));
    // The link to the lobby form came from LinkUIName. This one is made by hand so that a form
    // which is cleared also has a linked pop-up.
    middle->LinkUIForm(linked);
    UIManager::DestroyAndClearNormalUI();
    // Two of the three destroy actions run. The registry then holds MainUI alone, so the bottom
    // form is still on the stack but can no longer be found by name.
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(NormalStack(), (Forms{bottom, lobby}));
    EXPECT_EQ(RegisteredNames(), (std::vector<std::string>{"MainUI"}));
    EXPECT_TRUE(middle->LinkedPopUpUIForm.empty());
    EXPECT_TRUE(PopUpStack().empty()) << "linked pop-ups are closed";
}

TEST_F(UIManagerNavigationTest, BulkClearingOfPopUpsAndForms) {
    EXPECT_FALSE(UIManager::GetLobbyView());
    auto home = TestForm::Normal("MainUI");
    auto hint = TestForm::PopUp("HintUI", [](UIType& type) { type.NeedBind = false; });
    auto reward = ShowReward();
    auto toast = TestForm::Create("ToastUI", UIFormsType::Front, UIFormsShowMode::Mixed);

    std::shared_ptr<RewardForm> found;
    // The class to look for comes from the type of the pointer passed in, which is why `found` is
    // declared as a RewardForm.
    EXPECT_TRUE(UIManager::TryGetAView(found));
    EXPECT_EQ(found, reward);
    // HintUI is missing because the reward pop-up hid it when pushed. The others come in the order
    // they were registered.
    EXPECT_EQ(UIManager::GetCurrentShowingUIForms(), (Forms{home, reward, toast}));
    EXPECT_TRUE(UIManager::IsShowingPopView());
    EXPECT_TRUE(UIManager::HasShowingPopupView());

    UIManager::ClearPopUIByType<RewardForm>();
    EXPECT_EQ(PopUpStack(), (Forms{hint}));
    EXPECT_FALSE(Registered(reward->uiName));
    EXPECT_FALSE(UIManager::TryGetAView(found));
    // A failed look-up also clears the pointer, which until here still held the reward form.
    EXPECT_EQ(found, nullptr);

    UIManager::HideShowingPopView();
    EXPECT_FALSE(hint->IsShowing());
    EXPECT_FALSE(UIManager::HasShowingPopupView());
    UIManager::ForcePopupView(hint);
    EXPECT_TRUE(hint->CurrentUIType().IsForcedPop);
    EXPECT_TRUE(hint->IsShowing());

    UIManager::DestroyAllUIForm();
    Tick();
    // MainUI survives although it was shown without the lobby flag; the pop-up and the front form
    // lose both registration and view.
    EXPECT_EQ(RegisteredNames(), (std::vector<std::string>{"MainUI"}));
    EXPECT_EQ(NormalStack(), (Forms{home}));
    EXPECT_TRUE(PopUpStack().empty());
    EXPECT_TRUE(home->IsShowing());
    EXPECT_FALSE(hint->root);
    EXPECT_FALSE(toast->root);

    // Forgetting destroys nothing.
    UIManager::ClearAllCache();
    Tick();
    // The manager has no record of the form any more, but its view is still on the canvas and
    // visible.
    EXPECT_TRUE(home->IsShowing());
    EXPECT_FALSE(UIManager::GetLobbyView());
}

TEST_F(UIManagerNavigationTest, ClearPopUIDestroysAndUnregistersEveryStackedPopUp) {
    auto level = TestForm::Normal("LevelUI");
    auto hint = TestForm::PopUp("HintUI");
    auto gold = TestForm::PopUp("GoldUI");
    UIManager::ClearPopUI();
    Tick();
    EXPECT_TRUE(PopUpStack().empty());
    EXPECT_EQ(RegisteredNames(), (std::vector<std::string>{"LevelUI"}));
    EXPECT_FALSE(hint->root);
    EXPECT_FALSE(gold->root);
    // Looks the form up by its registered name and runs its own Redisplay. The count of 2 below is
    // Create plus this call, so clearing the pop-ups did not refresh the normal form.
    UIManager::ReDispalyUIForm("LevelUI");
    EXPECT_EQ(level->redisplays, 2);
}

}  // namespace
