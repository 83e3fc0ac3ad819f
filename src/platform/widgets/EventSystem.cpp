/*
 * Queues pointer, touch, scroll and back-key input, then turns it into handler calls once per
 * frame. OnEnable hooks ProcessInput into the frame's input phase; it drains the queue in order
 * and passes pointer events to Press, Release, MovePointer and Scroll. The other three start from
 * MovePointer, so the raycast and hover state are up to date before their own handlers run.
 * pointer_ carries the hovered, pressed and dragged nodes from one event to the next and is what
 * each handler receives. Handlers may change the tree or this component, hence the Refs and copies
 * taken around calls.
 */
#include "platform/widgets/EventSystem.h"

#include "platform/engine/Engine.h"
#include "platform/engine/PropertyBag.h"
#include "platform/widgets/EventInterfaces.h"
#include "platform/widgets/Graphic.h"
#include "platform/widgets/Selectable.h"

#include <algorithm>
#include <utility>

namespace {
// The system enabled last. Disabling an earlier one leaves it alone; disabling this one sets it to
// null and does not bring the earlier one back.
EventSystem* currentEventSystem = nullptr;

// Gathers the handlers before any is called, each paired with a Ref to its component so that
// Execute can tell whether it still exists. A null node gives an empty list, so callers may pass a
// cleared target.
template <class Handler>
std::vector<std::pair<Ref<Component>, Handler*>> HandlersOn(Node* node) {
    std::vector<std::pair<Ref<Component>, Handler*>> handlers;
    if (!node) return handlers;
    for (Component* component : node->Components()) {
        if (component->IsPendingDestroy() || !component->isActiveAndEnabled()) continue;
        if (auto* handler = dynamic_cast<Handler*>(component)) handlers.emplace_back(component, handler);
    }
    return handlers;
}

// The nearest node, from `start` upwards, with a live handler of this kind.
template <class Handler>
Node* HandlerNode(Node* start) {
    for (Node* node = start; node; node = node->parent()) {
        if (!HandlersOn<Handler>(node).empty()) return node;
    }
    return nullptr;
}

// Calls every handler of this kind on `node`; a handler destroyed by an earlier one is skipped.
template <class Handler, class Call>
void Execute(Node* node, Call call) {
    // The list is fixed before the first call, so a handler component added meanwhile waits for
    // the next event.
    for (auto& [alive, handler] : HandlersOn<Handler>(node)) {
        if (alive) call(*handler);
    }
}

// Runs the handlers on the nearest node that has any and stops there; ancestors further up get
// nothing. Returns that node, or null, which Press records as the pressed node.
template <class Handler, class Call>
Node* ExecuteHierarchy(Node* start, Call call) {
    Node* target = HandlerNode<Handler>(start);
    if (target) Execute<Handler>(target, call);
    return target;
}

bool HasSelectable(Node* node) {
    for (Selectable* selectable : node->GetComponents<Selectable>()) {
        if (selectable->isActiveAndEnabled()) return true;
    }
    return false;
}
}

// A copy takes the setting alone; the hook, queued input, pointer state and back-key listeners
// stay with the original.
EventSystem::EventSystem(const EventSystem& other) : Cloneable(other), pixelDragThreshold(other.pixelDragThreshold) {}

EventSystem::~EventSystem() {
    Unhook();
    if (currentEventSystem == this) currentEventSystem = nullptr;
}

EventSystem* EventSystem::Current() { return currentEventSystem; }

void EventSystem::OnEnable() {
    currentEventSystem = this;
    // A hookId_ of 0 means not hooked; the test keeps a repeated enable from adding a second hook.
    if (Engine* engine = Engine::Current(); engine && hookId_ == 0) {
        // Through a Ref: another input hook earlier in the same frame may destroy this one.
        hookId_ = engine->AddFrameHook(FramePhase::Input, [self = Ref<EventSystem>(this)] {
            if (self) self->ProcessInput();
        });
    }
}

