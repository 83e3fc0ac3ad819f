// Layout groups placing children, fitted content, rebuilds on change, and the scroll view.
#include "WidgetScene.h"

#include "platform/engine/PropertyBag.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/ContentSizeFitter.h"
#include "platform/widgets/GridLayoutGroup.h"
#include "platform/widgets/HorizontalLayoutGroup.h"
#include "platform/widgets/LayoutElement.h"
#include "platform/widgets/LayoutRebuilder.h"
#include "platform/widgets/ScrollRect.h"
#include "platform/widgets/VerticalLayoutGroup.h"

#include <vector>

namespace {

// A child's rectangle as offsets from its parent's left and top edges, plus its size.
struct Placed {
    float left, top, width, height;
    // Floats are compared exactly, with no tolerance, so expected placements need numbers the
    // layout arithmetic reaches without rounding.
    friend bool operator==(const Placed&, const Placed&) = default;
};

// Lets gtest print the four numbers when a comparison fails instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Placed& p) {
    return out << "{" << p.left << ", " << p.top << ", " << p.width << ", " << p.height << "}";
}

// A rect is measured from its node's own pivot and y points up, so the child's local position is
// added first and the top is the distance down from the parent's yMax. In a 300 × 500 parent with
// centred pivots, a 100 × 50 child at (-90, 205) gives left -90 - 50 + 150 = 10 and top 250 - (205
// + 25) = 20. Rotation and scale are not considered, and the child must have a parent.
Placed PlacementOf(const Node* child) {
    const Rect parentRect = child->parent()->transform()->rect();
    const Rect rect = child->transform()->rect();
    const Vector3 position = child->transform()->localPosition();
    return {position.x + rect.x - parentRect.x, parentRect.yMax() - (position.y + rect.yMax()), rect.width,
            rect.height};
}

class LayoutTest : public WidgetScene {
protected:
    void SetUp() override {
        // The base set-up has to run first, as it creates the canvasNode that the panel hangs
        // under.
        WidgetScene::SetUp();
        panel = Node::Create("panel", canvasNode);
        panel->transform()->SetSizeDelta({300, 500});
    }
    // The returned pointers keep creation order. Numbering restarts at child0 on another call, so
    // a second batch would repeat the names.
    std::vector<Node*> AddChildren(int count, Vector2 size) {
        std::vector<Node*> children;
        for (int i = 0; i < count; ++i) {
            children.push_back(Node::Create("child" + std::to_string(i), panel));
            children.back()->transform()->SetSizeDelta(size);
        }
        return children;
    }
    // Inactive children are left out, so an index here matches the child's index only while all of
    // them are active. A child with ignoreLayout set would still be listed.
    std::vector<Placed> Placements() {
        std::vector<Placed> placed;
        for (Node* child : panel->Children()) {
            if (child->activeSelf()) placed.push_back(PlacementOf(child));
        }
        return placed;
    }
    Node* panel = nullptr;
};

TEST_F(LayoutTest, VerticalGroupStacksChildrenWithPaddingSpacingAndAlignment) {
    AddChildren(3, {100, 50});
    auto* group = panel->AddComponent<VerticalLayoutGroup>();
    group->padding = {10, 10, 20, 20};
    group->spacing = 5;
    group->childForceExpandWidth = false;
    group->childForceExpandHeight = false;
    using P = std::vector<Placed>;

    // No frame runs in this test, so the rebuild is forced after each group of changes before the
    // placements are read.
    LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
    EXPECT_EQ(Placements(), (P{{10, 20, 100, 50}, {10, 75, 100, 50}, {10, 130, 100, 50}}));

    group->childAlignment = TextAnchor::MiddleCenter;  // 160 tall in 460: starts 150 further down
    LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
    EXPECT_EQ(Placements(), (P{{100, 170, 100, 50}, {100, 225, 100, 50}, {100, 280, 100, 50}}));

    // Expanding without control widens the cells, not the children, which keep their place in them.
    group->childAlignment = TextAnchor::UpperLeft;
    // The 300 spare units are shared as 100 per cell, making cells 150 tall: tops at 20, 20 + 150
    // + 5 = 175 and 330.
    group->childForceExpandHeight = true;
    LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
    EXPECT_EQ(Placements(), (P{{10, 20, 100, 50}, {10, 175, 100, 50}, {10, 330, 100, 50}}));

    // Controlling the width makes every child span the padded width.
    group->childControlWidth = true;
    group->childForceExpandWidth = true;
    // Without the height expansion the tops return to steps of 55, which leaves the width as the
    // one difference from the first layout.
    group->childForceExpandHeight = false;
    LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
    EXPECT_EQ(Placements(), (P{{10, 20, 280, 50}, {10, 75, 280, 50}, {10, 130, 280, 50}}));
}

