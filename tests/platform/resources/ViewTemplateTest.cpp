// View templates: a round trip through instantiation and the writer, waking on a complete
// tree, bad templates with errors naming the file, unknown properties, template scenes.
#include "platform/engine/CapturingLogSink.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PropertyBag.h"
#include "platform/resources/MemoryFileSource.h"
#include "platform/resources/ResourceStore.h"
#include "platform/resources/TemplateScene.h"
#include "platform/resources/TemplateWriter.h"
#include "platform/resources/ViewTemplate.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/WidgetComponents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Turns JSON texts into view templates, templates into node trees and trees back into JSON,
// checking each step. The fixture puts a text into a source in memory and loads it through a
// store; the tests then instantiate the template and look at the nodes, the log or the text
// written back. Component types have to be registered by name before a template that uses them is
// instantiated. This journal is shared by all tests and records the waking of components in order;
// it is global because the components are created from the registry and know nothing of the test.
std::vector<std::string> journal;

// A component with a property of each common kind; it notes what it finds when it wakes.
class Probe : public Component {
public:
    int count = 0;
    std::string label;
    Vector2 offset;

    // Each current value is passed as the fallback, so a key absent from the template leaves the
    // field as it was. The "Probe" with only a "label" in a later test keeps its count of 0.
    void ReadProperties(const PropertyBag& properties) override {
        count = properties.GetInt("count", count);
        label = properties.GetString("label", label);
        offset = properties.GetVector2("offset", offset);
    }
    // Must use the same keys as ReadProperties, or a written template would lose values when read
    // back.
    void WriteProperties(PropertyBag& properties) const override {
        properties.Set("count", count);
        properties.Set("label", label);
        properties.Set("offset", offset);
    }

protected:
    // The label shows whether the properties were read before waking, and the child count whether
    // the children were already attached.
    void Awake() override {
        journal.push_back("Awake " + node()->name + " children=" + std::to_string(node()->childCount()) +
                          " label=" + label);
    }
    void OnEnable() override { journal.push_back("OnEnable " + node()->name); }
};

// Serves as input and also as the exact output expected of the writer. Ordered JSON objects are
// equal only when their keys come in the same order, so the order here matters. "Text" has nothing
// but a name because the writer leaves out node fields at their defaults, while a component's
// properties stay even when they are zero.
constexpr const char* FORM = R"({
  "name": "NoticeUI",
  "anchorMin": [0.0, 0.0],
  "anchorMax": [1.0, 1.0],
  "sizeDelta": [0.0, 0.0],
  "components": [
    {"type": "Probe", "count": 3, "label": "root", "offset": [0.5, -2.25]}
  ],
  "children": [
    {
      "name": "Panel",
      "tag": "_TagPanel",
      "pivot": [0.0, 1.0],
      "anchoredPosition": [10.0, -20.0, -200.0],
      "sizeDelta": [860.0, 520.0],
      "localScale": [0.8, 0.8, 1.0],
      "localEulerAngles": [0.0, 0.0, 45.0],
      "children": [
        {"name": "Hidden", "active": false, "components": [{"type": "Probe", "count": 0, "label": "hidden", "offset": [0.0, 0.0]}]},
        {"name": "Text"}
      ]
    }
  ]
})";

class ViewTemplateTest : public ::testing::Test {
protected:
    ViewTemplateTest() {
        // The registry is a singleton that outlives the test, so this runs again for each one; the
        // journal is emptied so that entries from an earlier test cannot be taken for new ones.
        ComponentRegistry::Instance().Register<Probe>("Probe");
        journal.clear();
    }

    // Stores the text under the full file name and loads it by the path without the extension. The
    // result is null when the text is not a valid template, and messages name the full file, such
    // as 'Prefabs/Bad.prefab.json'.
    std::shared_ptr<ViewTemplate> Load(const std::string& path, const std::string& text) {
        files->Add(path + ".prefab.json", text);
        return store.LoadTemplate(path);
    }

    Engine engine;
    std::shared_ptr<MemoryFileSource> files = std::make_shared<MemoryFileSource>();
    // Declared after the source, which it is built from; files added later are still found.
    ResourceStore store{files};
    CapturingLogSink log;
};

