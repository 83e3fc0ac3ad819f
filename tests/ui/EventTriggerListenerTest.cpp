// EventTriggerListener: pointer events and selection of its node reach the callbacks,
// through the event system as a player's taps would.
#include "platform/engine/Engine.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/CanvasScaler.h"
#include "platform/widgets/EventSystem.h"
#include "platform/widgets/GraphicRaycaster.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Screen.h"
#include "ui/base/EventTriggerListener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Drives a listener with simulated pointer input and records which callbacks fire and in what
// order. SetUp builds a canvas with one button and points each listener slot at a lambda that adds
// its name to a shared list. Pointer then pushes one action and ticks one frame, so the list shows
// what that frame delivered. Tests clear the list between steps to look at each frame alone.
class EventTriggerListenerTest : public ::testing::Test {
protected:
    // A portrait screen whose canvas units are pixels, with one button in the middle.
    void SetUp() override {
        Screen::SetResolution(1080, 1920);
        Node* canvasNode = Node::Create("Canvas");
        canvasNode->AddComponent<Canvas>();
        canvasNode->AddComponent<CanvasScaler>();
        canvasNode->AddComponent<GraphicRaycaster>();
        events = Node::Create("EventSystem")->AddComponent<EventSystem>();
        target = Node::Create("Target", canvasNode);
        // Reaches 100 units each way from the centre, so the tests' offset of 400 lies well
        // outside it.
        target->transform()->SetSizeDelta({200.0f, 200.0f});
        target->AddComponent<Image>();
        target->AddComponent<Button>();
        listener = EventTriggerListener::Get(target);
        for (auto [slot, name] : std::vector<std::pair<EventTriggerListener::VoidDelegate*, std::string>>{
                 {&listener->onClick, "click"},
                 {&listener->onDown, "down"},
                 {&listener->onEnter, "enter"},
                 {&listener->onExit, "exit"},
                 {&listener->onUp, "up"},
                 {&listener->onSelect, "select"},
                 {&listener->onUpdateSelect, "update select"}}) {
            *slot = [this, name = name](Node* go) {
                // Every callback must be handed the node that owns the listener.
                EXPECT_EQ(go, target);
                calls.push_back(name);
            };
        }
    }

    void Pointer(PointerAction action, float x, float y) {
        // Positions are offsets from the screen centre, 540 by 960 on a 1080 by 1920 screen, so 0,
        // 0 hits the button.
        events->PushPointer(action, 540.0f + x, 960.0f + y);
        engine.Tick(1.0f / 60.0f);
    }

    Engine engine;
    EventSystem* events = nullptr;
    Node* target = nullptr;
    EventTriggerListener* listener = nullptr;
    std::vector<std::string> calls;
};

TEST_F(EventTriggerListenerTest, GetFindsOrAddsTheOneListener) {
    EXPECT_EQ(EventTriggerListener::Get(target), listener);
    // Repeated Get calls must not stack listeners on one node.
    EXPECT_EQ(target->GetComponents<EventTriggerListener>().size(), 1u);
    EXPECT_EQ(EventTriggerListener::Get(nullptr), nullptr);
}

TEST_F(EventTriggerListenerTest, ATapAndTheSelectionReachTheirCallbacks) {
    Pointer(PointerAction::Move, 0.0f, 0.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"enter"}));

    calls.clear();
    Pointer(PointerAction::Down, 0.0f, 0.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"down", "select"})) << "the press selects the button";

    calls.clear();
    Pointer(PointerAction::Up, 0.0f, 0.0f);
    // "update select" comes once per frame while the node stays selected, after that frame's
    // pointer callbacks. It was absent in the press frame, where the selection had only just been
    // made.
    EXPECT_EQ(calls, (std::vector<std::string>{"up", "click", "update select"}));

    calls.clear();
    Pointer(PointerAction::Move, 400.0f, 0.0f);
    // Leaving the button does not end its selection, so the per-frame callback goes on.
    EXPECT_EQ(calls, (std::vector<std::string>{"exit", "update select"}));

    calls.clear();
    Pointer(PointerAction::Down, 400.0f, 0.0f);  // a press elsewhere clears the selection
    Pointer(PointerAction::Up, 400.0f, 0.0f);
    EXPECT_TRUE(calls.empty());
}

TEST_F(EventTriggerListenerTest, ReleasingAwayFromTheNodeIsNoClick) {
    Pointer(PointerAction::Down, 0.0f, 0.0f);
    calls.clear();
    // The node stays selected after the press, so this callback would add an entry every frame.
    // Clearing the slot keeps the list to pointer events and shows that an empty slot is skipped.
    listener->onUpdateSelect = nullptr;
    Pointer(PointerAction::Move, 400.0f, 0.0f);
    Pointer(PointerAction::Up, 400.0f, 0.0f);
    // The release still goes to the node that was pressed, though the pointer is elsewhere; only
    // the click is withheld.
    EXPECT_EQ(calls, (std::vector<std::string>{"exit", "up"}));
}

}  // namespace
