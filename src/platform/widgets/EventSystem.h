// EventSystem: turns pointer and key input into events on the widgets.
//
// The window backend (or a test) pushes input in screen pixels, origin at the lower-left
// corner and y up; the root canvases map those pixels onto canvas units through their
// CanvasScaler (see Canvas). Queued input is dispatched at the start of the next frame, in
// the engine's input phase, in the order it was pushed:
//
// - the pointer's target is the top-most drawn graphic under it that takes raycasts
//   (DrawList): raycastTarget, no canvas group above it that stops raycasts, a canvas with
//   a GraphicRaycaster;
// - a press goes to the nearest node, from the target upwards, with a pointer-down handler
//   (or, lacking one, a click handler); its release goes to that same node wherever it
//   happens, and is a click only when released over the node that took the press;
// - enter and exit go to every node the pointer comes into or leaves;
// - a press that moves `pixelDragThreshold` pixels starts a drag on the nearest drag
//   handler; when that is not the pressed node, the press is cancelled (no click), as a
//   list scrolled with a finger must not click the button the finger started on;
// - a press on an interactable Selectable selects it; a press elsewhere clears the
//   selection (`currentSelectedGameObject`).
//
// Several fingers: every finger on the screen (and a held right or middle mouse button) is
// a contact that components read each frame to make gestures of (a pinch, say). The first
// finger down, until it lifts, is also the one pointer above; the others drive nothing
// else. A gesture that takes over the fingers calls CancelPress, so the press it began
// with clicks nothing.
//
// One event system is current: the last one enabled.
#pragma once

#include "platform/engine/Component.h"
#include "platform/widgets/DrawList.h"
#include "platform/widgets/PointerEventData.h"

#include <functional>
#include <vector>

enum class PointerAction { Down, Up, Move };

// A finger on the screen, or a mouse button other than the left one held down.
struct PointerContact {
    int id = 0;
    Vector2 position;
    Vector2 pressPosition;
    bool finger = false;
    bool drivesPointer = false;  // the first finger: also the event system's one pointer
};

class EventSystem : public Cloneable<EventSystem> {
public:
    EventSystem() = default;
    // A copy takes the settings, not the input state.
    EventSystem(const EventSystem& other);
    ~EventSystem() override;

    static EventSystem* Current();

    float pixelDragThreshold = 10.0f;

    // --- Input, dispatched in the next frame's input phase ------------------------------
    void PushPointer(PointerAction action, float x, float y);
    // `notches` > 0: the wheel rolled away from the user, towards the top of a list.
    void PushScroll(float x, float y, float notches);
    void PushBackKey();
    // A finger `fingerId` (any id the backend gives, stable while the finger is down). The
    // first finger down also presses, moves and releases the pointer.
    void PushTouch(PointerAction action, int fingerId, float x, float y);
    // A contact that is not a finger and never drives the pointer (a right-button drag).
    void PushContact(PointerAction action, int contactId, float x, float y);

    // --- What happened in this frame's input phase --------------------------------------
    bool pointerDownThisFrame() const { return pointerDownThisFrame_; }
    bool pointerUpThisFrame() const { return pointerUpThisFrame_; }
    bool backKeyDownThisFrame() const { return backKeyDownThisFrame_; }
    Vector2 pointerPosition() const { return pointer_.position; }
    const PointerEventData& pointer() const { return pointer_; }
    // Every contact down now, in the order they came down.
    const std::vector<PointerContact>& contacts() const { return contacts_; }
    // The press in progress ends without a click and without a drag: its node hears its
    // pointer-up now, and the release later reaches nothing.
    void CancelPress();

    // Called for each back-key press, in the order added; returns an id for removal.
    int AddBackKeyListener(std::function<void()> listener);
    void RemoveBackKeyListener(int id);

    // --- Selection ------------------------------------------------------------------------
    Node* currentSelectedGameObject() const { return selected_.Get(); }
    void SetSelectedGameObject(Node* node) { selected_ = node; }

    // --- Hit testing ----------------------------------------------------------------------
    // True when a hit test at the pointer's current position hits some graphic; false
    // before any pointer input.
    bool IsPointerOverGameObject();
    // The top-most graphic at a screen position; an invalid result when none is there.
    RaycastResult Raycast(Vector2 screenPosition);
    // Every graphic at a screen position, top-most first.
    std::vector<RaycastResult> RaycastAll(Vector2 screenPosition);

    void ReadProperties(const PropertyBag& properties) override;
    void WriteProperties(PropertyBag& properties) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct InputEvent {
        enum class Kind { Down, Up, Move, Scroll, BackKey, Contact } kind;
        Vector2 position;
        float notches = 0.0f;
        PointerAction contactAction = PointerAction::Move;
        int contactId = 0;
        bool finger = false;
    };
    struct BackKeyListener {
        int id;
        std::function<void()> call;
    };

    void ProcessInput();
    void MovePointer(Vector2 position);
    void Press(Vector2 position);
    void Release(Vector2 position);
    void Scroll(Vector2 position, float notches);
    void UpdateHover(Node* target);
    void Drag();
    void DeselectIfSelectionChanged(Node* target);
    void UpdateContact(const InputEvent& event);
    void ResetPointer();
    void Unhook();

    std::vector<InputEvent> queue_;
    std::vector<PointerContact> contacts_;
    PointerEventData pointer_;
    bool hasPointer_ = false;
    bool pressed_ = false;
    bool pointerDownThisFrame_ = false;
    bool pointerUpThisFrame_ = false;
    bool backKeyDownThisFrame_ = false;
    Ref<Node> selected_;
    std::vector<BackKeyListener> backKeyListeners_;
    int nextListenerId_ = 1;
    int hookId_ = 0;
    DrawList drawList_;
};
