// The canvas frame over the screen, its scale factor, and the order graphics are drawn in.
#include "WidgetScene.h"

#include "platform/widgets/Camera.h"
#include "platform/widgets/DrawList.h"
#include "platform/widgets/SortingGroup.h"

#include <string>
#include <vector>

namespace {

// Checks how a canvas maps to the screen and in which order graphics are drawn. The scale factor
// is tested on bare CanvasScaler objects from a table of screens, while the canvas frame and draw
// order need the scene that WidgetScene sets up. The draw order tests change nodes and components
// and then call DrawnNames, which rebuilds a new DrawList each time, so every expectation reflects
// the scene as it is at that moment.
struct ScalerCase {
    const char* name;
    CanvasScaler::ScreenMatchMode mode;
    float match;
    Vector2 screen;
    float expected;
};

TEST(CanvasScalerTest, ScaleFactorMatchesWidthHeightOrBothAgainstTheReference) {
    using Mode = CanvasScaler::ScreenMatchMode;
    // The scaler's reference size is left at its default, which the first row takes to be 1080 ×
    // 1920. On 1080 × 2400 the width ratio is 1 and the height ratio 1.25; halfway in log space is
    // the square root of 1 × 1.25, about 1.118. In landscape the ratios are 1920/1080 = 1.778 and
    // 1080/1920 = 0.5625: Expand takes the smaller, Shrink the larger.
    const ScalerCase cases[] = {
        {"reference screen", Mode::MatchWidthOrHeight, 0, {1080, 1920}, 1.0f},
        {"half size", Mode::MatchWidthOrHeight, 0, {540, 960}, 0.5f},
        {"tall phone, width", Mode::MatchWidthOrHeight, 0, {1080, 2400}, 1.0f},
        {"tall phone, height", Mode::MatchWidthOrHeight, 1, {1080, 2400}, 1.25f},
        {"tall phone, halfway in log space", Mode::MatchWidthOrHeight, 0.5f, {1080, 2400}, 1.118034f},
        {"landscape, expand keeps all visible", Mode::Expand, 0, {1920, 1080}, 0.5625f},
        {"landscape, shrink fills", Mode::Shrink, 0, {1920, 1080}, 1.7777778f},
    };
    for (const ScalerCase& c : cases) {
        CanvasScaler scaler;
        scaler.screenMatchMode = c.mode;
        scaler.matchWidthOrHeight = c.match;
        EXPECT_NEAR(scaler.ScaleFactorFor(c.screen), c.expected, 1e-4f) << c.name;
    }
    // With a constant pixel size the screen has no influence, so an arbitrary one will do.
    CanvasScaler constant;
    constant.uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    constant.scaleFactor = 2.0f;
    EXPECT_EQ(constant.ScaleFactorFor({123, 456}), 2.0f);
}

class CanvasFrameTest : public WidgetScene {};

TEST_F(CanvasFrameTest, RootCanvasCoversTheScreenInReferenceUnits) {
    // Half the reference in both directions gives a factor of 0.5, and the rectangle stays at 540
    // / 0.5 = 1080 by 960 / 0.5 = 1920 units.
    Screen::SetResolution(540, 960);
    engine.Tick(0.016f);  // the canvas refits every frame
    const Rect rect = canvasNode->transform()->rect();
    EXPECT_EQ(rect.width, 1080);
    EXPECT_EQ(rect.height, 1920);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);

    // A child pinned to the upper-right corner lands on the screen's upper-right pixel.
    Node* corner = Node::Create("corner", canvasNode);
    // Both anchors sit on the parent's upper-right corner and no offset is set, so the node's
    // world position is that corner, in screen pixels.
    corner->transform()->SetAnchorMin({1, 1});
    corner->transform()->SetAnchorMax({1, 1});
    const Vector3 world = corner->transform()->position();
    EXPECT_FLOAT_EQ(world.x, 540);
    EXPECT_FLOAT_EQ(world.y, 960);
    // Canvas points are measured from the centre in reference units: pixel 270, 480 is the middle,
    // and pixel 0, 0 gives (0 - 270) / 0.5 = -540 and (0 - 480) / 0.5 = -960.
    const Vector2 local = canvas->ScreenToCanvasPoint({270, 480});
    EXPECT_FLOAT_EQ(local.x, 0);
    EXPECT_FLOAT_EQ(local.y, 0);
    const Vector2 lowerLeft = canvas->ScreenToCanvasPoint({0, 0});
    EXPECT_FLOAT_EQ(lowerLeft.x, -540);
    EXPECT_FLOAT_EQ(lowerLeft.y, -960);
}

class DrawOrderTest : public WidgetScene {
protected:
    // Names are listed from the first drawn to the last, so a later name lies on top of an earlier
    // one.
    std::vector<std::string> DrawnNames() {
        DrawList list;
        list.Rebuild();
        std::vector<std::string> names;
        for (const DrawItem& item : list.items()) names.push_back(item.graphic->node()->name);
        return names;
    }
};

