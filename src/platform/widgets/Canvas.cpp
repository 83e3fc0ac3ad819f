/*
 * Fits a root canvas to the screen and gives nested canvases the root's scale factor. NearestTo
 * climbs the node tree, and parentCanvas, rootCanvas and scaleFactor build on it, so a disabled or
 * dying canvas above is passed over. FitToScreen takes the factor from an enabled scaler, or else
 * the stored one, and writes the frame from it.
 */
#include "platform/widgets/Canvas.h"

#include "platform/engine/PropertyBag.h"
#include "platform/widgets/CanvasScaler.h"
#include "platform/widgets/PropertyEnum.h"
#include "platform/widgets/Screen.h"

namespace {
constexpr std::array<const char*, 2> RENDER_MODE_NAMES{"ScreenSpaceOverlay", "ScreenSpaceCamera"};

bool UsableCanvas(const Canvas* canvas) { return canvas && canvas->enabled() && !canvas->IsPendingDestroy(); }

bool Differs(Vector3 a, Vector3 b) { return a.x != b.x || a.y != b.y || a.z != b.z; }
}

Canvas* Canvas::NearestTo(const Node* node) {
    for (; node; node = node->parent()) {
        Canvas* canvas = node->transform()->parts().canvas;
        if (UsableCanvas(canvas)) return canvas;
    }
    return nullptr;
}

Canvas* Canvas::parentCanvas() const { return node() ? NearestTo(node()->parent()) : nullptr; }

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    while (Canvas* above = root->parentCanvas()) root = above;
    return root;
}

float Canvas::scaleFactor() const {
    const Canvas* root = this;
    while (const Canvas* above = root->parentCanvas()) root = above;
    return root->scaleFactor_;
}

void Canvas::SetScaleFactor(float factor) {
    // FitToScreen divides by the factor, so zero and negative values are ignored.
    if (factor <= 0.0f) return;
    scaleFactor_ = factor;
    FitToScreen();
}

void Canvas::FitToScreen() {
    if (!node() || !isRootCanvas()) return;
    if (const auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->enabled()) {
        scaleFactor_ = scaler->ScaleFactorFor(Screen::size());
    }
    RectTransform* frame = node()->transform();
    const Vector2 screen = Screen::size();
    frame->SetPivot({0.5f, 0.5f});
    // On a 1920 x 1080 screen a factor of 1.5 gives a frame of 1280 x 720 units, which the scale
    // below brings back to 1920 x 1080 pixels.
    frame->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, screen.x / scaleFactor_);
    frame->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, screen.y / scaleFactor_);
    const RectTransform* above = frame->parent();
    const Vector3 aboveScale = above ? above->lossyScale() : Vector3::one();
    // Cancels the scale inherited from above: under a parent scaled by 2, a factor of 1.5 needs a
    // local scale of 0.75.
    const Vector3 scale{scaleFactor_ / aboveScale.x, scaleFactor_ / aboveScale.y, scaleFactor_ / aboveScale.z};
    // Only writes what changed: a new scale or rotation costs the local matrix a rebuild.
    if (Differs(frame->localScale(), scale)) frame->SetLocalScale(scale);
    // Local angles of zero prove nothing under a parent that may itself be turned, so there the
    // rotation is written each time.
    if (above || Differs(frame->localEulerAngles(), Vector3::zero())) frame->SetRotation(Quaternion::identity());
    // Places the centred pivot at mid-screen, so the frame's lower-left corner falls on the
    // origin.
    frame->SetPosition({screen.x * 0.5f, screen.y * 0.5f, 0.0f});
}

Vector2 Canvas::ScreenToCanvasPoint(Vector2 screenPosition) const {
    if (!node()) return screenPosition;
    // World space is screen pixels, so the screen position serves as a world point at z 0.
    const Vector3 local = node()->transform()->InverseTransformPoint({screenPosition.x, screenPosition.y, 0.0f});
    return {local.x, local.y};
}

void Canvas::ReadProperties(const PropertyBag& properties) {
    renderMode = ReadEnum(properties, "renderMode", renderMode, RENDER_MODE_NAMES);
    sortingOrder = properties.GetInt("sortingOrder", sortingOrder);
    overrideSorting = properties.GetBool("overrideSorting", overrideSorting);
}

void Canvas::WriteProperties(PropertyBag& properties) const {
    WriteEnum(properties, "renderMode", renderMode, RENDER_MODE_NAMES);
    properties.Set("sortingOrder", sortingOrder);
    properties.Set("overrideSorting", overrideSorting);
}
