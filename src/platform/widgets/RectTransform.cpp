/*
 * Works out a node's rectangle and world matrix on request, by recursing up to the root and
 * combining anchors, offsets, scale and rotation on the way back down. Only the rotation-scale
 * matrix and the widget parts are cached, each behind a stale flag that a change raises and the
 * next read clears. World setters convert their argument through the parent and store local
 * values, so a later move of the parent carries the node along. A world query costs a step per
 * ancestor.
 */
#include "platform/widgets/RectTransform.h"

#include "platform/engine/Node.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/Graphic.h"
#include "platform/widgets/GraphicRaycaster.h"
#include "platform/widgets/RectMask2D.h"
#include "platform/widgets/SortingGroup.h"

#include <algorithm>

namespace {
// A zero divisor, such as a parent scaled flat, returns the value undivided instead of infinity or
// NaN.
float SafeDivide(float value, float by) { return by == 0.0f ? value : value / by; }
}

RectTransform* RectTransform::parent() const {
    Node* parentNode = node_.parent();
    return parentNode ? parentNode->transform() : nullptr;
}

void RectTransform::CopyLocalFrom(const RectTransform& other) {
    anchorMin_ = other.anchorMin_;
    anchorMax_ = other.anchorMax_;
    pivot_ = other.pivot_;
    anchoredPosition_ = other.anchoredPosition_;
    sizeDelta_ = other.sizeDelta_;
    localScale_ = other.localScale_;
    localEulerAngles_ = other.localEulerAngles_;
    // The cached matrix is not copied, so it must be rebuilt from the new scale and angles.
    rotationScaleStale_ = true;
}

// --- Anchoring and size ---------------------------------------------------------------

Vector2 RectTransform::offsetMin() const {
    return {anchoredPosition_.x - sizeDelta_.x * pivot_.x, anchoredPosition_.y - sizeDelta_.y * pivot_.y};
}

Vector2 RectTransform::offsetMax() const {
    return {anchoredPosition_.x + sizeDelta_.x * (1.0f - pivot_.x),
            anchoredPosition_.y + sizeDelta_.y * (1.0f - pivot_.y)};
}

// Moves the lower-left corner and leaves the upper-right one in place. With pivot 0.5, size 100
// and position 0 the offsets are -50 and 50; setting -30 gives change 20, size 80 and position 10,
// so offsetMax is still 10 + 40 = 50.
void RectTransform::SetOffsetMin(Vector2 value) {
    const Vector2 change = value - offsetMin();
    sizeDelta_ = sizeDelta_ - change;
    anchoredPosition_.x += change.x * (1.0f - pivot_.x);
    anchoredPosition_.y += change.y * (1.0f - pivot_.y);
}

// The counterpart for the upper-right corner. With pivot 0 the position stays, because the pivot
// lies on the fixed corner.
void RectTransform::SetOffsetMax(Vector2 value) {
    const Vector2 change = value - offsetMax();
    sizeDelta_ = sizeDelta_ + change;
    anchoredPosition_.x += change.x * pivot_.x;
    anchoredPosition_.y += change.y * pivot_.y;
}

// Solves RectIn for sizeDelta: anchors 0..1 in a parent 200 wide and a size of 150 store -50. The
// result holds for the parent's present size; a stretched rectangle changes again when the parent
// does.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const Rect parentRect = ParentRect();
    if (axis == Axis::Horizontal) {
        sizeDelta_.x = size - (anchorMax_.x - anchorMin_.x) * parentRect.width;
    } else {
        sizeDelta_.y = size - (anchorMax_.y - anchorMin_.y) * parentRect.height;
    }
}

Rect RectTransform::ParentRect() const {
    const RectTransform* parentTransform = parent();
    return parentTransform ? parentTransform->rect() : Rect{};
}

// --- Local placement --------------------------------------------------------------------

void RectTransform::SetLocalPosition(Vector3 value) {
    // Subtracting the anchored position leaves the anchor reference point, which depends on
    // anchors, pivot and parent rectangle but not on the position being replaced.
    const Vector3 atZero = LocalPositionIn(ParentRect()) - anchoredPosition_;
    anchoredPosition_ = value - atZero;
}

void RectTransform::SetLocalScale(Vector3 value) {
    localScale_ = value;
    rotationScaleStale_ = true;
}

void RectTransform::SetLocalEulerAngles(Vector3 degrees) {
    localEulerAngles_ = degrees;
    rotationScaleStale_ = true;
}

void RectTransform::RefreshLocalRotationScale() const {
    if (!rotationScaleStale_) return;
    // Built without translation, so moving the node or resizing its parent does not make the cache
    // stale; LocalMatrixIn fills in the position column.
    rotationScale_ = Matrix4x4::TRS(Vector3::zero(), localRotation(), localScale_);
    rotationScaleIsIdentity_ = rotationScale_.HasIdentityRotationScale();
    rotationScaleStale_ = false;
}

