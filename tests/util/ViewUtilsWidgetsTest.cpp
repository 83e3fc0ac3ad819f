// ViewUtils helpers over a view tree: widget setters by path, button wiring, child
// removal, grey-scale materials, template copies and red-dot badges, the waiting panel,
// screen measures, texture scaling and the debug logs. The game's packaged resources are
// used, with a template index from tests/fixtures/util in front of them.
#include "config/iResourceManager.h"
#include "platform/resources/Material.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Camera.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/CanvasScaler.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/RawImage.h"
#include "platform/widgets/Screen.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/WidgetComponents.h"
#include "support/GameFixture.h"
#include "ui/SysDefine.h"
#include "ui/WaitingPanel.h"
#include "util/ViewUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// An empty behaviour, so that the template test can ask for a type of its own and see it attached
// to the copy.
class Marker : public Component {};

// Each test starts with the same small tree: Title, Icon and Buttons/Ok under Panel, and Photo
// directly under Root. The nesting matters, because it separates helpers that search all
// descendants from those that follow a path from the root. Title has no Image and Icon no Text,
// which gives the tests nodes that exist but lack the widget asked for.
class ViewUtilsWidgetsTest : public GameFixture {
protected:
    std::vector<std::filesystem::path> FrontFolders() const override { return {std::string(QUORVANE_FIXTURES) + "/util"}; }

    void SetUp() override {
        GameFixture::SetUp();
        root = Node::Create("Root");
        Node* panel = Node::Create("Panel", root);
        title = Node::Create("Title", panel)->AddComponent<Text>();
        icon = Node::Create("Icon", panel)->AddComponent<Image>();
        Node* ok = Node::Create("Ok", Node::Create("Buttons", panel));
        ok->AddComponent<Image>();
        okButton = ok->AddComponent<Button>();
        photo = Node::Create("Photo", root)->AddComponent<RawImage>();
    }
    Node* root = nullptr;
    Text* title = nullptr;
    Image* icon = nullptr;
    Button* okButton = nullptr;
    RawImage* photo = nullptr;
};

// A bare name, a full path and a path that starts below Panel, such as "Buttons/Ok", all reach
// their node from Root. What is missing is treated in two ways: the widget setters stay silent,
// whereas SetActive logs an error.
TEST_F(ViewUtilsWidgetsTest, SettersReachWidgetsByDescendantSearchAndSkipWhatIsMissing) {
    ViewUtils::SetText(root, "Title", "Hello");
    ViewUtils::SetTextColor(root, "Panel/Title", Color{1.0f, 0.0f, 0.0f, 1.0f});
    ViewUtils::SetImage(root, "Icon", "ui_star");
    EXPECT_EQ(title->text, "Hello");
    EXPECT_EQ(title->color, (Color{1.0f, 0.0f, 0.0f, 1.0f}));
    ASSERT_NE(icon->sprite, nullptr);
    EXPECT_EQ(icon->sprite->name, "ui_star");

    ViewUtils::SetActive(root, "Buttons/Ok", false);
    EXPECT_FALSE(okButton->node()->activeSelf());

    // Two kinds of miss: Icon and Title exist without the wanted widget, and Nowhere does not
    // exist. The log must be checked before the SetActive call below, which adds an error on
    // purpose.
    ViewUtils::SetText(root, "Icon", "no label there");
    ViewUtils::SetText(root, "Nowhere", "nothing");
    ViewUtils::SetImage(root, "Title", "ui_star");
    EXPECT_TRUE(log.Entries().empty()) << "the setters skip a missing widget silently";

    ViewUtils::SetActive(root, "Nowhere", true);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Nowhere")) << "SetActive needs its node";
}

