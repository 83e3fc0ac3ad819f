// Pointer events through the event system: press, release, click, enter, exit, the selected
// control, the back key, and a button clicked the way the player clicks it.
#include "WidgetScene.h"

#include "platform/engine/CapturingLogSink.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/PropertyBag.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/ComponentMethods.h"

#include <string>
#include <vector>

namespace {

// Sends pointer, touch and back-key input to a small widget scene and checks who receives what,
// and in which order. Input is pushed into a queue and reaches the nodes only when the engine
// ticks, so a test that pushes by hand must tick before it looks. Recorder components append
// "node.event" entries to this one journal, and the tests compare it as a whole, which catches
// extra and misplaced events as well as absent ones. The pointer keeps its place between taps, so
// later expectations in a test depend on where the earlier ones ended.
std::vector<std::string> journal;

// Handling all five pointer events makes its node a stopping point for presses that bubble up from
// children.
class Recorder : public Cloneable<Recorder>,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler {
public:
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    void OnPointerEnter(PointerEventData&) override { Note("enter"); }
    void OnPointerExit(PointerEventData&) override { Note("exit"); }

    // Bound by templates through ComponentMethods.
    void Pick(int index) { journal.push_back(node()->name + ".pick" + std::to_string(index)); }
    // Takes text where Pick takes a number, so template bindings are tried with both kinds of
    // argument.
    void Say(const std::string& text) { journal.push_back(node()->name + ".say " + text); }

private:
    void Note(const char* what) { journal.push_back(node()->name + "." + what); }
};

class EventSystemTest : public WidgetScene {
protected:
    // The journal is global and outlives the fixture, so it is emptied before each test. The names
    // registered here are the ones that bindings in template JSON refer to.
    void SetUp() override {
        WidgetScene::SetUp();
        journal.clear();
        ComponentRegistry::Instance().Register<Recorder>("Recorder");
        ComponentMethods::Instance().RegisterMethod<Recorder>("Pick", &Recorder::Pick);
        ComponentMethods::Instance().RegisterMethod<Recorder>("Say", &Recorder::Say);
    }
    using Journal = std::vector<std::string>;

    // The button sits on the image's own node, so the 200 x 100 picture is the area that can be
    // pressed.
    Button* AddButton(Node* parent, const std::string& name, Vector2 center) {
        Image* image = AddImage(parent, name, center, {200, 100});
        return image->node()->AddComponent<Button>();
    }
};

TEST_F(EventSystemTest, ClickOnlyWhenReleasedOverThePressedNode) {
    Image* left = AddImage(canvasNode, "left", {-300, 0}, {200, 200});
    left->node()->AddComponent<Recorder>();
    Image* right = AddImage(canvasNode, "right", {300, 0}, {200, 200});
    right->node()->AddComponent<Recorder>();

    // The images cover x from -400 to -200 and from 200 to 400, leaving the middle empty. This
    // first tap brings the pointer in, hence the enter before the press.
    Tap({-300, 0});
    EXPECT_EQ(journal, (Journal{"left.enter", "left.down", "left.up", "left.click"}));

    journal.clear();
    // There is no second "left.enter" because the pointer is still over the left image from the
    // tap before.
    TapAt({-300, 0}, {300, 0});
    EXPECT_EQ(journal, (Journal{"left.down", "left.exit", "right.enter", "left.up"}))
        << "the release goes to the pressed node, and is no click elsewhere";

    journal.clear();
    // The pointer already rests on the right image and is released over the empty middle: exit and
    // up still arrive, but no click and no other enter.
    TapAt({300, 0}, {0, 0});
    EXPECT_EQ(journal, (Journal{"right.down", "right.exit", "right.up"}));
}

TEST_F(EventSystemTest, EventsBubbleToTheNearestAncestorThatHandlesThem) {
    Image* card = AddImage(canvasNode, "card", {}, {400, 400});
    card->node()->AddComponent<Recorder>();
    // Lies on top of the card and is hit first, but has no Recorder yet.
    Node* icon = AddImage(card->node(), "icon", {}, {100, 100})->node();

    Tap({0, 0});
    EXPECT_EQ(journal, (Journal{"card.enter", "card.down", "card.up", "card.click"}))
        << "the icon has no handler; the card takes the events";

    // Enter and exit go to every node the pointer comes into or leaves.
    icon->AddComponent<Recorder>();
    journal.clear();
    // The tap left the pointer over the icon. At +150 it is outside the icon's half-width of 50
    // but inside the card's 200, so only the icon is left; at +500 both are, child before parent.
    // The three moves share one frame, and each still takes effect separately.
    events->PushPointer(PointerAction::Move, CENTER_X + 150, CENTER_Y);
    events->PushPointer(PointerAction::Move, CENTER_X, CENTER_Y);
    events->PushPointer(PointerAction::Move, CENTER_X + 500, CENTER_Y);
    engine.Tick(0.016f);
    EXPECT_EQ(journal, (Journal{"icon.exit", "icon.enter", "icon.exit", "card.exit"}));
}

TEST_F(EventSystemTest, PressOnAnInteractableButtonSelectsItAndClicksItsListeners) {
    Button* play = AddButton(canvasNode, "play", {0, 200});
    Button* quit = AddButton(canvasNode, "quit", {0, -200});
    AddImage(canvasNode, "picture", {0, 600}, {200, 100});
    int plays = 0;
    play->onClick.AddListener([&] { ++plays; });
    // Removed again by the id that AddListener returns. If the removal failed, one tap would count
    // 2.
    const int counted = play->onClick.AddListener([&] { ++plays; });
    play->onClick.RemoveListener(counted);

    Tap({0, 200});
    EXPECT_EQ(plays, 1);
    EXPECT_EQ(events->currentSelectedGameObject(), play->node());
    EXPECT_TRUE(events->pointerDownThisFrame());

    Tap({0, 600});
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr) << "a press on a non-control clears the selection";