// Forgets a press, hover or drag in progress without calling up, exit or end-drag handlers, and
// drops input still queued.
void EventSystem::OnDisable() {
    Unhook();
    ResetPointer();
    queue_.clear();
    if (currentEventSystem == this) currentEventSystem = nullptr;
}

void EventSystem::Unhook() {
    if (hookId_ == 0) return;
    // The engine may already be gone at destruction; the id is cleared either way.
    if (Engine* engine = Engine::Current()) engine->RemoveFrameHook(hookId_);
    hookId_ = 0;
}

void EventSystem::ResetPointer() {
    pointer_ = PointerEventData{};
    contacts_.clear();
    // Makes the next MovePointer report a zero delta instead of a jump from the old position.
    hasPointer_ = false;
    pressed_ = false;
}

// --- Input queue ------------------------------------------------------------------------

void EventSystem::PushPointer(PointerAction action, float x, float y) {
    // Indexed by the value of PointerAction, so this order has to match the enum's: down, up,
    // move.
    static constexpr InputEvent::Kind KINDS[] = {InputEvent::Kind::Down, InputEvent::Kind::Up, InputEvent::Kind::Move};
    queue_.push_back({KINDS[static_cast<int>(action)], {x, y}});
}

void EventSystem::PushScroll(float x, float y, float notches) {
    queue_.push_back({InputEvent::Kind::Scroll, {x, y}, notches});
}

void EventSystem::PushTouch(PointerAction action, int fingerId, float x, float y) {
    InputEvent event{InputEvent::Kind::Contact, {x, y}};
    event.contactAction = action;
    event.contactId = fingerId;
    // Marks the contact as able to drive the pointer. PushContact leaves the mark out, so its
    // contacts are tracked in contacts_ but never press or move anything.
    event.finger = true;
    queue_.push_back(event);
}

void EventSystem::PushContact(PointerAction action, int contactId, float x, float y) {
    InputEvent event{InputEvent::Kind::Contact, {x, y}};
    event.contactAction = action;
    event.contactId = contactId;
    queue_.push_back(event);
}

// The position merely fills the field; ProcessInput doesn't read it for this kind.
void EventSystem::PushBackKey() { queue_.push_back({InputEvent::Kind::BackKey, pointer_.position}); }

int EventSystem::AddBackKeyListener(std::function<void()> listener) {
    backKeyListeners_.push_back({nextListenerId_, std::move(listener)});
    return nextListenerId_++;
}

void EventSystem::RemoveBackKeyListener(int id) {
    std::erase_if(backKeyListeners_, [id](const BackKeyListener& listener) { return listener.id == id; });
}

void EventSystem::ProcessInput() {
    // These flags describe one frame: they are cleared here, set while the queue is drained, and
    // hold until the next call.
    pointerDownThisFrame_ = false;
    pointerUpThisFrame_ = false;
    backKeyDownThisFrame_ = false;
    std::vector<InputEvent> events;
    // Input pushed by a handler lands in the emptied queue and waits for the next frame, so this
    // loop ends and its events don't move in memory.
    events.swap(queue_);
    Ref<EventSystem> alive(this);
    for (const InputEvent& event : events) {
        // A handler may have destroyed or disabled this component; the rest of the batch is then
        // dropped. The Ref has to be tested first, before any member is touched.
        if (!alive || !isActiveAndEnabled()) return;
        switch (event.kind) {
            case InputEvent::Kind::Down:
                Press(event.position);
                break;
            case InputEvent::Kind::Up:
                Release(event.position);
                break;
            case InputEvent::Kind::Move:
                MovePointer(event.position);
                break;
            case InputEvent::Kind::Scroll:
                Scroll(event.position, event.notches);
                break;
            case InputEvent::Kind::Contact:
                UpdateContact(event);
                break;
            case InputEvent::Kind::BackKey: {
                backKeyDownThisFrame_ = true;
                // Iterates over a copy, as a listener may add or remove listeners. One removed
                // during the round is still called in it.
                const auto listeners = backKeyListeners_;
                for (const auto& listener : listeners) {
                    if (listener.call) listener.call();
                }
                break;
            }
        }
    }
}

