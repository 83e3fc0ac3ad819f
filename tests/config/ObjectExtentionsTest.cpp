// ObjectExtentions: descendant and direct-path look-ups, components by type name, objects
// and their nodes, camera bounds, and lists used as stacks.
#include "config/ObjectExtentions.h"

#include "platform/engine/CapturingLogSink.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/LayerMask.h"
#include "platform/widgets/Camera.h"
#include "platform/widgets/Screen.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// SetUp registers Badge under the name "Badge", so both the template calls and the calls that take
// a type name can find it. Label is not registered in these tests and is reached through the
// template calls alone.
class Badge : public Component {};
class Label : public Component {};

class ObjectExtentionsTest : public ::testing::Test {
protected:
    // Builds Root > Panel > Button, with one Badge on Button. The tests rely on this shape: Panel
    // is the sole child of Root, and neither Root nor Panel starts with a Badge.
    void SetUp() override {
        ComponentRegistry::Instance().Register<Badge>("Badge");
        root = Node::Create("Root");
        panel = Node::Create("Panel", root);
        button = Node::Create("Button", panel);
        button->AddComponent<Badge>();
    }

    // Members are constructed before SetUp runs, so the engine and the log capture are in place
    // before the first node is created.
    Engine engine;
    CapturingLogSink log;
    Node* root = nullptr;
    Node* panel = nullptr;
    Node* button = nullptr;
};

TEST_F(ObjectExtentionsTest, DescendantSearchAgainstDirectPaths) {
    // Button is two levels below Root, so a search of the immediate children alone would miss it.
    EXPECT_EQ(ObjectExtentions::FindAChild(root, "Button"), button);
    EXPECT_EQ(ObjectExtentions::FindAChild<Badge>(root, "Button"), button->GetComponent<Badge>());
    // The node is found but carries no Label, so the null comes from the component step and not
    // from the name search.
    EXPECT_EQ(ObjectExtentions::FindAChild<Label>(root, "Button"), nullptr);
    EXPECT_EQ(ObjectExtentions::FindAChildByType(root, "Button", "Badge"), button->GetComponent<Badge>());
    EXPECT_EQ(ObjectExtentions::FindAChildByType(root, "Missing", "Badge"), nullptr);

    // The direct-path family does not search below the path.
    EXPECT_EQ(ObjectExtentions::GetChildByName(root, "Button", "Badge"), nullptr);
    EXPECT_EQ(ObjectExtentions::GetChildByName(root, "Panel/Button", "Badge"), button->GetComponent<Badge>());
    // An empty path means the starting node itself, so the Badge found is Button's own.
    EXPECT_EQ(ObjectExtentions::GetChildByName(button, "", "Badge"), button->GetComponent<Badge>());
    EXPECT_EQ(ObjectExtentions::GetNodeByName(root, "Panel/Button"), button);
    // This check has to come before the next call: the component look-ups that missed above log
    // nothing, but GetNodeByName logs an Exception entry when its path fails.
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(ObjectExtentions::GetNodeByName(root, "Button"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Exception, "Button"), 1);
}