// Adding an action replaces the earlier one, so a screen that wires its buttons again does not end
// up with double clicks.
TEST_F(ViewUtilsWidgetsTest, AddButtonClickKeepsOnlyTheLastActionAndContainsItsFailure) {
    std::vector<std::string> clicks;
    ViewUtils::AddButtonClick(root, "Ok", [&] { clicks.push_back("first"); });
    ViewUtils::AddButtonClick(root, "Ok", [&] { clicks.push_back("second"); });
    okButton->onClick.Invoke(okButton->node());
    EXPECT_EQ(clicks, (std::vector<std::string>{"second"}));

    // The exception is caught inside the click and logged, so it does not reach whoever invokes
    // the event.
    ViewUtils::AddButtonClick(root, "Ok", [] { throw std::runtime_error("handler broke"); });
    EXPECT_NO_THROW(okButton->onClick.Invoke(okButton->node()));
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "handler broke"));

    ViewUtils::AddButtonClick(root, "Title", [&] { clicks.push_back("never"); });  // no button: nothing
    // Three actions were added to Ok, yet one listener remains; the call on Title, which has no
    // button, changed nothing.
    EXPECT_EQ(okButton->onClick.listenerCount(), 1);
}

// Unlike AddButtonClick, InitBtn keeps the handlers already there and runs them in the order they
// were added. It returns the button, or null with a logged error when the path does not lead to
// one.
TEST_F(ViewUtilsWidgetsTest, InitBtnAddsBesideEarlierHandlersAtTheDirectPathOnly) {
    std::vector<std::string> clicks;
    Button* button = ViewUtils::InitBtn(root, "Panel/Buttons/Ok", [&] { clicks.push_back("one"); });
    ASSERT_EQ(button, okButton);
    ViewUtils::InitBtn(root, "Panel/Buttons/Ok", [&] { clicks.push_back("two"); });
    okButton->onClick.Invoke(okButton->node());
    EXPECT_EQ(clicks, (std::vector<std::string>{"one", "two"}));

    // AddButtonClick finds "Ok" by its bare name from the same root; InitBtn needs the whole
    // "Panel/Buttons/Ok".
    EXPECT_EQ(ViewUtils::InitBtn(root, "Ok", [] {}), nullptr) << "no descendant search";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Ok"));
}

TEST_F(ViewUtilsWidgetsTest, RemoveAllChildrenSparesTheNamedOneAndCheckNullObjSeesDestroyedOnes) {
    Node* list = Node::Create("List", root);
    // Keep stands between nodes to be removed, so a loop that skips a child after each removal
    // would leave one behind and fail the count.
    for (const char* name : {"A", "Keep", "B", "C"}) Node::Create(name, list);
    // A Ref can still be asked about its node after the node is destroyed, where a raw pointer
    // would dangle.
    const Ref<Node> doomed = list->GetChild(0);
    ViewUtils::RemoveAllChildren(list, "Keep");
    // The count is checked without an engine tick: callers may rely on the children having left
    // the parent when RemoveAllChildren returns.
    ASSERT_EQ(list->childCount(), 1);
    EXPECT_EQ(list->GetChild(0)->name, "Keep");
    // A null parent is accepted and does nothing.
    ViewUtils::RemoveAllChildren(nullptr);

    EXPECT_TRUE(ViewUtils::CheckNullObj(nullptr));
    EXPECT_TRUE(ViewUtils::CheckNullObj(doomed));
    EXPECT_FALSE(ViewUtils::CheckNullObj(list));
    // The check takes components as well as nodes.
    EXPECT_FALSE(ViewUtils::CheckNullObj(okButton));
}

// The grey amount is stored in the material, so images sharing one would all turn equally grey.
// Each image therefore gets its own.
TEST_F(ViewUtilsWidgetsTest, GreyScaleGivesEachImageItsOwnMaterial) {
    Image* other = Node::Create("Other", root)->AddComponent<Image>();
    ViewUtils::SetGrayScale(root, "Icon", 1.0f);
    ViewUtils::SetGrayScale(root, "Other", 0.25f);
    ASSERT_NE(icon->material, nullptr);
    ASSERT_NE(other->material, nullptr);
    EXPECT_NE(icon->material, other->material);
    EXPECT_FLOAT_EQ(icon->material->GetFloat(Material::GREY_AMOUNT), 1.0f);
    EXPECT_FLOAT_EQ(other->material->GetFloat(Material::GREY_AMOUNT), 0.25f);
    // The last amount set was 0.25. If the setter wrote to the loaded material, this would read
    // 0.25 instead of 1.
    EXPECT_EQ(iResourceManager::LoadMaterial("Materials/UI-Grayscale")->GetFloat(Material::GREY_AMOUNT), 1.0f)
        << "the shared material is left as loaded";

    ViewUtils::SetGrayScale(root, "Title", 1.0f);  // no image: nothing
    EXPECT_EQ(title->material, nullptr);
}