TEST_F(DrawOrderTest, CamerasThenSortingOrderThenHierarchy) {
    // canvas (overlay, order 0): a, nested override canvas (order 5) {b}, c, sorting group (order -1) {d {e}}
    AddImage(canvasNode, "a", {}, {10, 10});
    Node* nested = Node::Create("nested", canvasNode);
    auto* nestedCanvas = nested->AddComponent<Canvas>();
    nestedCanvas->overrideSorting = true;
    nestedCanvas->sortingOrder = 5;
    AddImage(nested, "b", {}, {10, 10});
    AddImage(canvasNode, "c", {}, {10, 10});
    Node* grouped = Node::Create("grouped", canvasNode);
    // The group's order moves its whole subtree: d and e both go ahead of a, although they come
    // last in the hierarchy.
    grouped->AddComponent<SortingGroup>()->sortingOrder = -1;
    AddImage(AddImage(grouped, "d", {}, {10, 10})->node(), "e", {}, {10, 10});

    // A second overlay canvas at order 1, and a camera canvas that draws under all overlays.
    Node* second = Node::Create("second");
    second->AddComponent<Canvas>()->sortingOrder = 1;
    AddImage(second, "f", {}, {10, 10});
    Node* cameraNode = Node::Create("camera");
    auto* camera = cameraNode->AddComponent<Camera>();
    // Neither this depth nor the canvas's order of 50 lifts g above the overlays; both matter only
    // among what cameras draw.
    camera->depth = 100;
    Node* world = Node::Create("worldCanvas");
    auto* worldCanvas = world->AddComponent<Canvas>();
    worldCanvas->renderMode = RenderMode::ScreenSpaceCamera;
    worldCanvas->worldCamera = camera;
    worldCanvas->sortingOrder = 50;
    AddImage(world, "g", {}, {10, 10});

    using Names = std::vector<std::string>;
    // After g come the orders from low to high: -1 (d, then its child e), 0 (a, c), 1 (f) and 5
    // (b, taken out of its place between a and c).
    EXPECT_EQ(DrawnNames(), (Names{"g", "d", "e", "a", "c", "f", "b"}));

    // Without override sorting the nested canvas draws in hierarchy order; a disabled
    // nested canvas hands its graphics to the one above; an inactive camera draws nothing.
    nestedCanvas->overrideSorting = false;
    EXPECT_EQ(DrawnNames(), (Names{"g", "d", "e", "a", "b", "c", "f"}));
    nestedCanvas->SetEnabled(false);
    // Override is switched on again while the canvas is disabled: were its order of 5 still
    // heeded, b would move to the end.
    nestedCanvas->overrideSorting = true;
    EXPECT_EQ(DrawnNames(), (Names{"g", "d", "e", "a", "b", "c", "f"}));
    cameraNode->SetActive(false);
    EXPECT_EQ(DrawnNames(), (Names{"d", "e", "a", "b", "c", "f"}));
}

TEST_F(DrawOrderTest, InactiveDisabledAndCanvaslessGraphicsDoNotDraw) {
    AddImage(canvasNode, "drawn", {}, {10, 10});
    AddImage(canvasNode, "inactive", {}, {10, 10})->node()->SetActive(false);
    AddImage(canvasNode, "disabled", {}, {10, 10})->SetEnabled(false);
    // The parent is created without a canvas and under no other node, so the graphic has none
    // above it.
    AddImage(Node::Create("noCanvas"), "orphan", {}, {10, 10});
    Node* parentOff = Node::Create("parentOff", canvasNode);
    AddImage(parentOff, "underInactive", {}, {10, 10});
    parentOff->SetActive(false);
    Image* doomed = AddImage(canvasNode, "destroyed", {}, {10, 10});
    // No frame passes between this call and the rebuild, so the image has to be left out straight
    // away.
    Destroy(doomed);
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"drawn"}));
}

TEST_F(DrawOrderTest, RemovedAndReplacedWidgetComponentsAreSeenAtOnce) {
    Image* image = AddImage(canvasNode, "swapped", {}, {10, 10});
    // Taken before the image is destroyed, since the pointer to the image must not be used
    // afterwards.
    Node* node = image->node();
    DrawnNames();  // the node's widget parts are looked up and kept
    // The kept lookup still refers to this component, so it must be dropped on removal and filled
    // again when a new Image is added.
    DestroyImmediate(image);
    EXPECT_TRUE(DrawnNames().empty());
    node->AddComponent<Image>();
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"swapped"}));
    DestroyImmediate(canvas);
    EXPECT_TRUE(DrawnNames().empty()) << "no canvas left above the graphic";
}

}  // namespace