    quit->interactable = false;
    int quits = 0;
    quit->onClick.AddListener([&] { ++quits; });
    Tap({0, -200});
    EXPECT_EQ(quits, 0);
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr);

    // The button itself is switched back on, so only the group can be what blocks the next tap.
    quit->interactable = true;
    auto* group = canvasNode->AddComponent<CanvasGroup>();
    group->interactable = false;
    Tap({0, -200});
    EXPECT_EQ(quits, 0) << "a canvas group above can switch controls off";
    group->interactable = true;
    Tap({0, -200});
    EXPECT_EQ(quits, 1);

    play->onClick.RemoveAllListeners();
    // The button can be pressed again by now, so the count staying at 1 is due to the removed
    // listeners alone.
    Tap({0, 200});
    EXPECT_EQ(plays, 1);
    // A frame without a press resets the flag.
    engine.Tick(0.016f);
    EXPECT_FALSE(events->pointerDownThisFrame());
}

TEST_F(EventSystemTest, TemplateBindingsResolveThroughComponentMethodsUpTheTree) {
    RegisterWidgetComponents();
    // The Recorder is on the parent and not on the button, so a binding must search upwards from
    // the button to find it.
    Node* row = Node::Create("row", canvasNode);
    row->AddComponent<Recorder>();
    Button* pick = AddButton(row, "pick", {});
    // Two bindings that work, one with an unknown method, one with an unknown component, and one
    // that names no component at all.
    PropertyBag properties(nlohmann::ordered_json::parse(R"({"onClick": [
        {"component": "Recorder", "method": "Pick", "argument": 3},
        {"component": "Recorder", "method": "Say", "argument": "hi"},
        {"component": "Recorder", "method": "Missing"},
        {"component": "Nothing", "method": "Pick"},
        {"method": "NoComponent"}]})"));
    // Has to exist before the properties are read, since the malformed binding is reported then,
    // and has to live through the tap for the warnings checked after it.
    CapturingLogSink sink;
    pick->ReadProperties(properties);
    EXPECT_TRUE(sink.Contains(LogLevel::Warning, "needs text fields"));
    // Only the entry without a component is dropped. The two that name something unknown are well
    // formed and stay in the list.
    ASSERT_EQ(pick->onClick.bindings.size(), 4u);
    int fromCode = 0;
    pick->onClick.AddListener([&] { ++fromCode; });

    Tap({0, 0});
    EXPECT_EQ(journal, (Journal{"row.enter", "row.pick3", "row.say hi"}))
        << "the row only hovers: the button below it takes the press";
    // The two bindings that can't be resolved stop neither the others nor the listener added by
    // code.
    EXPECT_EQ(fromCode, 1);
    EXPECT_TRUE(sink.Contains(LogLevel::Warning, "component 'Recorder' has no method 'Missing'"));
    EXPECT_TRUE(sink.Contains(LogLevel::Warning, "no component 'Nothing'"));

    // A copy keeps the template's bindings and drops the listeners added by code.
    Button* copy = Instantiate(pick->node())->GetComponent<Button>();
    EXPECT_EQ(copy->onClick.bindings.size(), 4u);
    EXPECT_EQ(copy->onClick.listenerCount(), 0);
    PropertyBag written;
    pick->WriteProperties(written);
    // Arguments keep their JSON type when written back: 3 stays a number and "hi" stays text.
    EXPECT_EQ(written.Values()["onClick"][0]["argument"], 3);
    EXPECT_EQ(written.Values()["onClick"][1]["argument"], "hi");
}