TEST_F(ViewUtilsWidgetsTest, RawImageTextureAtTheDirectPath) {
    auto texture = std::make_shared<Texture>();
    ViewUtils::SetRawImage(root, "Photo", texture);
    EXPECT_EQ(photo->texture, texture);
    // A path without a node is skipped, and the texture set before stays in place.
    ViewUtils::SetRawImage(root, "Panel/Nothing", nullptr);
    EXPECT_EQ(photo->texture, texture);
}

// The template is copied, the requested behaviour is attached and returned, and the copy keeps the
// template's plain name. CreateRedSpot differs here: its copies are called "RedSpot(Clone)". An
// unknown template gives null.
TEST_F(ViewUtilsWidgetsTest, TemplateCopyWithABehaviour) {
    Marker* marker = ViewUtils::CreateMonoClassObj<Marker>(ViewUtils::RED_SPOT_TEMPLATE);
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->node()->name, "RedSpot");
    EXPECT_NE(marker->node()->Find("Label"), nullptr);
    EXPECT_EQ(ViewUtils::CreateMonoClassObj<Marker>("Prefabs/NoSuchTemplate"), nullptr);
}

// Three states are covered: a text shows Label and hides Pattern, an empty text hides Label, and
// the marker flag shows Pattern.
TEST_F(ViewUtilsWidgetsTest, BadgesShowTheirTextOrTheirMarker) {
    Node* counted = ViewUtils::CreateRedSpot("3");
    ASSERT_NE(counted, nullptr);
    EXPECT_EQ(counted->name, "RedSpot(Clone)");
    EXPECT_EQ(counted->Find("Label")->GetComponent<Text>()->text, "3");
    EXPECT_TRUE(counted->Find("Label")->activeSelf());
    EXPECT_FALSE(counted->Find("Pattern")->activeSelf());

    Node* plain = ViewUtils::CreateRedSpot("");
    EXPECT_FALSE(plain->Find("Label")->activeSelf());
    Node* marked = ViewUtils::CreateRedSpot("9", true);
    EXPECT_TRUE(marked->Find("Pattern")->activeSelf());
    // The "9" passed in is dropped, so the badge does not show number and marker together.
    EXPECT_EQ(marked->Find("Label")->GetComponent<Text>()->text, "") << "the marker takes the place of the text";
}

// A parent has at most one badge called "RedSpot", and asking again returns the same node. Its
// place is the position passed in, else that of a child called "RedSpotNode", else the template's
// own.
TEST_F(ViewUtilsWidgetsTest, OneBadgePerParentPlacedByPositionOrPlaceholder) {
    Node* tab = Node::Create("Tab", root);
    Node* place = Node::Create("RedSpotNode", tab);
    place->transform()->SetLocalPosition({40.0f, 30.0f, 0.0f});

    Node* badge = ViewUtils::CreateAndSetRedSpot(tab);
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->name, "RedSpot");
    EXPECT_EQ(badge->parent(), tab);
    EXPECT_EQ(badge->transform()->localPosition(), (Vector3{40.0f, 30.0f, 0.0f}));

    // Removing this badge only hides it. The node survives, which is why the next call can return
    // the same pointer and just show it again.
    ViewUtils::RemoveRedSpot(tab);
    EXPECT_FALSE(badge->activeSelf());
    EXPECT_EQ(ViewUtils::CreateAndSetRedSpot(tab), badge);
    EXPECT_TRUE(badge->activeSelf());
    ViewUtils::RefreshRedSpot(tab, false);
    EXPECT_FALSE(badge->activeSelf());
    ViewUtils::RefreshRedSpot(tab, true);
    EXPECT_TRUE(badge->activeSelf());
    // Names are compared whole, so the "RedSpotNode" placeholder is not counted as a badge.
    int badges = 0;
    for (Node* child : tab->Children()) badges += child->name == "RedSpot" ? 1 : 0;
    EXPECT_EQ(badges, 1);

    Node* placed = ViewUtils::CreateAndSetRedSpot(Node::Create("Other", root), {-12.0f, 8.0f, 0.0f});
    EXPECT_EQ(placed->transform()->localPosition(), (Vector3{-12.0f, 8.0f, 0.0f}));
    Node* bare = ViewUtils::CreateAndSetRedSpot(Node::Create("Bare", root));
    EXPECT_EQ(bare->transform()->localPosition(), Vector3::zero()) << "no position, no placeholder: as the template";
}