// --- Pointer ----------------------------------------------------------------------------

void EventSystem::UpdateContact(const InputEvent& event) {
    const auto found = std::find_if(contacts_.begin(), contacts_.end(),
                                    [&event](const PointerContact& contact) { return contact.id == event.contactId; });
    bool drivesPointer = false;
    switch (event.contactAction) {
        case PointerAction::Down: {
            if (found != contacts_.end()) return;  // a finger cannot come down twice
            // A finger drives the pointer only if no contact present does. Finger 1 down drives,
            // finger 2 doesn't; after 1 lifts, 2 still doesn't, but a third finger put down then
            // takes over.
            const bool firstFinger =
                event.finger && std::none_of(contacts_.begin(), contacts_.end(),
                                             [](const PointerContact& contact) { return contact.drivesPointer; });
            contacts_.push_back({event.contactId, event.position, event.position, event.finger, firstFinger});
            drivesPointer = firstFinger;
            break;
        }
        case PointerAction::Move:
            if (found == contacts_.end()) return;
            found->position = event.position;
            drivesPointer = found->drivesPointer;
            break;
        case PointerAction::Up:
            if (found == contacts_.end()) return;
            // Read before the erase, which invalidates the iterator.
            drivesPointer = found->drivesPointer;
            contacts_.erase(found);
            break;
    }
    // Contacts that don't drive the pointer end here. The handlers are called after contacts_ is
    // updated, so they see the current contacts, and `found` is not used past this point.
    if (!drivesPointer) return;
    switch (event.contactAction) {
        case PointerAction::Down:
            Press(event.position);
            break;
        case PointerAction::Up:
            Release(event.position);
            break;
        case PointerAction::Move:
            MovePointer(event.position);
            break;
    }
}

// Ends the press early with no click: the pressed node gets its up call and a running drag its end
// call. pressed_ stays set until the actual release, where Release finds no pressed or dragged
// node left to notify.
void EventSystem::CancelPress() {
    if (!pressed_) return;
    // Kept aside because pointerPress is cleared before the up handlers run, so a handler that
    // calls CancelPress again finds nothing to notify twice.
    const Ref<Node> pressedNode = pointer_.pointerPress;
    pointer_.eligibleForClick = false;
    pointer_.pointerPress = nullptr;
    pointer_.rawPointerPress = nullptr;
    Execute<IPointerUpHandler>(pressedNode.Get(), [this](IPointerUpHandler& h) { h.OnPointerUp(pointer_); });
    if (pointer_.pointerDrag && pointer_.dragging) {
        Execute<IEndDragHandler>(pointer_.pointerDrag.Get(), [this](IEndDragHandler& h) { h.OnEndDrag(pointer_); });
    }
    pointer_.dragging = false;
    pointer_.pointerDrag = nullptr;
}

void EventSystem::MovePointer(Vector2 position) {
    // The first position has no predecessor to measure from, so it counts as no movement.
    pointer_.delta = hasPointer_ ? position - pointer_.position : Vector2::zero();
    pointer_.position = position;
    hasPointer_ = true;
    pointer_.pointerCurrentRaycast = Raycast(position);
    // Hover comes before the drag, so drag handlers see the enter and exit changes of this move
    // already made.
    UpdateHover(pointer_.pointerCurrentRaycast.node.Get());
    if (pressed_) Drag();
}