TEST_F(EventSystemTest, BackKeyCallsItsListenersInOrder) {
    std::vector<int> calls;
    events->AddBackKeyListener([&] { calls.push_back(1); });
    const int second = events->AddBackKeyListener([&] { calls.push_back(2); });
    events->PushBackKey();
    engine.Tick(0.016f);
    EXPECT_TRUE(events->backKeyDownThisFrame());
    // The first press appends 1 and 2; with the second listener gone, the next press appends just
    // 1, giving 1, 2, 1.
    events->RemoveBackKeyListener(second);
    events->PushBackKey();
    engine.Tick(0.016f);
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 1}));
    engine.Tick(0.016f);
    EXPECT_FALSE(events->backKeyDownThisFrame());
}

TEST_F(EventSystemTest, InputWaitsForTheFrameAndStopsWithTheEventSystem) {
    Button* button = AddButton(canvasNode, "button", {});
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    events->PushPointer(PointerAction::Down, CENTER_X, CENTER_Y);
    events->PushPointer(PointerAction::Up, CENTER_X, CENTER_Y);
    EXPECT_EQ(clicks, 0) << "dispatched in the frame's input phase, not when pushed";
    // Switched off while a press and a release are still queued.
    events->node()->SetActive(false);
    engine.Tick(0.016f);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(EventSystem::Current(), nullptr);
    events->node()->SetActive(true);
    Tap({0, 0});
    // Exactly one click, from this tap: the pair queued before the switch-off was discarded and is
    // not replayed once the system is active again.
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, TheFirstFingerDrivesThePointerTheOthersAreContactsAndACancelledPressClicksNothing) {
    AddImage(canvasNode, "left", {-300, 0}, {200, 200})->node()->AddComponent<Recorder>();
    AddImage(canvasNode, "right", {300, 0}, {200, 200})->node()->AddComponent<Recorder>();
    // Takes x as an offset from the screen centre, matching how the images are placed, and keeps y
    // at the centre.
    const auto touch = [this](PointerAction action, int finger, float x) {
        events->PushTouch(action, finger, CENTER_X + x, CENTER_Y);
    };
    touch(PointerAction::Down, 11, -300);
    touch(PointerAction::Down, 12, 300);
    engine.Tick(1.0f / 60.0f);
    EXPECT_EQ(journal, (Journal{"left.enter", "left.down"})) << "the second finger presses nothing";
    ASSERT_EQ(events->contacts().size(), 2u);
    // Contacts are listed in the order the fingers came down, so index 0 is finger 11.
    EXPECT_TRUE(events->contacts()[0].drivesPointer);
    EXPECT_FALSE(events->contacts()[1].drivesPointer);
    EXPECT_EQ(events->contacts()[1].position, (Vector2{CENTER_X + 300, CENTER_Y}));
    // The second finger lifts first and leaves the press alone; the click comes from finger 11
    // lifting over the image it pressed.
    touch(PointerAction::Up, 12, 300);
    touch(PointerAction::Up, 11, -300);
    engine.Tick(1.0f / 60.0f);
    EXPECT_EQ(journal, (Journal{"left.enter", "left.down", "left.up", "left.click"}));
    EXPECT_TRUE(events->contacts().empty());

    // A gesture takes the fingers over: the press ends at once and its release clicks nothing.
    journal.clear();
    touch(PointerAction::Down, 11, -300);
    engine.Tick(1.0f / 60.0f);
    // Delivers the "up" itself. The later release adds neither a second "up" nor a click, and no
    // "enter" appears because the pointer never left the image.
    events->CancelPress();
    touch(PointerAction::Up, 11, -300);
    engine.Tick(1.0f / 60.0f);
    EXPECT_EQ(journal, (Journal{"left.down", "left.up"}));

    // A right-button drag is a contact that never drives the pointer.
    journal.clear();
    events->PushContact(PointerAction::Down, -3, CENTER_X - 300, CENTER_Y);
    engine.Tick(1.0f / 60.0f);
    EXPECT_TRUE(journal.empty());
    // The contact is tracked although the image under it received no event at all.
    ASSERT_EQ(events->contacts().size(), 1u);
    EXPECT_FALSE(events->contacts()[0].finger);
}

}  // namespace