// A copy straight from CreateRedSpot still carries the "(Clone)" name. RemoveRedSpot destroys such
// a copy, where it would only hide a badge made by CreateAndSetRedSpot.
TEST_F(ViewUtilsWidgetsTest, RemoveRedSpotDestroysAFreshCopyPlacedByHand) {
    Node* holder = Node::Create("Holder", root);
    ViewUtils::CreateRedSpot("1")->transform()->SetParent(holder, false);
    const Ref<Node> copy = holder->Find("RedSpot(Clone)");
    ASSERT_TRUE(copy);
    ViewUtils::RemoveRedSpot(holder);
    // The copy is checked after a tick, so the test does not require it to vanish within the call
    // itself.
    engine.Tick(0.1f);
    EXPECT_FALSE(copy);
    ViewUtils::RemoveRedSpot(holder);  // nothing left: nothing happens
    ViewUtils::RemoveRedSpot(nullptr);
}

// One panel serves all callers and counts them: three shows bring the reference to 3, one removal
// to 2, and RemoveAllWaitings drops it to 0 at once. Each show also replaces the text, and a show
// without a text clears it.
TEST_F(ViewUtilsWidgetsTest, WaitingPanelCountsShowsAndReleases) {
    WaitingPanel* panel = ViewUtils::ShowWaiting("Saving");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->contentText, "Saving");
    EXPECT_EQ(panel->reference, 1);
    EXPECT_EQ(ViewUtils::ShowWaiting(), panel);
    EXPECT_EQ(panel->contentText, "");
    ViewUtils::ShowWaiting(std::string("Loading"), true);
    EXPECT_EQ(panel->reference, 3);
    ViewUtils::RemoveWaiting();
    EXPECT_EQ(panel->reference, 2);
    ViewUtils::RemoveAllWaitings();
    // The panel is read after its release, so releasing must not destroy it within the call.
    EXPECT_EQ(panel->reference, 0);
}

// Both checks use width divided by height. Up to 1.54 counts as iPad, 1.55 to 1.62 as around
// 16:10, and 1.63 as neither, so the rows sit close to each limit. A portrait 1080x1920 screen
// gives 0.5625 and therefore counts as iPad.
TEST_F(ViewUtilsWidgetsTest, ScreenShapes) {
    const struct {
        int width;
        int height;
        bool ipad;
        bool around16To10;
    } cases[] = {{1080, 1920, true, false}, {1540, 1000, true, false}, {1550, 1000, false, true},
                 {1600, 1000, false, true}, {1620, 1000, false, true}, {1630, 1000, false, false},
                 {1920, 1080, false, false}};
    for (const auto& c : cases) {
        Screen::SetResolution(c.width, c.height);
        EXPECT_EQ(ViewUtils::IsIpad(), c.ipad) << c.width << "x" << c.height;
        EXPECT_EQ(ViewUtils::IsAround16To10(), c.around16To10) << c.width << "x" << c.height;
    }
    EXPECT_FALSE(ViewUtils::IsMobilePlatform());
}