TEST_F(ViewTemplateTest, InstantiatingBuildsTheTreeTheFileDescribes) {
    auto view = Load("Prefabs/NoticeUI", FORM);
    ASSERT_TRUE(view);
    // The root, Panel, Hidden and Text; the inactive node counts too.
    EXPECT_EQ(view->NodeCount(), 4);
    Node* layer = Node::Create("Canvas");
    Node* root = view->Instantiate(layer);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->parent(), layer);

    auto* probe = root->GetComponent<Probe>();
    ASSERT_TRUE(probe);
    EXPECT_EQ(probe->count, 3);
    // Both numbers are exact in binary, so comparing them with == is sound.
    EXPECT_EQ(probe->offset, (Vector2{0.5f, -2.25f}));
    EXPECT_EQ(root->transform()->anchorMax(), (Vector2{1.0f, 1.0f}));

    Node* panel = root->Find("Panel");
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->tag, "_TagPanel");
    EXPECT_EQ(panel->transform()->pivot(), (Vector2{0.0f, 1.0f}));
    // The file gives three numbers here, and the third becomes the depth; other nodes may give
    // two.
    EXPECT_EQ(panel->transform()->anchoredPosition3D(), (Vector3{10.0f, -20.0f, -200.0f}));
    EXPECT_EQ(panel->transform()->sizeDelta(), (Vector2{860.0f, 520.0f}));
    EXPECT_EQ(panel->transform()->localScale(), (Vector3{0.8f, 0.8f, 1.0f}));
    EXPECT_EQ(panel->transform()->localEulerAngles().z, 45.0f);
    // A search by path also reaches inactive nodes.
    ASSERT_TRUE(root->Find("Panel/Hidden"));
    EXPECT_FALSE(root->Find("Panel/Hidden")->activeSelf());
    EXPECT_EQ(root->Find("Panel/Text")->tag, "Untagged");

    // Compares the whole tree at once, so a field that was read wrongly or not written back shows
    // up even without a check of its own above.
    EXPECT_EQ(TemplateWriter::ToJson(*root), nlohmann::ordered_json::parse(FORM))
        << TemplateWriter::ToText(*root);
}

TEST_F(ViewTemplateTest, WrittenTemplatesReadBackToTheSameTree) {
    auto view = Load("Prefabs/NoticeUI", FORM);
    ASSERT_TRUE(view);
    Node* first = view->Instantiate();
    // Changing the live nodes shows that the writer takes its values from the tree and not from
    // the template it came from.
    first->Find("Panel/Text")->transform()->SetAnchoredPosition({0.1f, 7.0f});
    first->GetComponent<Probe>()->label = "changed";

    const std::string written = TemplateWriter::ToText(*first);
    auto reread = ViewTemplate::Parse(written, "written");
    ASSERT_TRUE(reread);
    Node* second = reread->Instantiate();
    // Comparing the two texts covers every value the writer puts out, including the changed ones.
    EXPECT_EQ(TemplateWriter::ToText(*second), written);
    EXPECT_EQ(second->Find("Panel/Text")->transform()->anchoredPosition(), (Vector2{0.1f, 7.0f}));
    // The comma proves that the digits stop there. Widened to double, 0.1f would print as
    // 0.10000000149011612.
    EXPECT_NE(written.find("0.1,"), std::string::npos) << "floats are written in their shortest form";
}