void EventSystem::Press(Vector2 position) {
    if (pressed_) Release(pointer_.position);  // a second press without a release ends the first
    // pressed_ is still false here, so this move can't be taken for a drag.
    MovePointer(position);
    pointer_.eligibleForClick = true;
    pointer_.delta = Vector2::zero();
    pointer_.dragging = false;
    pointer_.pressPosition = position;
    pointer_.pointerPressRaycast = pointer_.pointerCurrentRaycast;
    pressed_ = true;
    pointerDownThisFrame_ = true;

    const Ref<Node> target = pointer_.pointerCurrentRaycast.node;
    // Done before the down handlers, so a selection they make stands.
    DeselectIfSelectionChanged(target.Get());
    Node* pressedNode = ExecuteHierarchy<IPointerDownHandler>(
        target.Get(), [this](IPointerDownHandler& h) { h.OnPointerDown(pointer_); });
    // With no down handler, the node that would take the click is recorded, so that Release can
    // match it and give it the click.
    if (!pressedNode) pressedNode = HandlerNode<IPointerClickHandler>(target.Get());
    pointer_.pointerPress = pressedNode;
    pointer_.rawPointerPress = target;
    // Remembers a candidate only; Drag decides whether a drag begins.
    pointer_.pointerDrag = HandlerNode<IDragHandler>(target.Get());
}

void EventSystem::Release(Vector2 position) {
    // Still counts as pressed, so the last stretch of a drag is delivered before the up call.
    MovePointer(position);
    pointerUpThisFrame_ = true;
    const Ref<Node> pressedNode = pointer_.pointerPress;
    Execute<IPointerUpHandler>(pressedNode.Get(), [this](IPointerUpHandler& h) { h.OnPointerUp(pointer_); });
    Node* clickNode = HandlerNode<IPointerClickHandler>(pointer_.pointerCurrentRaycast.node.Get());
    // The nearest click handler under the release must be the node recorded at the press; sliding
    // off to another button gives a different node and no click.
    if (pressedNode && pressedNode.Get() == clickNode && pointer_.eligibleForClick) {
        Execute<IPointerClickHandler>(clickNode, [this](IPointerClickHandler& h) { h.OnPointerClick(pointer_); });
    }
    if (pointer_.pointerDrag && pointer_.dragging) {
        Execute<IEndDragHandler>(pointer_.pointerDrag.Get(), [this](IEndDragHandler& h) { h.OnEndDrag(pointer_); });
    }
    // Cleared after the handlers, which can thus still read the press and drag state in pointer_.
    pressed_ = false;
    pointer_.eligibleForClick = false;
    pointer_.dragging = false;
    pointer_.pointerPress = nullptr;
    pointer_.rawPointerPress = nullptr;
    pointer_.pointerDrag = nullptr;
}

void EventSystem::Drag() {
    Node* dragNode = pointer_.pointerDrag.Get();
    if (!dragNode) return;
    if (!pointer_.dragging) {
        // Measured from the press, not from the last move. With a threshold of 10, a press at
        // (100, 100) and a move to (106, 108) is a distance of exactly 10, which begins the drag.
        if ((pointer_.position - pointer_.pressPosition).magnitude() < pixelDragThreshold) return;
        pointer_.dragging = true;
        Execute<IBeginDragHandler>(dragNode, [this](IBeginDragHandler& h) { h.OnBeginDrag(pointer_); });
        // When another node takes the drag, such as a list around a button, the pressed node gets
        // its up call now and loses the click. If both are the same node, the press is kept and a
        // release over it can still click.
        if (pointer_.pointerPress.Get() != dragNode) {
            Execute<IPointerUpHandler>(pointer_.pointerPress.Get(),
                                       [this](IPointerUpHandler& h) { h.OnPointerUp(pointer_); });
            pointer_.eligibleForClick = false;
            pointer_.pointerPress = nullptr;
            pointer_.rawPointerPress = nullptr;
        }
    }
    // Read afresh, since the handlers above may have ended the drag through CancelPress or
    // destroyed the node. The move that begins a drag also delivers its first OnDrag.
    Execute<IDragHandler>(pointer_.pointerDrag.Get(), [this](IDragHandler& h) { h.OnDrag(pointer_); });
}