// Expansion along the width is left at the group's default, and the expected result depends on it
// being on. The second child starts at 145 + 10 = 155, while the uncontrolled height stays 40.
TEST_F(LayoutTest, HorizontalGroupSharesSpareRoomWhenItControlsSizes) {
    AddChildren(2, {50, 40});
    auto* group = panel->AddComponent<HorizontalLayoutGroup>();
    group->spacing = 10;
    group->childControlWidth = true;
    group->childForceExpandHeight = false;
    LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
    // 300 wide: 50 + 10 + 50 leaves 190, 95 to each cell.
    EXPECT_EQ(Placements(), (std::vector<Placed>{{0, 0, 145, 40}, {155, 0, 145, 40}}));
}

TEST_F(LayoutTest, GridFillsRowsFromItsStartCorner) {
    AddChildren(5, {10, 10});
    auto* grid = panel->AddComponent<GridLayoutGroup>();
    grid->cellSize = {80, 60};
    grid->spacing = {10, 5};
    grid->padding = {5, 5, 5, 5};
    using P = std::vector<Placed>;

    // Flexible: (290 + 10) / 90 = 3 columns fit.
    LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
    // Columns advance by 80 + 10 = 90 and rows by 60 + 5 = 65, so the fourth child wraps to left
    // 5, top 70.
    EXPECT_EQ(Placements(), (P{{5, 5, 80, 60}, {95, 5, 80, 60}, {185, 5, 80, 60}, {5, 70, 80, 60}, {95, 70, 80, 60}}));
    EXPECT_EQ(grid->PreferredSize().y, 5 + 60 + 5 + 60 + 5);

    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 2;
    // Two columns put five children in three rows, the last at top 5 + 2 × 65 = 135. The start
    // corner swaps the columns inside the two-column block, but the block itself stays at the
    // left: its columns are still at 5 and 95, not against the panel's right edge.
    grid->startCorner = GridLayoutGroup::Corner::UpperRight;
    LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
    const P placed = Placements();
    EXPECT_EQ(placed[0], (Placed{95, 5, 80, 60})) << "right column first";
    EXPECT_EQ(placed[1], (Placed{5, 5, 80, 60}));
    EXPECT_EQ(placed[4], (Placed{95, 135, 80, 60}));
}

TEST_F(LayoutTest, FittedContentFollowsItsChildrenAtTheEndOfTheFrame) {
    // With the pivot on the top edge, a change of height moves the bottom edge and leaves the top
    // where it was.
    panel->transform()->SetPivot({0.5f, 1});
    auto* group = panel->AddComponent<VerticalLayoutGroup>();
    group->spacing = 10;
    group->childForceExpandHeight = false;
    panel->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    std::vector<Node*> rows = AddChildren(4, {300, 100});
    engine.Tick(0.016f);
    // Four rows and three gaps: 4 × 100 + 3 × 10 = 430, with the last row starting at 3 × 110 =
    // 330.
    EXPECT_EQ(panel->transform()->rect().height, 430);
    EXPECT_EQ(PlacementOf(rows[3]).top, 330);

    // Hidden and ignored children leave no gap; the change is picked up by the next frame.
    rows[1]->SetActive(false);
    rows[2]->AddComponent<LayoutElement>()->ignoreLayout = true;
    engine.Tick(0.016f);
    // Two rows still count, so 100 + 10 + 100 = 210 and the last one starts at 110.
    EXPECT_EQ(panel->transform()->rect().height, 210);
    EXPECT_EQ(PlacementOf(rows[3]).top, 110);

    // Moving a child (as a tween does) is not undone while nothing in the layout changes.
    rows[3]->transform()->SetAnchoredPosition({40, -150});
    engine.Tick(0.016f);
    EXPECT_EQ(rows[3]->transform()->anchoredPosition(), (Vector2{40, -150}));
}