TEST_F(ViewUtilsWidgetsTest, CanvasReferenceAndOnScreenSizes) {
    // Without a tagged canvas and camera both measures fall back to zero, so this part must come
    // before the nodes are created.
    EXPECT_EQ(ViewUtils::GetUICanvasReferenceRect(), Vector2::zero());
    EXPECT_EQ(ViewUtils::GetUISizeInWorld(icon->node()), Vector2::zero());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "GetUISizeInWorld"));

    // Canvas and camera are found by tag, not by name; without the tags the helpers would go on
    // returning zero.
    Node* canvasNode = Node::Create("Canvas");
    canvasNode->tag = SysDefine::SYS_TAG_CANVAS;
    canvasNode->AddComponent<Canvas>();
    canvasNode->AddComponent<CanvasScaler>()->referenceResolution = {540.0f, 960.0f};
    Node* cameraNode = Node::Create("UICamera");
    cameraNode->tag = SysDefine::SYS_TAG_UICAMERA;
    cameraNode->AddComponent<Camera>();
    EXPECT_EQ(ViewUtils::GetUICanvasReferenceRect(), (Vector2{540.0f, 960.0f}));

    // The canvas is drawn at twice its reference size on this screen.
    Node* box = Node::Create("Box", canvasNode);
    box->transform()->SetSizeDelta({100.0f, 50.0f});
    box->transform()->SetLocalScale({1.5f, 1.0f, 1.0f});
    // The tick gives the scaler a frame to apply its factor before anything is measured.
    engine.Tick(0.1f);
    const Vector2 size = ViewUtils::GetUISizeInWorld(box);
    // Reference size times own scale times canvas factor: 100 * 1.5 * 2 = 300, and below 50 * 1 *
    // 2 = 100.
    EXPECT_FLOAT_EQ(size.x, 300.0f);
    EXPECT_FLOAT_EQ(size.y, 100.0f);
}

TEST_F(ViewUtilsWidgetsTest, TexturesScaleBySamplingBilinearly) {
    Texture source;
    source.width = 2;
    source.height = 1;
    // Two RGBA texels, black on the left and (200, 100, 40) on the right.
    source.pixels = {0, 0, 0, 255, 200, 100, 40, 255};
    // A column at fraction f samples the source at f * 2 - 0.5. Column 2 has f = 1/2 and lands on
    // 0.5, an even mix: (100, 50, 20). Column 0 lands on -0.5 and is held at the edge texel.
    const std::shared_ptr<Texture> wide = ViewUtils::ScaleTexture(source, 4, 2);
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->width, 4);
    EXPECT_EQ(wide->height, 2);
    // Columns sample at 0, 1/4, 1/2 and 3/4 of the source: the edge, the edge, halfway, the far texel.
    const std::vector<std::uint8_t> expectedRow = {0,   0,  0,  255, 0,   0,   0,  255,
                                                   100, 50, 20, 255, 200, 100, 40, 255};
    for (int row = 0; row < 2; ++row) {
        // A row is 4 pixels of 4 bytes, hence the 16. Both rows must match, since the source is
        // one pixel high.
        const std::vector<std::uint8_t> actual(wide->pixels.begin() + row * 16, wide->pixels.begin() + row * 16 + 16);
        EXPECT_EQ(actual, expectedRow) << "row " << row;
    }

    // A texture without pixels and a target width of zero both give null and one warning each.
    EXPECT_EQ(ViewUtils::ScaleTexture(Texture{}, 4, 4), nullptr);
    EXPECT_EQ(ViewUtils::ScaleTexture(source, 0, 4), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning, "ScaleTexture"), 2);
}

TEST_F(ViewUtilsWidgetsTest, DebugLogsByOptionAndElapsedTimeMarks) {
    // The option picks the level: info when it is left out, 2 for warning, 3 for error. Other
    // values log nothing.
    ViewUtils::TestLog("as info");
    ViewUtils::TestLog("as warning", 2);
    ViewUtils::TestLog("as error", 3);
    ViewUtils::TestLog("not at all", 4);
    ViewUtils::TestLog("not at all", 0);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "as info"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "as warning"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "as error"));
    EXPECT_EQ(log.Count(LogLevel::Info, "not at all") + log.Count(LogLevel::Warning, "not at all") +
                  log.Count(LogLevel::Error, "not at all"),
              0);

    // Passing true sets the mark that the next call measures from.
    ViewUtils::LogDeltime(true);
    const DateTime mark = ViewUtils::log_time;
    // A string literal converts to bool more readily than to std::string, so this call also checks
    // that the text is taken as the message and not as a flag.
    ViewUtils::LogDeltime("step");
    EXPECT_EQ(log.Count(LogLevel::Info, "step "), 2) << "ticks, then seconds";
    // Equal marks are allowed because the clock may not have moved between the two calls.
    EXPECT_GE(ViewUtils::log_time, mark) << "the mark moves on";
    ViewUtils::LogDeltime();
    EXPECT_EQ(log.Entries().back().message.front(), ' ') << "an empty message before the time";
}

}  // namespace
