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
// One event system is current: the last one enabled.
#pragma once

#include "platform/engine/Component.h"
#include "platform/widgets/DrawList.h"
#include "platform/widgets/PointerEventData.h"

#include <functional>
#include <vector>

enum class PointerAction { Down, Up, Move };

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

    // --- What happened in this frame's input phase --------------------------------------
    bool pointerDownThisFrame() const { return pointerDownThisFrame_; }
    bool pointerUpThisFrame() const { return pointerUpThisFrame_; }
    bool backKeyDownThisFrame() const { return backKeyDownThisFrame_; }
    Vector2 pointerPosition() const { return pointer_.position; }
    const PointerEventData& pointer() const { return pointer_; }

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
        enum class Kind { Down, Up, Move, Scroll, BackKey } kind;
        Vector2 position;
        float notches = 0.0f;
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
    void ResetPointer();
    void Unhook();

    std::vector<InputEvent> queue_;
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
