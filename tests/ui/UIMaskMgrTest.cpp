// The pop-up and fixed masks as players meet them: their colours per mask kind, their
// draw order and depth under the form, the user-interface camera's depth, and whether a
// tap beside a pop-up reaches the screen below.
#include "UIFormsFixture.h"

#include "platform/widgets/Camera.h"
#include "platform/widgets/Image.h"
#include "ui/UIMaskMgr.h"

namespace {

using UIMaskMgrTest = UIFormsFixture;

// Opens pop-up and fixed forms through the fixture, then reads back the mask nodes, canvas orders,
// sibling positions and camera depth that follow. Forms and tests share one UIMaskMgr instance, so
// an expected value can depend on earlier calls in the same test, above all the camera depth,
// which builds up with every pop-up mask placed and falls back when the mask is withdrawn. The
// last test opens no form: it builds a bare canvas by hand and calls the mask manager directly.
Color MaskColour(const Ref<Node>& mask) { return mask->GetComponent<Image>()->color; }

TEST_F(UIMaskMgrTest, EachMaskKindColoursThePopUpMaskJustUnderThePopUp) {
    struct Case {
        UIFormsLucencyType kind;
        bool shown;
        Color colour;
    };
    const Case cases[] = {
        {UIFormsLucencyType::Lucency, true, {1, 1, 1, 0}},
        {UIFormsLucencyType::Translucence, true, {0, 0, 0, 0.7058824f}},
        {UIFormsLucencyType::Impenetrable, true, {0, 0, 0, 0.7843137f}},
        {UIFormsLucencyType::OpaqueBlack, true, {0, 0, 0, 1}},
        {UIFormsLucencyType::Penetrate, false, {0, 0, 0, 1}},  // left as the last kind made it
    };
    TestForm::Normal("LevelUI");
    // The order of the cases matters. Penetrate switches the mask off without recolouring it, so
    // its expected black with alpha 1 is what the OpaqueBlack round left behind.
    for (const Case& c : cases) {
        auto hint = TestForm::PopUp("HintUI", [&](UIType& type) { type.UIForms_LucencyType = c.kind; });
        UIMaskMgr& masks = *UIMaskMgr::GetInstance();
        const Ref<Node>& mask = masks._GoPopLayerMask;
        const int kind = static_cast<int>(c.kind);
        EXPECT_EQ(mask->activeSelf(), c.shown) << kind;
        EXPECT_EQ(MaskColour(mask), c.colour) << kind;
        // The mask sits one sorting step below the pop-up and 100 units further along z, so it
        // covers the forms beneath but not the pop-up itself.
        EXPECT_EQ(mask->GetComponent<Canvas>()->sortingOrder, OrderOf(*hint) - 1) << kind;
        EXPECT_EQ(mask->transform()->localPosition().z, DepthOf(*hint) + 100.0f) << kind;
        EXPECT_EQ(Manager().uiCamera->depth, 200.0f) << kind;
        // The canvas and the pop-up are drawn last among their siblings.
        EXPECT_EQ(hint->root->GetSiblingIndex(), hint->root->parent()->childCount() - 1) << kind;
        hint->Close();
        EXPECT_FALSE(mask->activeSelf()) << kind;
        // Closing brings the depth back to 100, which is why every round can expect 200 again.
        EXPECT_EQ(Manager().uiCamera->depth, 100.0f) << kind;
    }
}

TEST_F(UIMaskMgrTest, EveryPlacementRaisesTheCameraUntilTheMaskIsWithdrawn) {
    auto hint = TestForm::PopUp("HintUI");
    EXPECT_EQ(UIMaskMgr::GetInstance()->_OriginalUICameraDepth, 100.0f);
    EXPECT_EQ(Manager().uiCamera->depth, 200.0f);
    // Showing a form that is already up places its mask again, and each placement adds 100: 100,
    // 200, 300. Hiding then restores the remembered original depth of 100 instead of taking off a
    // single step.
    hint->Show();
    EXPECT_EQ(Manager().uiCamera->depth, 300.0f);
    hint->Hide();
    EXPECT_EQ(Manager().uiCamera->depth, 100.0f);

    // A pop-up that is not hidden by the next one leaves the camera raised twice.
    hint->Show();
    UIManager::ClearAllCache();
    auto stays = TestForm::PopUp("HintUI", [](UIType& type) { type.NoHidePopUp = true; });
    auto over = TestForm::PopUp("GoldUI");
    // Three placements since the last Hide() add up here: the Show() before the cache was cleared,
    // then HintUI, then GoldUI, so 100 + 3 * 100 = 400.
    EXPECT_EQ(Manager().uiCamera->depth, 400.0f);
    EXPECT_EQ(UIMaskMgr::GetInstance()->_GoPopLayerMask->GetComponent<Canvas>()->sortingOrder, OrderOf(*over) - 1);
}

TEST_F(UIMaskMgrTest, AMaskShieldsTheScreenBelowUnlessThePopUpLetsInputThrough) {
    struct Case {
        UIFormsLucencyType kind;
        int clicksBelow;
    };
    // Lucency has an alpha of 0 yet still expects no click below: an invisible mask stops the tap
    // as well as a dark one does.
    for (const Case c : {Case{UIFormsLucencyType::Translucence, 0}, Case{UIFormsLucencyType::Lucency, 0},
                         Case{UIFormsLucencyType::Penetrate, 1}}) {
        UIManager::ClearAllCache();
        auto level = TestForm::Normal("LevelUI");
        int clicks = 0;
        // The listener holds a reference to this round's counter, so the form must not be tapped
        // after the round ends.
        level->AddBtnListener("Back", [&] { ++clicks; });
        auto hint = TestForm::PopUp("HintUI", [&](UIType& type) { type.UIForms_LucencyType = c.kind; });
        TapOn(level, "Back");
        EXPECT_EQ(clicks, c.clicksBelow) << static_cast<int>(c.kind);
        EXPECT_EQ(Manager().uiCamera->depth, 200.0f) << "the camera rises whatever the kind";
        hint->Close();
        Tick();
    }
}

TEST_F(UIMaskMgrTest, AFixedFormIsDrawnJustOverItsMaskAndAPenetratingOneTakesTheMaskAway) {
    auto bar = TestForm::Create("TopBar", UIFormsType::Fixed, UIFormsShowMode::Mixed,
                                [](UIType& type) { type.UIForms_LucencyType = UIFormsLucencyType::Impenetrable; });
    const Ref<Node>& mask = UIMaskMgr::GetInstance()->_GoFixedLayerMask;
    EXPECT_TRUE(mask->activeSelf());
    EXPECT_EQ(MaskColour(mask), (Color{0, 0, 0, 0.7843137f}));
    EXPECT_EQ(mask->parent(), bar->root->parent());
    // Fixed forms are layered by sibling order: the mask comes directly before the bar, and the
    // bar is the last child.
    EXPECT_EQ(mask->GetSiblingIndex() + 1, bar->root->GetSiblingIndex());
    EXPECT_EQ(bar->root->GetSiblingIndex(), bar->root->parent()->childCount() - 1);
    // Unlike a pop-up's mask, the fixed mask does not raise the camera.
    EXPECT_EQ(Manager().uiCamera->depth, 100.0f);

    auto overlay = TestForm::Create("ToastUI", UIFormsType::Fixed, UIFormsShowMode::Mixed,
                                    [](UIType& type) { type.UIForms_LucencyType = UIFormsLucencyType::Penetrate; });
    // Both fixed forms share one mask, so the penetrating form switches it off even though the bar
    // had asked for it. Showing the bar again brings it back.
    EXPECT_FALSE(mask->activeSelf());
    EXPECT_TRUE(overlay->IsShowing());
    bar->Show();
    EXPECT_TRUE(mask->activeSelf());
    bar->Hide();
    EXPECT_FALSE(mask->activeSelf());
}

TEST_F(UIMaskMgrTest, TheMaskManagerLivesUnderTheCanvasScriptsNode) {
    // Called only for its effect: the canvas and its script node have to exist before the mask
    // manager is asked for.
    Manager();
    UIMaskMgr* masks = UIMaskMgr::GetInstance();
    EXPECT_EQ(UIMaskMgr::GetInstance(), masks);
    EXPECT_EQ(masks->node()->name, "_UIMaskMgr");
    EXPECT_EQ(masks->node()->parent()->name, "_UIScripts");
    EXPECT_EQ(masks->node()->transform()->localPosition(), Vector3::zero());
    EXPECT_EQ(masks->_GoTopPlane.Get(), Manager()._CanvasTransform.Get());
}

TEST_F(UIMaskMgrTest, WithoutAUICameraTheMaskStillPlacesAndTheDepthIsLeftAlone) {
    // A canvas of its own, with no camera tagged for the user interface.
    Node* canvas = Node::Create("Canvas");
    canvas->tag = "_TagCanvas";
    canvas->AddComponent<Canvas>();
    Node::Create("_UIScripts", canvas);
    Node* mask = Node::Create("PopLayerMask", canvas);
    mask->AddComponent<Image>();
    mask->AddComponent<Canvas>()->overrideSorting = true;
    Node* plane = Node::Create("Plane", canvas);
    plane->AddComponent<Canvas>()->sortingOrder = 51;

    // The tree above must be complete before this first call, because nobody hands the manager its
    // mask node; it finds PopLayerMask itself.
    UIMaskMgr* masks = UIMaskMgr::GetInstance();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "UIMaskMgr/Start()/_UICamera is Null ,please Check!"));
    masks->SetMaskWindow(plane, UIFormsLucencyType::Impenetrable);
    EXPECT_TRUE(mask->activeSelf());
    // One below the plane's own order: 51 - 1 = 50.
    EXPECT_EQ(mask->GetComponent<Canvas>()->sortingOrder, 50);
    EXPECT_EQ(plane->GetSiblingIndex(), canvas->childCount() - 1);
    masks->CancelMaskWindow();
    EXPECT_FALSE(mask->activeSelf());
}

}  // namespace
