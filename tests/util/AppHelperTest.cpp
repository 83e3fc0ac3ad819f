// AppHelper: the descendant search every form relies on, version conditions, MD5 of files,
// UTF-16 escapes and the device facts that depend on the platform's state.
#include "util/AppHelper.h"

#include "support/TempFolder.h"
#include "platform/engine/Application.h"
#include "platform/engine/CapturingLogSink.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/CanvasScaler.h"
#include "platform/widgets/EventSystem.h"
#include "platform/widgets/GraphicRaycaster.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Screen.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

namespace {

// Checks AppHelper against small worlds built by hand: node trees, a portrait screen with a
// pointer, version strings, temporary files and short texts. The tree and pointer fixtures own an
// Engine that lives as long as the test, and frames pass only when a test ticks it. Application
// version, reachability and the random seed are global state; the version and reachability tests
// put their changes back. Marker is an empty component that a node carries only if a test adds it,
// so its instances can be counted.
class Marker : public Component {};

class AppHelperTreeTest : public ::testing::Test {
protected:
    Engine engine;
};

TEST_F(AppHelperTreeTest, DirectPathBeatsADeeperNodeUnderAnEarlierChild) {
    Node* root = Node::Create("Root");
    Node* first = Node::Create("First", root);
    // A decoy: a plain depth-first walk would enter First and meet this node before the direct
    // child.
    Node::Create("Target", Node::Create("Inner", first));
    Node* direct = Node::Create("Target", root);
    EXPECT_EQ(AppHelper::FindTheChild(root, "Target"), direct);
}

TEST_F(AppHelperTreeTest, SearchIsDepthFirstSoTheFirstSubtreeIsSearchedWhole) {
    Node* root = Node::Create("Root");
    Node* first = Node::Create("A", root);
    // Neither Goal is a direct child of the root, so the direct path finds nothing and the walk
    // decides. The one under A wins although it lies four levels down and the one under B only
    // two.
    Node* deepInFirst = Node::Create("Goal", Node::Create("A1", Node::Create("A0", first)));
    Node* second = Node::Create("B", root);
    Node::Create("Goal", second);
    EXPECT_EQ(AppHelper::FindTheChild(root, "Goal"), deepInFirst);

    // With no Leaf anywhere under A, the search has to come back and go on into B.
    Node* onlyUnderSecond = Node::Create("Leaf", Node::Create("B1", second));
    EXPECT_EQ(AppHelper::FindTheChild(root, "Leaf"), onlyUnderSecond);
}

TEST_F(AppHelperTreeTest, SlashPathMayStartAtAnyDepth) {
    Node* root = Node::Create("Root");
    Node* panel = Node::Create("Panel", Node::Create("Layer", root));
    Node* text = Node::Create("Text", Node::Create("Button", panel));
    EXPECT_EQ(AppHelper::FindTheChild(root, "Panel/Button/Text"), text);
    EXPECT_EQ(AppHelper::FindTheChild(root, "Button/Text"), text);
    // Neighbouring parts of a path must be parent and child. Button is a grandchild of Layer, with
    // Panel between them, so this finds nothing.
    EXPECT_EQ(AppHelper::FindTheChild(root, "Layer/Button"), nullptr);
    EXPECT_EQ(AppHelper::FindTheChild(root, "Missing"), nullptr);
    EXPECT_EQ(AppHelper::FindTheChild(nullptr, "Panel"), nullptr);
    // The node itself is not one of its descendants.
    EXPECT_EQ(AppHelper::FindTheChild(panel, "Panel"), nullptr);
}

TEST_F(AppHelperTreeTest, FindsInactiveNodesToo) {
    Node* root = Node::Create("Root");
    Node* hidden = Node::Create("Hidden", Node::Create("Group", root));
    // Switches off the parent, not the node searched for, so the walk has to pass through an
    // inactive node to reach it.
    hidden->parent()->SetActive(false);
    EXPECT_EQ(AppHelper::FindTheChild(root, "Hidden"), hidden);
}

TEST_F(AppHelperTreeTest, ChildComponentLookUpAndReplacement) {
    Node* root = Node::Create("Root");
    Node* button = Node::Create("Button", Node::Create("Panel", root));
    // The node exists but has no Marker yet, and the answer is null just as for a missing node.
    EXPECT_EQ(AppHelper::GetTheChildComponent<Marker>(root, "Button"), nullptr);
    Marker* old1 = button->AddComponent<Marker>();
    // With two of the same type on the node, the look-up returns the one added first, and the
    // replacement below must remove both.
    button->AddComponent<Marker>();
    EXPECT_EQ(AppHelper::GetTheChildComponent<Marker>(root, "Button"), old1);

    Marker* fresh = AppHelper::AddTheChildComponent<Marker>(root, "Button");
    ASSERT_NE(fresh, nullptr);
    // The old markers are already gone from GetComponents() before any frame has passed. The full
    // component list is checked only after a tick.
    EXPECT_EQ(button->GetComponents<Marker>(), (std::vector<Marker*>{fresh}));
    engine.Tick(0.1f);
    EXPECT_EQ(button->Components().size(), 1u);
    EXPECT_EQ(AppHelper::AddTheChildComponent<Marker>(root, "Nowhere"), nullptr);
}

TEST_F(AppHelperTreeTest, AddChildToParentResetsThePlacementUnderTheNewParent) {
    Node* parent = Node::Create("Parent");
    // Parent and child both start away from the defaults, so the zeros and ones expected later can
    // only come from a reset.
    parent->transform()->SetLocalPosition({300.0f, 200.0f, 0.0f});
    parent->transform()->SetLocalScale({2.0f, 2.0f, 1.0f});
    Node* child = Node::Create("Child");
    child->transform()->SetLocalPosition({-40.0f, 15.0f, 3.0f});
    child->transform()->SetLocalScale({0.5f, 3.0f, 1.0f});
    child->transform()->SetLocalEulerAngles({0.0f, 0.0f, 45.0f});

    AppHelper::AddChildToParent(parent, child);
    EXPECT_EQ(child->parent(), parent);
    const Vector3 position = child->transform()->localPosition();
    const Vector3 scale = child->transform()->localScale();
    const Vector3 angles = child->transform()->localEulerAngles();
    EXPECT_EQ((std::vector<float>{position.x, position.y, position.z}), (std::vector<float>{0, 0, 0}));
    EXPECT_EQ((std::vector<float>{scale.x, scale.y, scale.z}), (std::vector<float>{1, 1, 1}));
    EXPECT_EQ((std::vector<float>{angles.x, angles.y, angles.z}), (std::vector<float>{0, 0, 0}));
    const Vector3 world = child->transform()->position();
    // With a local position of zero the child lies exactly on its parent, so its world position is
    // the parent's 300, 200 and the parent's scale of 2 has no effect.
    EXPECT_FLOAT_EQ(world.x, 300.0f);
    EXPECT_FLOAT_EQ(world.y, 200.0f);

    CapturingLogSink log;
    // The arguments are swapped on purpose: a node cannot go under its own descendant. The move is
    // refused with an error, and the parent stays a root.
    AppHelper::AddChildToParent(child, parent);
    EXPECT_EQ(parent->parent(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot move node 'Parent' under its own descendant"));
    // A null parent changes nothing; the child stays where it was.
    AppHelper::AddChildToParent(nullptr, child);
    EXPECT_EQ(child->parent(), parent);
}

// A portrait screen whose canvas units are pixels, with an area holding a button.
class AppHelperPointerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetResolution(1080, 1920);
        Node* canvas = Node::Create("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>();
        canvas->AddComponent<GraphicRaycaster>();
        events = Node::Create("EventSystem")->AddComponent<EventSystem>();
        // Centred on the screen, the area reaches 200 pixels to each side and the button 50. The
        // pointer tests choose their positions from these two limits.
        area = AddImage(canvas, "Area", {400, 400});
        button = AddImage(area, "Button", {100, 100});
        button->AddComponent<Button>();
        elsewhere = Node::Create("Elsewhere", canvas);
    }

    static Node* AddImage(Node* parent, const char* name, Vector2 size) {
        Node* node = Node::Create(name, parent);
        node->transform()->SetSizeDelta(size);
        // The Image gives the node something the raycaster can hit. Elsewhere has none.
        node->AddComponent<Image>();
        return node;
    }
    // Pixels from the screen's centre.
    void Press(float x, float y) {
        // Both events are queued before the one tick, so a whole press happens within a single
        // frame. 540 and 960 are half of the 1080 by 1920 screen.
        events->PushPointer(PointerAction::Down, 540.0f + x, 960.0f + y);
        events->PushPointer(PointerAction::Up, 540.0f + x, 960.0f + y);
        engine.Tick(1.0f / 60.0f);
    }
    void MoveTo(float x, float y) {
        events->PushPointer(PointerAction::Move, 540.0f + x, 960.0f + y);
        engine.Tick(1.0f / 60.0f);
    }

    // Built before SetUp() runs, which creates nodes straight away. The pointers below are plain
    // references into the node tree; the fixture does not delete them.
    Engine engine;
    EventSystem* events = nullptr;
    Node* area = nullptr;
    Node* button = nullptr;
    Node* elsewhere = nullptr;
};

TEST_F(AppHelperPointerTest, TouchIsInTheAreaWhenTheSelectedControlIsTheAreaOrBelowIt) {
    EXPECT_FALSE(AppHelper::IsTouchIn(area)) << "nothing selected yet";
    // The centre lies inside both the area and the button. The button is the child, drawn over the
    // area, and becomes the selected control.
    Press(0, 0);
    ASSERT_EQ(events->currentSelectedGameObject(), button);
    EXPECT_TRUE(AppHelper::IsTouchIn(area));
    EXPECT_TRUE(AppHelper::IsTouchIn(button));
    EXPECT_FALSE(AppHelper::IsTouchIn(elsewhere));
    EXPECT_FALSE(AppHelper::IsTouchIn(nullptr));
    events->SetSelectedGameObject(nullptr);
    EXPECT_FALSE(AppHelper::IsTouchIn(area));
}

TEST_F(AppHelperPointerTest, PointerIsOverTheInterfaceOnlyWhereAnElementIsHit) {
    EXPECT_FALSE(AppHelper::IsPointerOverUIObject()) << "no pointer yet";
    // 150 is past the button's edge at 50 but within the area's at 200, so a plain image counts as
    // interface too. 300 is outside both.
    MoveTo(150, 0);
    EXPECT_TRUE(AppHelper::IsPointerOverUIObject());
    MoveTo(300, 0);
    EXPECT_FALSE(AppHelper::IsPointerOverUIObject());
}

// Reads from left to right as a condition: installed, operator, version.
struct VersionCase {
    const char* installed;
    const char* theOperator;
    const char* theVersion;
    bool expected;
};

class AppHelperVersionTest : public ::testing::Test {
protected:
    void TearDown() override { Application::SetVersion(savedVersion); }
    // Filled when the fixture is constructed, before the test body changes the version, so
    // TearDown() can put back the value every other test expects.
    std::string savedVersion = Application::version();
};

TEST_F(AppHelperVersionTest, ComparesPartsAsNumbersAndTiesOnlyOnEqualText) {
    // Parts compare as numbers: 1.2.3 is below 1.10.0 because 2 < 10, though as text "2" sorts
    // after "1". Equality compares the whole text, so 1.02.3 is neither greater than nor equal to
    // 1.2.3, and 1.0 against 1.0.0 fails both >= and <=. A part that is not a number, or has no
    // counterpart, decides nothing: 1.2.3 > 1.2 is false. An empty or unknown operator still
    // matches equal text.
    const VersionCase cases[] = {
        {"1.2.3", ">", "1.2.0", true},    {"1.2.3", ">=", "1.2.3", true},  {"1.2.3", ">", "1.2.3", false},
        {"1.2.3", "<", "1.10.0", true},   {"1.2.3", ">", "1.10.0", false}, {"1.2.3", "<=", "1.2.3", true},
        {"1.2.3", "<", "1.2.3", false},   {"1.2.3", "<=", "1.2.4", true},  {"1.2.3", ">=", "1.02.3", false},
        {"1.0", ">=", "1.0.0", false},    {"1.0", "<=", "1.0.0", false},   {"1.0", ">", "0.9.9", true},
        {"1.2.3", ">", "1.2.x", false},   {"1.2.3", "<", "1.b.3", false},  {"1.2.3", ">", "1.2", false},
        {"1.2.3", "<", "1.3", true},      {"1.2.3", "==", "1.2.3", true},  {"1.2.3", "=", "1.2.4", false},
        {"1.2.3", "", "1.2.3", true},     {"1.2.3", "~", "1.2.3", true},   {"1.2.3", "==", "1.2.3.0", false},
    };
    for (const VersionCase& version : cases) {
        Application::SetVersion(version.installed);
        EXPECT_EQ(AppHelper::VersionMatching(version.theOperator, version.theVersion), version.expected)
            << version.installed << " " << version.theOperator << " " << version.theVersion;
    }
}

TEST_F(AppHelperVersionTest, CombinedConditionSplitsAfterTheLastOperatorCharacter) {
    Application::SetVersion("2.5.0");
    // ">=2.5.0" becomes ">=" and "2.5.0". A condition with no operator asks for equal text, so
    // "2.5" does not match an installed 2.5.0.
    const std::pair<const char*, bool> cases[] = {
        {">=2.5.0", true}, {">2.5.0", false}, {"<2.10.0", true}, {"<=2.4.9", false},
        {"=2.5.0", true},  {"2.5.0", true},   {"2.5", false},    {"==2.5.1", false},
    };
    for (const auto& [condition, expected] : cases) {
        EXPECT_EQ(AppHelper::VersionMatching(condition), expected) << condition;
    }
}

TEST(AppHelperDeviceTest, GetRandomCoversBothEndsInEitherOrder) {
    // A fixed seed makes the draws the same on every run.
    Random::InitState(7);
    std::set<int> seen;
    // The bounds are given high first. With four possible values, 400 draws leave practically no
    // chance that one never turns up.
    for (int draw = 0; draw < 400; ++draw) seen.insert(AppHelper::GetRandom(5, 2));
    EXPECT_EQ(seen, (std::set<int>{2, 3, 4, 5}));
    EXPECT_EQ(AppHelper::GetRandom(3, 3), 3);
    // At the top of the int range, an exclusive upper bound worked out as the maximum plus one
    // would overflow, so both values must be reached without it.
    const int top = std::numeric_limits<int>::max();
    for (int draw = 0; draw < 50; ++draw) {
        const int value = AppHelper::GetRandom(top, top - 1);
        EXPECT_TRUE(value == top || value == top - 1) << value;
    }
}

TEST(AppHelperDeviceTest, NetworkNameFollowsReachability) {
    const std::pair<NetworkReachability, const char*> cases[] = {
        {NetworkReachability::ReachableViaCarrierDataNetwork, "运营商网路"},
        {NetworkReachability::ReachableViaLocalAreaNetwork, "wifi"},
        {NetworkReachability::NotReachable, "获取网路信息错误"},
    };
    for (const auto& [reachability, expected] : cases) {
        Application::SetReachabilityOverride(reachability);
        EXPECT_EQ(AppHelper::GetNetWorkTypeName(), expected);
    }
    // The override is global, so clearing it returns later tests to the real network state.
    Application::SetReachabilityOverride(std::nullopt);
}

TEST(AppHelperDeviceTest, DesktopIsTheDefaultPlatformWithRealDeviceFacts) {
    EXPECT_EQ(AppHelper::GetPlatformName(), "default");
    EXPECT_FALSE(AppHelper::IsAndroid());
    EXPECT_FALSE(AppHelper::IsIOS());
    EXPECT_FALSE(AppHelper::GetDeviceName().empty());
    EXPECT_FALSE(AppHelper::GetDeviceSystem().empty());
    const float battery = AppHelper::BatteryLevel();
    // The result depends on the machine running the test: either -1 or a charge between 0 and 1 is
    // accepted.
    EXPECT_TRUE(battery == -1.0f || (battery >= 0.0f && battery <= 1.0f)) << battery;
}

TEST(AppHelperFileTest, Md5OfFilesMatchesTheKnownDigests) {
    TempFolder folder;
    const std::pair<std::string, const char*> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        // Larger than one read buffer.
        {std::string(200000, 'q'), "8dd65c27fcb847be3b404c0a49f71e81"},
    };
    for (const auto& [contents, digest] : cases) {
        const std::string path = (folder / "file.bin").string();
        // The temporary stream closes at the end of the statement, so the bytes are on disk before
        // they are hashed. Opening it again empties the file from the round before, and binary
        // mode keeps the bytes unchanged.
        std::ofstream(path, std::ios::binary) << contents;
        EXPECT_EQ(AppHelper::GetMD5HashFromFile(path), digest) << contents.size() << " bytes";
    }
}

TEST(AppHelperFileTest, Md5OfAnUnreadableFileIsAnErrorAndEmpty) {
    TempFolder folder;
    CapturingLogSink log;
    EXPECT_EQ(AppHelper::GetMD5HashFromFile((folder / "absent.bin").string()), "");
    // The path of a folder exists but cannot be read as a file, so it must fail like the absent
    // one; together they make the two errors counted below.
    EXPECT_EQ(AppHelper::GetMD5HashFromFile(folder.path().string()), "");
    EXPECT_EQ(log.Count(LogLevel::Error, "GetMD5HashFromFile() fail,error:"), 2);
}

TEST(AppHelperTextTest, String2UnicodeWritesEveryUtf16CodeUnit) {
    // Each code unit becomes four lower-case hex digits. A character beyond U+FFFF takes two:
    // U+1F600 less 0x10000 is 0xF600, whose upper ten bits give d83d and lower ten de00. The byte
    // 0xff is not valid UTF-8 and comes out as the replacement character fffd.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"A", "\\u0041"},
        {"Hi!", "\\u0048\\u0069\\u0021"},
        {"é", "\\u00e9"},
        {"中文", "\\u4e2d\\u6587"},
        {"😀", "\\ud83d\\ude00"},
        {"a\xff", "\\u0061\\ufffd"},
    };
    for (const auto& [source, expected] : cases) EXPECT_EQ(AppHelper::String2Unicode(source), expected) << source;
}

}  // namespace