void EventSystem::Scroll(Vector2 position, float notches) {
    MovePointer(position);
    // Holds a value just for the length of the call, so later pointer events don't carry an old
    // scroll amount.
    pointer_.scrollDelta = {0.0f, notches};
    ExecuteHierarchy<IScrollHandler>(pointer_.pointerCurrentRaycast.node.Get(),
                                     [this](IScrollHandler& h) { h.OnScroll(pointer_); });
    pointer_.scrollDelta = Vector2::zero();
}

void EventSystem::UpdateHover(Node* target) {
    // The nodes the pointer is inside now: the target and its ancestors, innermost first.
    std::vector<Node*> chain;
    for (Node* node = target; node; node = node->parent()) chain.push_back(node);
    const auto inChain = [&chain](Node* node) { return std::find(chain.begin(), chain.end(), node) != chain.end(); };

    // A copy, because hovered is rebuilt below while the old set is still needed for comparison.
    // Moving from child A to sibling B under P compares {A, P} with {B, P}: A gets exit, B gets
    // enter, P gets neither.
    const std::vector<Ref<Node>> before = pointer_.hovered;
    for (const Ref<Node>& was : before) {
        if (was && !inChain(was.Get())) {
            Execute<IPointerExitHandler>(was.Get(), [this](IPointerExitHandler& h) { h.OnPointerExit(pointer_); });
        }
    }
    pointer_.pointerEnter = target;
    pointer_.hovered.clear();
    for (Node* node : chain) {
        const bool entered =
            std::none_of(before.begin(), before.end(), [node](const Ref<Node>& was) { return was == node; });
        // Added before the call, so an enter handler finds its own node in hovered.
        pointer_.hovered.emplace_back(node);
        if (entered)
            Execute<IPointerEnterHandler>(node, [this](IPointerEnterHandler& h) { h.OnPointerEnter(pointer_); });
    }
}

void EventSystem::DeselectIfSelectionChanged(Node* target) {
    Node* selectableNode = target;
    while (selectableNode && !HasSelectable(selectableNode)) selectableNode = selectableNode->parent();
    // Pressing inside the selected node keeps the selection. Pressing where no ancestor has an
    // active Selectable gives null, which clears it.
    if (selectableNode != selected_.Get()) SetSelectedGameObject(nullptr);
}

// --- Hit testing ------------------------------------------------------------------------

RaycastResult EventSystem::Raycast(Vector2 screenPosition) {
    // Rebuilt for each query, as handlers may have changed the tree since the last one. The list
    // runs back to front, so the first hit from the end is the topmost.
    drawList_.Rebuild(DrawList::Contents::RaycastTargets);
    const auto& items = drawList_.items();
    for (size_t i = items.size(); i-- > 0;) {
        const DrawItem& item = items[i];
        if (item.Contains(screenPosition)) {
            return {item.graphic->node(), item.graphic, screenPosition, static_cast<int>(i)};
        }
    }
    return {};
}

// Like Raycast but goes on past the first hit, so the results run from topmost to bottommost. The
// last field is the index in the raycast list: higher means nearer the front.
std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPosition) {
    drawList_.Rebuild(DrawList::Contents::RaycastTargets);
    std::vector<RaycastResult> hits;
    const auto& items = drawList_.items();
    for (size_t i = items.size(); i-- > 0;) {
        const DrawItem& item = items[i];
        if (item.Contains(screenPosition)) {
            hits.push_back({item.graphic->node(), item.graphic, screenPosition, static_cast<int>(i)});
        }
    }
    return hits;
}

// Casts again at the last known position, so it reflects the tree as it is now; false until a
// pointer event has arrived.
bool EventSystem::IsPointerOverGameObject() { return hasPointer_ && Raycast(pointer_.position).isValid(); }

void EventSystem::ReadProperties(const PropertyBag& properties) {
    // The present value serves as the default, so a missing entry leaves it unchanged.
    pixelDragThreshold = properties.GetFloat("pixelDragThreshold", pixelDragThreshold);
}

void EventSystem::WriteProperties(PropertyBag& properties) const {
    properties.Set("pixelDragThreshold", pixelDragThreshold);
}
