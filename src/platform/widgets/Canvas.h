// Canvas: the surface widgets are drawn on. A root canvas (one with no enabled canvas above
// it) covers the whole screen: it is sized to the screen divided by its scale factor and
// scaled back up by it, so canvas units map onto screen pixels through the CanvasScaler.
// World space is therefore screen pixels, origin at the lower-left corner, y up.
//
// Draw order: canvases by camera (overlay canvases after every camera, camera canvases by
// the camera's depth), then by sorting order; inside a canvas, depth-first hierarchy order.
// A nested canvas with `overrideSorting` starts a new order of its own; one without it is
// drawn as part of its parent canvas.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/widgets/Camera.h"

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

class Canvas : public Cloneable<Canvas> {
public:
    ~Canvas() override { ForgetWidgetPart(*this); }
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    bool overrideSorting = false;
    // The camera that renders this canvas in ScreenSpaceCamera mode; none draws it as an
    // overlay. While the camera's node is inactive or the camera disabled, the canvas is
    // neither drawn nor hit.
    Ref<Camera> worldCamera;

    // The nearest enabled canvas above this one; null for a root canvas.
    Canvas* parentCanvas() const;
    bool isRootCanvas() const { return parentCanvas() == nullptr; }
    Canvas* rootCanvas();
    // The nearest enabled canvas on `node` or above it.
    static Canvas* NearestTo(const Node* node);

    // Canvas units per screen pixel, inverted: a root canvas's own factor (from its
    // CanvasScaler when it has an enabled one), which nested canvases share.
    float scaleFactor() const;
    // Sets the factor of a root canvas that has no enabled scaler.
    void SetScaleFactor(float factor);

    // Sizes and places a root canvas over the screen; nested canvases are left alone.
    // Runs on enable and every frame; the draw-order walk runs it too, so a raycast right
    // after a change of resolution already sees the new frame.
    void FitToScreen();
    // A screen pixel position as a point in this canvas's own space.
    Vector2 ScreenToCanvasPoint(Vector2 screenPosition) const;

    void ReadProperties(const PropertyBag& properties) override;
    void WriteProperties(PropertyBag& properties) const override;

protected:
    void OnEnable() override { FitToScreen(); }
    void Update() override { FitToScreen(); }

private:
    float scaleFactor_ = 1.0f;
};