TEST_F(ViewTemplateTest, WidgetsAndTheirButtonBindingsSurviveARoundTrip) {
    // The fixture registers only Probe, so the widget types must be added before the template is
    // instantiated.
    RegisterWidgetComponents();
    auto view = Load("Prefabs/GoldUI", R"({"name": "GoldUI", "children": [
        {"name": "Bg", "components": [{"type": "Image", "sprite": "Images/UI/panel", "color": "#102030FF", "imageType": "Filled",
            "fillAmount": 0.5}]},
        {"name": "Label", "components": [{"type": "Text", "text": "+{0}", "fontSize": 48}]},
        {"name": "Buy", "components": [{"type": "Image"}, {"type": "Button",
            "onClick": [{"component": "GoldUI", "method": "OnClickBuy", "argument": 3}]}]}]})");
    ASSERT_TRUE(view);
    Node* first = view->Instantiate();
    ASSERT_TRUE(first);
    auto* image = first->Find("Bg")->GetComponent<Image>();
    ASSERT_TRUE(image && image->sprite);
    // No picture is added for this path, yet the image must hold a sprite that carries the whole
    // path as its name.
    EXPECT_EQ(image->sprite->name, "Images/UI/panel");
    EXPECT_EQ(image->type, Image::Type::Filled);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.5f);
    EXPECT_EQ(first->Find("Label")->GetComponent<Text>()->fontSize, 48);
    auto* button = first->Find("Buy")->GetComponent<Button>();
    ASSERT_TRUE(button);
    // Asserted, not just expected, because the next line indexes the list.
    ASSERT_EQ(button->onClick.bindings.size(), 1u);
    EXPECT_EQ(button->onClick.bindings[0].method, "OnClickBuy");

    const std::string written = TemplateWriter::ToText(*first);
    auto reread = ViewTemplate::Parse(written, "written");
    ASSERT_TRUE(reread) << written;
    Node* second = reread->Instantiate();
    ASSERT_TRUE(second);
    EXPECT_EQ(TemplateWriter::ToText(*second), written);
    // Warnings are allowed here; an error from either pass fails the test.
    for (const auto& entry : log.Entries()) EXPECT_NE(entry.level, LogLevel::Error) << entry.message;
}

// A component with a property of its own called "type", the key templates keep for the type name.
class Badge : public Component {
public:
    void WriteProperties(PropertyBag& properties) const override {
        properties.Set("type", "round");
        properties.Set("size", 2);
    }
};

TEST_F(ViewTemplateTest, APropertyNamedTypeCannotReplaceTheComponentTypeName) {
    ComponentRegistry::Instance().Register<Badge>("Badge");
    Node* node = Node::Create("Medal");
    node->AddComponent<Badge>();
    const auto written = TemplateWriter::ToJson(*node);
    // The component's own "round" is dropped with a warning and the registered name stays, so the
    // entry can still be matched to its type when read; "size" is written as usual.
    EXPECT_EQ(written["components"][0], (nlohmann::ordered_json{{"type", "Badge"}, {"size", 2}}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "the property \"type\" of component 'Badge'"));
}

TEST_F(ViewTemplateTest, ComponentsWakeOnceTheWholeTreeIsAttached) {
    auto view = Load("Prefabs/NoticeUI", FORM);
    ASSERT_TRUE(view);
    // The tree belongs to the caller until it is moved into the scene by AddRoot, and only that
    // move wakes its components.
    auto detached = view->BuildDetached();
    EXPECT_TRUE(journal.empty()) << "nothing wakes off the scene";
    Node* root = engine.ActiveScene().AddRoot(std::move(detached));
    // The root's entries show children=1 and label=root, so Panel and the properties were in place
    // by then. Hidden is inactive and leaves no entry.
    EXPECT_EQ(journal, (std::vector<std::string>{"Awake NoticeUI children=1 label=root", "OnEnable NoticeUI"}))
        << "properties are read before Awake; the inactive node's component sleeps";
    // Activating the node wakes its component late. Only the last entry is checked, which is
    // OnEnable.
    root->Find("Panel/Hidden")->SetActive(true);
    EXPECT_EQ(journal.back(), "OnEnable Hidden");
}

