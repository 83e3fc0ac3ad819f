// What the pointer hits: the top-most drawn graphic that takes raycasts.
#include "WidgetScene.h"

#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/RectMask2D.h"

namespace {

class RaycastTest : public WidgetScene {};

TEST_F(RaycastTest, TopMostDrawnTargetWinsThroughOverlappingLayers) {
    // Two layer nodes, as a form canvas has them; the pop-up layer is a later sibling.
    Node* normal = Node::Create("Normal", canvasNode);
    Node* popUp = Node::Create("PopUp", canvasNode);
    AddImage(normal, "board", {}, {800, 800});
    Image* mask = AddImage(popUp, "mask", {}, {1080, 1920});
    AddImage(popUp, "dialog", {0, 0}, {400, 300});

    EXPECT_EQ(HitAt({0, 0})->name, "dialog");
    EXPECT_EQ(HitAt({300, 300})->name, "mask") << "the mask catches input over the board";

    mask->raycastTarget = false;
    EXPECT_EQ(HitAt({300, 300})->name, "board");
    popUp->SetActive(false);
    EXPECT_EQ(HitAt({0, 0})->name, "board");
    EXPECT_EQ(HitAt({450, 0}), nullptr);

    // Raising the normal layer's sorting order puts it over the pop-up layer.
    popUp->SetActive(true);
    auto* raised = normal->AddComponent<Canvas>();
    raised->overrideSorting = true;
    raised->sortingOrder = 10;
    normal->AddComponent<GraphicRaycaster>();
    EXPECT_EQ(HitAt({0, 0})->name, "board");
}

TEST_F(RaycastTest, CanvasGroupsThatStopRaycastsLetThePointerThrough) {
    AddImage(canvasNode, "below", {}, {500, 500});
    Node* panel = Node::Create("panel", canvasNode);
    auto* group = panel->AddComponent<CanvasGroup>();
    AddImage(AddImage(panel, "frame", {}, {500, 500})->node(), "inner", {}, {100, 100});

    EXPECT_EQ(HitAt({0, 0})->name, "inner");
    group->alpha = 0.0f;
    EXPECT_EQ(HitAt({0, 0})->name, "inner") << "an invisible group still catches the pointer";
    group->blocksRaycasts = false;
    EXPECT_EQ(HitAt({0, 0})->name, "below");

    // A group below the stopping one cannot switch raycasts back on, unless it ignores its parents.
    auto* innerGroup = panel->Find("frame/inner")->AddComponent<CanvasGroup>();
    EXPECT_EQ(HitAt({0, 0})->name, "below");
    innerGroup->ignoreParentGroups = true;
    EXPECT_EQ(HitAt({0, 0})->name, "inner");
}

TEST_F(RaycastTest, HitFollowsTheWorldPlacementOfTheRect) {
    Node* holder = Node::Create("holder", canvasNode);
    Image* bar = AddImage(holder, "bar", {100, 0}, {200, 20});
    EXPECT_NE(HitAt({190, 0}), nullptr);
    EXPECT_EQ(HitAt({100, 50}), nullptr);

    // A quarter turn stands the bar on its end about its centre.
    bar->node()->transform()->SetLocalEulerAngles({0, 0, 90});
    EXPECT_EQ(HitAt({190, 0}), nullptr);
    EXPECT_NE(HitAt({100, 95}), nullptr);

    // Scale on a parent carries down (the root canvas's own scale belongs to its scaler); edge-on (turned about the
    // vertical axis) never hits.
    bar->node()->transform()->SetLocalEulerAngles({});
    holder->transform()->SetLocalScale({0.5f, 0.5f, 1});
    EXPECT_NE(HitAt({95, 0}), nullptr);
    EXPECT_EQ(HitAt({150, 0}), nullptr);
    bar->node()->transform()->SetLocalEulerAngles({0, 90, 0});
    EXPECT_EQ(HitAt({50, 0}), nullptr);
}

TEST_F(RaycastTest, ACanvasWithoutAnEnabledRaycasterIsDisplayOnly) {
    AddImage(canvasNode, "under", {}, {300, 300});
    Node* overlay = Node::Create("overlay");
    overlay->AddComponent<Canvas>()->sortingOrder = 1;
    AddImage(overlay, "shown", {}, {300, 300});
    EXPECT_EQ(HitAt({0, 0})->name, "under");

    auto* raycaster = overlay->AddComponent<GraphicRaycaster>();
    EXPECT_EQ(HitAt({0, 0})->name, "shown");
    raycaster->SetEnabled(false);
    EXPECT_EQ(HitAt({0, 0})->name, "under");
}

TEST_F(RaycastTest, RaycastAllListsEveryHitTopFirstAndPointerOverFollowsIt) {
    AddImage(canvasNode, "back", {}, {300, 300});
    AddImage(canvasNode, "front", {}, {100, 100});
    const auto hits = events->RaycastAll({CENTER_X, CENTER_Y});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].node->name, "front");
    EXPECT_EQ(hits[1].node->name, "back");
    EXPECT_GT(hits[0].drawIndex, hits[1].drawIndex);

    EXPECT_FALSE(events->IsPointerOverGameObject()) << "no pointer yet";
    events->PushPointer(PointerAction::Move, CENTER_X + 120, CENTER_Y);
    engine.Tick(0.016f);
    EXPECT_TRUE(events->IsPointerOverGameObject());
    events->PushPointer(PointerAction::Move, CENTER_X + 200, CENTER_Y);
    engine.Tick(0.016f);
    EXPECT_FALSE(events->IsPointerOverGameObject());
}

TEST_F(RaycastTest, AMaskCutsHitsAwayOutsideItsAreaAlsoWhenTheMaskedNodeMoves) {
    Node* frame = Node::Create("Frame", canvasNode);
    frame->transform()->SetSizeDelta({500, 400});
    Image* board = AddImage(canvasNode, "board", {}, {1000, 1000});
    AddImage(board->node(), "tile", {300, 0}, {200, 200});
    board->node()->AddComponent<RectMask2D>()->area = frame;
    EXPECT_EQ(HitAt({0, 0})->name, "board");
    EXPECT_EQ(HitAt({225, 0})->name, "tile");
    EXPECT_EQ(HitAt({300, 0}), nullptr) << "the tile is drawn there only without the mask";
    // Scaled and moved, the board stays cut to the frame, which did not move.
    board->node()->transform()->SetLocalScale({2, 2, 1});
    board->node()->transform()->SetAnchoredPosition({-500, 0});
    EXPECT_EQ(HitAt({150, 0})->name, "tile");
    EXPECT_EQ(HitAt({260, 0}), nullptr);
    board->node()->GetComponent<RectMask2D>()->SetEnabled(false);
    EXPECT_EQ(HitAt({260, 0})->name, "tile");
}

}  // namespace
