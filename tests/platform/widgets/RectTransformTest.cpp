// Anchors, pivots and the placement maths of RectTransform, against rectangles worked out by hand.
#include "platform/engine/Engine.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Rotations go through float sines and cosines, so results such as a quarter turn miss the exact
// number by a little.
constexpr float EPSILON = 1e-3f;

// Compares component by component, angles included: -60 and 300 are the same turn but would fail
// here, so expected angles must use the form the getter returns.
void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, EPSILON) << what;
    EXPECT_NEAR(actual.y, expected.y, EPSILON) << what;
    EXPECT_NEAR(actual.z, expected.z, EPSILON) << what;
}

class RectTransformTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A 400 × 200 parent centred on the origin: its rectangle is (-200, -100, 400, 200).
        parent = Node::Create("parent");
        parent->transform()->SetSizeDelta({400, 200});
        child = Node::Create("child", parent);
    }
    Engine engine;
    Node* parent = nullptr;
    Node* child = nullptr;
};

// The expected rect is relative to the child's own pivot, while the expected local position is
// where that pivot lies from the parent's centre.
struct AnchorCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expectedRect;
    Vector2 expectedLocalPosition;
};

// The size is the anchor span times the parent's size plus sizeDelta; the rect starts at minus
// pivot times size; the local position is the anchor point plus anchoredPosition. For "partial
// span" the width is 0.5 × 400 + 10 = 210 and the height 0.5 × 200 = 100, and the pivot sits at
// (-100 + 3, -100 + 4) = (-97, -96).
TEST_F(RectTransformTest, AnchorsAndPivotGiveTheHandComputedRectAndPosition) {
    const AnchorCase cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {-50, -25, 100, 50}, {0, 0}},
        {"lower-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {0, 0, 100, 50}, {-190, -80}},
        {"full stretch with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}, {-190, -95, 380, 190}, {0, 0}},
        {"upper-right corner", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {50, 50}, {-50, -50, 50, 50}, {195, 95}},
        {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 60}, {-200, -60, 400, 60}, {0, 100}},
        {"partial span", {0.25f, 0}, {0.75f, 0.5f}, {0, 0}, {3, 4}, {10, 0}, {0, 0, 210, 100}, {-97, -96}},
        {"pivot outside the rect", {0.5f, 0.5f}, {0.5f, 0.5f}, {2, -1}, {0, 0}, {10, 10}, {-20, 10, 10, 10}, {0, 0}},
    };
    for (const AnchorCase& c : cases) {
        RectTransform* t = child->transform();
        // One child serves all the cases, so all five values are set each time; one left out would
        // carry over from the case before.
        t->SetAnchorMin(c.anchorMin);
        t->SetAnchorMax(c.anchorMax);
        t->SetPivot(c.pivot);
        t->SetAnchoredPosition(c.anchoredPosition);
        t->SetSizeDelta(c.sizeDelta);
        const Rect r = t->rect();
        EXPECT_NEAR(r.x, c.expectedRect.x, EPSILON) << c.name;
        EXPECT_NEAR(r.y, c.expectedRect.y, EPSILON) << c.name;
        EXPECT_NEAR(r.width, c.expectedRect.width, EPSILON) << c.name;
        EXPECT_NEAR(r.height, c.expectedRect.height, EPSILON) << c.name;
        ExpectNear(t->localPosition(), {c.expectedLocalPosition.x, c.expectedLocalPosition.y, 0}, c.name);

        // Setting the local position back moves only the anchored position.
        t->SetLocalPosition({c.expectedLocalPosition.x + 7, c.expectedLocalPosition.y, 0});
        // With anchors, pivot and parent unchanged, the two positions differ by a constant: in the
        // lower-left case local x goes from -190 to -183 and anchored x from 10 to 17.
        EXPECT_NEAR(t->anchoredPosition().x, c.anchoredPosition.x + 7, EPSILON) << c.name;
    }
}

TEST_F(RectTransformTest, OffsetsAndSizeWithAnchorsFollowTheParent) {
    RectTransform* t = child->transform();
    t->SetAnchorMin({0, 0});
    t->SetAnchorMax({1, 1});
    // Offsets are measured from the anchors to the lower-left and upper-right corners. The child
    // spans x -190 to 170 and y -80 to 60, which gives 360 × 140 with its centre at (-10, -10).
    t->SetOffsetMin({10, 20});
    t->SetOffsetMax({-30, -40});
    EXPECT_EQ(t->rect().width, 360);
    EXPECT_EQ(t->rect().height, 140);
    ExpectNear(t->localPosition(), {-10, -10, 0}, "inset centre");

    // A stretched child grows with its parent; SetSizeWithCurrentAnchors pins a size.
    parent->transform()->SetSizeDelta({500, 200});
    // The insets of 10 and 30 stay, so 500 - 40 = 460.
    EXPECT_EQ(t->rect().width, 460);
    // The anchors still span the full 500, so a width of 100 is stored as a sizeDelta of 100 - 500
    // = -400 and would change again if the parent did.
    t->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    EXPECT_EQ(t->rect().width, 100);
    EXPECT_EQ(t->sizeDelta().x, -400);
}

