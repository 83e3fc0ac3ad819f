// CanvasScaler: chooses the scale factor of its root canvas from the screen size. With
// ScaleWithScreenSize the canvas is laid out at `referenceResolution` (portrait
// 1080 × 1920) and scaled to the screen, matching its width, its height or a blend of
// the two (in log space, so 0.5 halves the ratio fairly), or keeping all of the reference
// area visible (Expand) or filling the screen with it (Shrink).
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class CanvasScaler : public Cloneable<CanvasScaler> {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1080.0f, 1920.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    // 0 matches the width, 1 the height.
    float matchWidthOrHeight = 0.0f;
    // The factor used in ConstantPixelSize mode.
    float scaleFactor = 1.0f;

    // The canvas scale factor for a screen of `screenSize` pixels.
    float ScaleFactorFor(Vector2 screenSize) const;

    void ReadProperties(const PropertyBag& properties) override;
    void WriteProperties(PropertyBag& properties) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};