TEST_F(ViewTemplateTest, BadTemplatesDoNotLoadAndTheErrorNamesTheFileAndNode) {
    struct Case {
        const char* text;
        const char* problem;
    };
    // Each text breaks one rule. Where a nested node is at fault, the message gives the path from
    // the root, such as 'A/B'.
    const Case cases[] = {
        {R"({"name": "A", "children": [)", "not valid JSON"},
        {R"([{"name": "A"}])", "top level must be an object"},
        {R"({"name": 7})", "\"name\" must be a string"},
        {R"({"name": "A", "children": {"name": "B"}})", "node 'A': \"children\" must be an array"},
        {R"({"name": "A", "children": [{"name": "B", "components": [{"label": "x"}]}]})",
         "node 'A/B': every component must be an object with a \"type\" string"},
        {R"({"name": "A", "sizeDelta": [100]})", "\"sizeDelta\" must be an array of 2 numbers"},
        {R"({"name": "A", "localScale": [1, 1, "1"]})", "\"localScale\" must be an array of 2 or 3 numbers"},
        {R"({"name": "A", "active": "yes"})", "\"active\" must be true or false"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Without this, a message left by an earlier case could satisfy the checks of the next,
        // since all of them load under the same path.
        log.Clear();
        EXPECT_FALSE(Load("Prefabs/Bad", c.text));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "View template 'Prefabs/Bad.prefab.json'"));
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.problem));
    }
}

TEST_F(ViewTemplateTest, AnUnknownComponentTypeFailsTheInstantiationAndLeavesNoTrace) {
    auto view = Load("Prefabs/GameItem", R"({"name": "GameItem", "components": [{"type": "Probe", "label": "item"}],
        "children": [{"name": "Bg", "components": [{"type": "Sparkle"}]}]})");
    // Loading checks only the shape of the file; component types are looked up when the tree is
    // built.
    ASSERT_TRUE(view) << "the file itself is sound";
    // Counted beforehand because the failure comes below a root that is itself valid: neither that
    // root nor its Probe may remain in the scene or the engine.
    const size_t rootsBefore = engine.ActiveScene().GetRootGameObjects().size();
    const size_t componentsBefore = engine.ComponentCount();
    EXPECT_EQ(view->Instantiate(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "View template 'Prefabs/GameItem.prefab.json', node 'GameItem/Bg': unknown component type 'Sparkle'"));
    EXPECT_EQ(engine.ActiveScene().GetRootGameObjects().size(), rootsBefore);
    EXPECT_EQ(engine.ComponentCount(), componentsBefore);
    // The root's Probe must not have woken either, so the failure has to come before anything is
    // attached.
    EXPECT_TRUE(journal.empty());
}

TEST_F(ViewTemplateTest, UnknownFieldsAndPropertiesWarnOnceNamingTheFile) {
    auto view = Load("Prefabs/Tip", R"({"name": "Tip", "colour": "red", "components": [{"type": "Probe", "lable": "x"}]})");
    ASSERT_TRUE(view);
    // Checked before the first Instantiate, so a node's unknown field is reported when the file is
    // loaded.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "View template 'Prefabs/Tip.prefab.json', node 'Tip': unknown field 'colour'"));
    ASSERT_TRUE(view->Instantiate());
    ASSERT_TRUE(view->Instantiate());
    // The template is instantiated twice but may warn once, so one misspelt key does not fill the
    // log when a view is created often.
    EXPECT_EQ(log.Count(LogLevel::Warning, "component 'Probe': unknown property 'lable'"), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "View template 'Prefabs/Tip.prefab.json', node 'Tip'"));
}

TEST_F(ViewTemplateTest, ATemplateSceneIsBuiltFromItsTemplateWhenLoaded) {
    // Registering only ties the name to the template; LoadScene then builds the tree.
    ASSERT_TRUE(RegisterTemplateScene(engine, "Hall", Load("Scenes/Hall", R"({"name": "HallRoot",
        "components": [{"type": "Probe", "label": "hall"}]})")));
    EXPECT_TRUE(engine.LoadScene("Hall"));
    auto roots = engine.ActiveScene().GetRootGameObjects();
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_EQ(roots[0]->name, "HallRoot");
    // The label shows that a scene's root also has its properties read before it wakes.
    EXPECT_EQ(journal.front(), "Awake HallRoot children=0 label=hall");

    // The missing template arrives as null. Registration must refuse it with an error and leave
    // the name unknown to the engine.
    EXPECT_FALSE(RegisterTemplateScene(engine, "Missing", store.LoadTemplate("Scenes/Missing")));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Scene 'Missing' is not registered"));
    EXPECT_FALSE(engine.HasScene("Missing"));
}

}  // namespace