TEST_F(RectTransformTest, WorldPlacementComposesScaleRotationAndDepth) {
    RectTransform* p = parent->transform();
    // The parent is a root, so its anchored position serves directly as its world position.
    p->SetAnchoredPosition3D({100, 50, -200});
    p->SetLocalScale({2, 2, 1});
    p->SetLocalEulerAngles({0, 0, 90});
    RectTransform* c = child->transform();
    c->SetAnchoredPosition3D({10, 0, 5});
    c->SetSizeDelta({20, 10});

    ExpectNear(c->localPosition(), {10, 0, 5}, "local");
    // Scaled to 20 along x, then turned a quarter: straight up from the parent.
    ExpectNear(c->position(), {100, 70, -195}, "world");
    ExpectNear(c->lossyScale(), {2, 2, 1}, "lossy scale");
    ExpectNear(c->eulerAngles(), {0, 0, 90}, "world rotation");
    ExpectNear(c->InverseTransformPoint(c->TransformPoint({3, -4, 0})), {3, -4, 0}, "round trip");

    // Corners: lower-left, upper-left, upper-right, lower-right of the 20 × 10 rect, turned.
    const auto corners = c->GetWorldCorners();
    // The local corner (-10, -5) is doubled to (-20, -10), turned to (10, -20) and moved by (100,
    // 50), giving (110, 50). The order follows the rect's own corners, so after the turn
    // "lower-left" is at the right in world space.
    ExpectNear(corners[0], {110, 50, -195}, "lower-left");
    ExpectNear(corners[1], {90, 50, -195}, "upper-left");
    ExpectNear(corners[2], {90, 90, -195}, "upper-right");
    ExpectNear(corners[3], {110, 90, -195}, "lower-right");

    c->SetPosition({0, 0, 0});
    ExpectNear(c->position(), {0, 0, 0}, "set world position");
    c->SetEulerAngles({0, 0, 30});
    // The parent already turns 90, so the child needs -60, which is read back as 300.
    ExpectNear(c->localEulerAngles(), {0, 0, 300}, "local turn that makes 30 in the world");
}

TEST_F(RectTransformTest, ReparentingKeepsWorldOrLocalPlacementAsAsked) {
    RectTransform* p = parent->transform();
    p->SetAnchoredPosition({100, 50});
    p->SetLocalScale({2, 2, 1});
    p->SetLocalEulerAngles({0, 0, 90});
    child->transform()->SetAnchoredPosition({10, 0});
    // This root stands at the origin, unscaled and unturned, so a child's local values under it
    // equal its world values.
    Node* other = Node::Create("other");

    const Vector3 world = child->transform()->position();
    // Keeping the world placement moves the old parent's scale and turn into the child: its
    // position stays (100, 50 + 2 × 10) = (100, 70), now held as local values.
    child->transform()->SetParent(other, true);
    ExpectNear(child->transform()->position(), world, "world position stays");
    ExpectNear(child->transform()->localScale(), {2, 2, 1}, "scale carried into the local scale");
    ExpectNear(child->transform()->eulerAngles(), {0, 0, 90}, "rotation stays");

    // Without keeping the world placement those local values are taken along unchanged, so `world`
    // is now the expected local position and the child moves on screen.
    child->transform()->SetParent(parent, false);
    EXPECT_EQ(child->parent(), parent);
    ExpectNear(child->transform()->localPosition(), world, "local values kept as they were");
}

TEST_F(RectTransformTest, InstantiateCopiesPlacement) {
    RectTransform* t = child->transform();
    t->SetAnchorMin({0, 1});
    t->SetAnchorMax({1, 1});
    t->SetPivot({0.5f, 1});
    t->SetAnchoredPosition3D({1, 2, 3});
    t->SetSizeDelta({-4, 5});
    t->SetLocalScale({6, 7, 8});
    // Two full turns equal no turn, so a copy made through a quaternion would read back 0; 720
    // survives only if the angles themselves are copied.
    t->SetLocalEulerAngles({0, 0, 720});
    const RectTransform* copy = Instantiate(child)->transform();
    EXPECT_EQ(copy->anchorMin(), t->anchorMin());
    EXPECT_EQ(copy->anchorMax(), t->anchorMax());
    EXPECT_EQ(copy->pivot(), t->pivot());
    EXPECT_EQ(copy->anchoredPosition3D(), t->anchoredPosition3D());
    EXPECT_EQ(copy->sizeDelta(), t->sizeDelta());
    EXPECT_EQ(copy->localScale(), t->localScale());
    EXPECT_EQ(copy->localEulerAngles(), (Vector3{0, 0, 720})) << "a full-turn angle is kept as set";
    // The anchors lie on the parent's top edge, 100 above its centre, so both should stand at (1,
    // 102, 3).
    ExpectNear(copy->position(), t->position(), "same world place");
}

// The rotations are compared, not the angles, because one rotation has several Euler forms. At x =
// 90 the y and z turns act about the same axis, so the angles read back may differ from those put
// in.
TEST(QuaternionTest, EulerAnglesSurviveARoundTrip) {
    const Vector3 angles[] = {{0, 0, 0},  {0, 0, 90},   {0, 0, 270},    {0, 100, 0},
                              {30, 0, 0}, {10, 20, 30}, {350, 45, 120}, {90, 0, 0}};
    for (const Vector3 a : angles) {
        const Quaternion q = Quaternion::Euler(a);
        EXPECT_TRUE(Quaternion::Euler(q.eulerAngles()).ApproximatelyEquals(q))
            << a.x << " " << a.y << " " << a.z << " read back as " << q.eulerAngles().x << " " << q.eulerAngles().y
            << " " << q.eulerAngles().z;
    }
    // z turns first, then x, then y: (1, 0, 0) turned z 90 points up, which y 90 leaves alone.
    ExpectNear(Quaternion::Euler({0, 90, 90}) * Vector3{1, 0, 0}, {0, 1, 0}, "z then y");
    // Pins the direction of a positive y turn: it takes x towards negative z.
    ExpectNear(Quaternion::Euler({0, 90, 0}) * Vector3{1, 0, 0}, {0, 0, -1}, "y alone");
}

}  // namespace