class ScrollRectTest : public WidgetScene {
protected:
    void SetUp() override {
        WidgetScene::SetUp();
        // A 400 × 300 window onto a 1000-tall list pinned to its top edge.
        Image* window = AddImage(canvasNode, "scroll", {}, {400, 300});
        scroll = window->node()->AddComponent<ScrollRect>();
        content = Node::Create("Content", window->node());
        // Stretched across the window and hung from its top edge, the content has an anchored y
        // that equals the distance scrolled: 0 shows the first entry, 1000 - 300 = 700 the last.
        content->transform()->SetAnchorMin({0, 1});
        content->transform()->SetAnchorMax({1, 1});
        content->transform()->SetPivot({0.5f, 1});
        content->transform()->SetSizeDelta({0, 1000});
        // The content is given by child name through the properties here, not by pointer; the copy
        // test also covers the SetContent route.
        scroll->ReadProperties(PropertyBag(nlohmann::ordered_json{{"content", "Content"}}));
        Image* entry = AddImage(content, "entry", {0, -100}, {300, 80});
        entry->node()->transform()->SetAnchorMin({0.5f, 1});
        entry->node()->transform()->SetAnchorMax({0.5f, 1});
        button = entry->node()->AddComponent<Button>();
        button->onClick.AddListener([this] { ++clicks; });
    }
    float ContentY() const { return content->transform()->anchoredPosition().y; }
    // Heights are relative to the screen centre, and a press has to start within 150 of it to land
    // on the window. The whole gesture, with its four moves, is queued before a single tick, so
    // one frame handles it all.
    void Drag(float fromY, float toY) {
        events->PushPointer(PointerAction::Down, CENTER_X, CENTER_Y + fromY);
        for (int step = 1; step <= 4; ++step) {
            events->PushPointer(PointerAction::Move, CENTER_X, CENTER_Y + fromY + (toY - fromY) * step / 4.0f);
        }
        events->PushPointer(PointerAction::Up, CENTER_X, CENTER_Y + toY);
        engine.Tick(0.016f);
    }
    ScrollRect* scroll = nullptr;
    Node* content = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(ScrollRectTest, DraggingMovesTheListWithinItsEnds) {
    EXPECT_EQ(scroll->content(), content);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
    Drag(-100, 100);
    EXPECT_FLOAT_EQ(ContentY(), 200);
    EXPECT_EQ(clicks, 0) << "a press that became a drag is no click";
    // 200 + 800 would be 1000, which is cut to 700. The pointer ends far above the window, so the
    // drag has to carry on outside it.
    Drag(-100, 700);
    EXPECT_FLOAT_EQ(ContentY(), 700) << "stops at the last entry";
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.0f);
    // Each drag takes back 200, so three leave 100 and the fourth runs into the top limit.
    Drag(100, -100);
    Drag(100, -100);
    Drag(100, -100);
    Drag(100, -100);
    EXPECT_FLOAT_EQ(ContentY(), 0) << "stops at the first entry";
    // Back at the top, the entry covers heights 10 to 90 above the window's centre, so 50 hits its
    // middle.
    Tap({0, 50});
    EXPECT_EQ(clicks, 1) << "a tap without a drag still clicks the entry";
}

TEST_F(ScrollRectTest, WheelScrollsAndShortContentStaysAtTheTop) {
    events->PushScroll(CENTER_X, CENTER_Y, -2);
    engine.Tick(0.016f);
    // Two notches down make 80, or 40 per notch; the five notches up that follow would go 200 back
    // and stop at 0.
    EXPECT_FLOAT_EQ(ContentY(), 80);
    events->PushScroll(CENTER_X, CENTER_Y, 5);
    engine.Tick(0.016f);
    EXPECT_FLOAT_EQ(ContentY(), 0);

    scroll->SetVerticalNormalizedPosition(0.5f);
    // 1 is the top and 0 the bottom, so 0.5 is half of the 700 range. The setter takes effect
    // without a tick.
    EXPECT_FLOAT_EQ(ContentY(), 350);

    // Content shorter than the 300 window leaves no range, so the old offset of 350 has to fall
    // back to 0 and the wheel can no longer move it.
    content->transform()->SetSizeDelta({0, 100});
    engine.Tick(0.016f);
    EXPECT_FLOAT_EQ(ContentY(), 0);
    events->PushScroll(CENTER_X, CENTER_Y, -3);
    engine.Tick(0.016f);
    EXPECT_FLOAT_EQ(ContentY(), 0);
}

TEST_F(ScrollRectTest, ACopyScrollsItsOwnContent) {
    Node* copy = Instantiate(scroll->node());
    auto* copiedScroll = copy->GetComponent<ScrollRect>();
    ASSERT_NE(copiedScroll->content(), nullptr);
    EXPECT_EQ(copiedScroll->content()->parent(), copy);
    scroll->SetContent(content);  // set by code this time: the copy still finds its own
    // The clone's name carries the suffix, so a content still pointing into the original would
    // report plain "scroll".
    EXPECT_EQ(Instantiate(scroll->node())->GetComponent<ScrollRect>()->content()->parent()->name, "scroll(Clone)");
}

}  // namespace