TEST_F(ObjectExtentionsTest, ComponentsByKindUnderADirectPath) {
    Node* hidden = Node::Create("Hidden", panel);
    // An inactive node tells the two values of the last argument apart: false leaves its Badge out
    // of the result, true lets it in.
    hidden->SetActive(false);
    Badge* hiddenBadge = hidden->AddComponent<Badge>();
    Badge* panelBadge = panel->AddComponent<Badge>();

    // The node at the path counts too, so panelBadge comes first, followed by the Badges of its
    // children in the order the children were created.
    EXPECT_EQ(ObjectExtentions::GetChildrenByName(root, "Panel", "Badge", "Widgets", false),
              (std::vector<Component*>{panelBadge, button->GetComponent<Badge>()}));
    EXPECT_EQ(ObjectExtentions::GetChildrenByName(root, "Panel", "Badge", "Game", true),
              (std::vector<Component*>{panelBadge, button->GetComponent<Badge>(), hiddenBadge}));
    EXPECT_TRUE(ObjectExtentions::GetChildrenByName(root, "Nowhere", "Badge", "Game", true).empty());
    EXPECT_TRUE(log.Entries().empty()) << "a missing node is silent";

    // An unknown kind is reported with its name and assembly, whereas the missing node above
    // returned an empty list silently.
    EXPECT_TRUE(ObjectExtentions::GetChildrenByName(root, "Panel", "Sparkle", "Widgets", true).empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Invalid component, name: Sparkle, assembly: Widgets"));
    EXPECT_TRUE(ObjectExtentions::GetChildrenByName(root, "Panel", "Badge", "Elsewhere", true).empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Invalid component, name: Badge, assembly: Elsewhere"));
    // A resource kind is not a component kind.
    EXPECT_TRUE(ObjectExtentions::GetChildrenByName(root, "Panel", "TextAsset", "Engine", true).empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Invalid component, name: TextAsset, assembly: Engine"));
}

TEST_F(ObjectExtentionsTest, ObjectsAndTheirNodes) {
    Badge* badge = button->GetComponent<Badge>();
    EXPECT_EQ(ObjectExtentions::GetNode(badge), button);
    EXPECT_EQ(ObjectExtentions::GetNode(button), button);
    EXPECT_EQ(ObjectExtentions::GetNode(nullptr), nullptr);
    EXPECT_EQ(ObjectExtentions::GetChild(root, 0), panel);
    // Panel has no Badge in this test, so the argument is null and the call must pass that on as a
    // null result.
    EXPECT_EQ(ObjectExtentions::GetChild(panel->GetComponent<Badge>(), 0), nullptr);
    // Root has one child, so 0 is its one valid index; 1 and -1 give null and do not wrap or
    // throw.
    EXPECT_EQ(ObjectExtentions::GetChild(root, 1), nullptr);
    EXPECT_EQ(ObjectExtentions::GetChild(root, -1), nullptr);

    EXPECT_EQ(ObjectExtentions::GetComponent<Badge>(badge), badge);
    EXPECT_EQ(ObjectExtentions::GetComponent<Badge>(button), badge);
    // A Badge is already on the node, so AddComponent hands back the existing one. The Label below
    // is absent, so it is created on the node that owns the Badge passed in.
    EXPECT_EQ(ObjectExtentions::AddComponent<Badge>(badge), badge);
    Label* label = ObjectExtentions::AddComponent<Label>(badge);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(button->GetComponent<Label>(), label);
}

TEST_F(ObjectExtentionsTest, OrthographicBoundsFollowTheScreenShapeAndTheCamera) {
    // The width is derived from the screen shape, so the resolution must be set before the bounds
    // are computed.
    Screen::SetResolution(1080, 1920);
    Node* cameraNode = Node::Create("Camera");
    cameraNode->transform()->SetLocalPosition({10.0f, -4.0f, 0.0f});
    Camera* camera = cameraNode->AddComponent<Camera>();
    camera->orthographicSize = 8.0f;
    const Bounds bounds = ObjectExtentions::OrthographicBounds(camera);
    EXPECT_FLOAT_EQ(bounds.center.x, 10.0f);
    EXPECT_FLOAT_EQ(bounds.center.y, -4.0f);
    // Extents are half sizes: orthographicSize gives the half height, 8, and the half width is
    // 1080 / 1920 * 8 = 4.5, so the whole view is 9 by 16 units.
    EXPECT_FLOAT_EQ(bounds.extents.x, 1080.0f / 1920.0f * 8.0f);
    EXPECT_FLOAT_EQ(bounds.extents.y, 8.0f);
    EXPECT_FLOAT_EQ(bounds.extents.z, 0.0f);
}

TEST(ObjectExtentionsStackTest, ListAsAStackWithEmptyValuesAtTheEdges) {
    std::vector<std::shared_ptr<int>> stack;
    // Popping or peeking an empty list yields a null pointer and leaves the list empty, so callers
    // can test the result instead of the size.
    EXPECT_EQ(ObjectExtentions::Pop(stack), nullptr);
    EXPECT_EQ(ObjectExtentions::Peek(stack), nullptr);
    EXPECT_TRUE(stack.empty());

    auto first = std::make_shared<int>(1);
    auto second = std::make_shared<int>(2);
    auto third = std::make_shared<int>(3);
    ObjectExtentions::Push(stack, first);
    ObjectExtentions::Push(stack, second);
    ObjectExtentions::Push(stack, third);
    // With three entries the valid indexes are 0 to 2; one past either end gives null.
    EXPECT_EQ(ObjectExtentions::At(stack, 5), nullptr);
    EXPECT_EQ(ObjectExtentions::At(stack, -1), nullptr);
    EXPECT_EQ(ObjectExtentions::At(stack, 0), first);
    EXPECT_EQ(ObjectExtentions::Peek(stack), third);
    // Peek left the third entry in place, so the first Pop returns it again and the next Pop
    // reaches the second.
    EXPECT_EQ(ObjectExtentions::Pop(stack), third);
    EXPECT_EQ(ObjectExtentions::Pop(stack), second);
    EXPECT_EQ(stack, (std::vector<std::shared_ptr<int>>{first}));
}

TEST_F(ObjectExtentionsTest, SetLayerWithChildrenMovesTheWholeSubtreeAndIgnoresUnknownNames) {
    ObjectExtentions::SetLayerWithChildren(panel, "UI");
    EXPECT_EQ(panel->layer, LayerMask::UI);
    EXPECT_EQ(button->layer, LayerMask::UI);
    // The change runs downwards from the given node, so the parent keeps its layer.
    EXPECT_EQ(root->layer, LayerMask::DEFAULT);

    ObjectExtentions::SetLayerWithChildren(panel, "Nowhere");
    EXPECT_EQ(button->layer, LayerMask::UI);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no layer named 'Nowhere'"));
    // A copy carries the layers of the nodes it was made from, children included.
    EXPECT_EQ(Instantiate(panel)->Find("Button")->layer, LayerMask::UI);
}

}  // namespace