Matrix4x4 RectTransform::LocalMatrixIn(const Rect& parentRect) const {
    RefreshLocalRotationScale();
    Matrix4x4 local = rotationScale_;
    const Vector3 position = LocalPositionIn(parentRect);
    local.m[0][3] = position.x;
    local.m[1][3] = position.y;
    local.m[2][3] = position.z;
    return local;
}

// --- World placement and conversions ----------------------------------------------------

void RectTransform::ComputeFrame(Rect& rectOut, Matrix4x4& worldOut) const {
    const RectTransform* parentTransform = parent();
    Rect parentRect;
    Matrix4x4 parentWorld;
    // The parent must be finished first: its rectangle gives this node's size and anchor point.
    // For a root both stay at their defaults.
    if (parentTransform) parentTransform->ComputeFrame(parentRect, parentWorld);
    rectOut = RectIn(parentRect);
    WorldMatrixIn(parentRect, parentWorld, worldOut);
}

Matrix4x4 RectTransform::localToWorldMatrix() const {
    Rect ownRect;
    Matrix4x4 world;
    ComputeFrame(ownRect, world);
    return world;
}

void RectTransform::SetPosition(Vector3 world) {
    const RectTransform* parentTransform = parent();
    SetLocalPosition(parentTransform ? parentTransform->InverseTransformPoint(world) : world);
}

Quaternion RectTransform::rotation() const {
    const RectTransform* parentTransform = parent();
    return parentTransform ? parentTransform->rotation() * localRotation() : localRotation();
}

void RectTransform::SetRotation(Quaternion world) {
    const RectTransform* parentTransform = parent();
    // World rotation is parent times local, so the parent's inverse goes on the left; quaternion
    // products do not commute.
    SetLocalRotation(parentTransform ? parentTransform->rotation().Inverse() * world : world);
}

Vector3 RectTransform::lossyScale() const {
    const RectTransform* parentTransform = parent();
    if (!parentTransform) return localScale_;
    const Vector3 above = parentTransform->lossyScale();
    return {above.x * localScale_.x, above.y * localScale_.y, above.z * localScale_.z};
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = rect();
    return {Vector3{r.x, r.y, 0.0f}, Vector3{r.x, r.yMax(), 0.0f}, Vector3{r.xMax(), r.yMax(), 0.0f},
            Vector3{r.xMax(), r.y, 0.0f}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    const Matrix4x4 world = localToWorldMatrix();
    std::array<Vector3, 4> corners = GetLocalCorners();
    for (Vector3& corner : corners) corner = world.MultiplyPoint(corner);
    return corners;
}

Rect RectTransform::GetWorldBounds() const {
    const auto corners = GetWorldCorners();
    float left = corners[0].x, right = corners[0].x, bottom = corners[0].y, top = corners[0].y;
    // Rotation or negative scale can put any corner outermost, so all four are compared.
    for (const Vector3& corner : corners) {
        left = std::min(left, corner.x);
        right = std::max(right, corner.x);
        bottom = std::min(bottom, corner.y);
        top = std::max(top, corner.y);
    }
    return {left, bottom, right - left, top - bottom};
}

void RectTransform::SetParent(Node* newParent, bool worldPositionStays) {
    if (!worldPositionStays) {
        node_.SetParent(newParent);
        return;
    }
    // World values are read before the move, since afterwards they would be computed from the new
    // parent.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();
    node_.SetParent(newParent);
    if (node_.parent() != newParent) return;  // refused (a cycle); the node did not move
    const RectTransform* parentTransform = parent();
    const Vector3 parentScale = parentTransform ? parentTransform->lossyScale() : Vector3::one();
    // A world scale of 2 under a parent scaled 4 becomes a local 0.5. Anchors and sizeDelta are
    // left alone, so a rectangle with stretched anchors may still change size with its new parent.
    SetLocalScale({SafeDivide(worldScale.x, parentScale.x), SafeDivide(worldScale.y, parentScale.y),
                   SafeDivide(worldScale.z, parentScale.z)});
    SetRotation(worldRotation);
    SetPosition(worldPosition);
}

// --- Widget parts -----------------------------------------------------------------------

namespace {
template <class T>
void TakeFirst(T*& slot, Component* component) {
    // A filled slot is kept, so the first component of a type in the node's order wins.
    if (!slot) slot = dynamic_cast<T*>(component);
}
}

void RectTransform::RescanParts() const {
    parts_ = WidgetParts{};
    for (Component* component : node_.Components()) {
        // A component awaiting destruction is passed over, letting a later one of the same type
        // take the slot.
        if (component->IsPendingDestroy()) continue;
        TakeFirst(parts_.graphic, component);
        TakeFirst(parts_.canvas, component);
        TakeFirst(parts_.canvasGroup, component);
        TakeFirst(parts_.sortingGroup, component);
        TakeFirst(parts_.raycaster, component);
        TakeFirst(parts_.rectMask, component);
    }
    partsStale_ = false;
}
