/*
 * Works out how many pixels one canvas unit takes from the screen size and the scaler's settings.
 * ScaleFactorFor only computes; enabling the scaler asks its canvas to refit, and disabling it
 * puts a root canvas back to 1.
 */
#include "platform/widgets/CanvasScaler.h"

#include "platform/engine/PropertyBag.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/PropertyEnum.h"

#include <algorithm>
#include <cmath>

namespace {
// Both tables follow the declaration order of their enums and serve reading as well as writing, so
// a new mode needs its name at the same place.
constexpr std::array<const char*, 2> SCALE_MODE_NAMES{"ConstantPixelSize", "ScaleWithScreenSize"};
constexpr std::array<const char*, 3> MATCH_MODE_NAMES{"MatchWidthOrHeight", "Expand", "Shrink"};
}

float CanvasScaler::ScaleFactorFor(Vector2 screenSize) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0.0f ? scaleFactor : 1.0f;
    // A size of zero or less would lead to a division by zero or to the logarithm of a number that
    // has none.
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screenSize.x <= 0.0f ||
        screenSize.y <= 0.0f) {
        return 1.0f;
    }
    const float widthRatio = screenSize.x / referenceResolution.x;
    const float heightRatio = screenSize.y / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand:
            // A 1080 × 2400 screen against 1080 × 1920 gives the ratios 1 and 1.25: Expand takes
            // 1, Shrink 1.25.
            return std::min(widthRatio, heightRatio);
        case ScreenMatchMode::Shrink:
            return std::max(widthRatio, heightRatio);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float logWidth = std::log2(widthRatio);
    const float logHeight = std::log2(heightRatio);
    // Blending the logarithms treats doubling and halving alike: ratios 2 and 0.5 at match 0.5
    // have logs 1 and -1, so the result is 1, where a plain average would give 1.25.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

void CanvasScaler::OnEnable() {
    if (auto* canvas = GetComponent<Canvas>()) canvas->FitToScreen();
}

void CanvasScaler::OnDisable() {
    // Without its scaler the canvas goes back to one canvas unit per pixel.
    if (auto* canvas = GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) canvas->SetScaleFactor(1.0f);
}

void CanvasScaler::ReadProperties(const PropertyBag& properties) {
    uiScaleMode = ReadEnum(properties, "uiScaleMode", uiScaleMode, SCALE_MODE_NAMES);
    referenceResolution = properties.GetVector2("referenceResolution", referenceResolution);
    screenMatchMode = ReadEnum(properties, "screenMatchMode", screenMatchMode, MATCH_MODE_NAMES);
    matchWidthOrHeight = properties.GetFloat("matchWidthOrHeight", matchWidthOrHeight);
    scaleFactor = properties.GetFloat("scaleFactor", scaleFactor);
}

void CanvasScaler::WriteProperties(PropertyBag& properties) const {
    WriteEnum(properties, "uiScaleMode", uiScaleMode, SCALE_MODE_NAMES);
    properties.Set("referenceResolution", referenceResolution);
    WriteEnum(properties, "screenMatchMode", screenMatchMode, MATCH_MODE_NAMES);
    properties.Set("matchWidthOrHeight", matchWidthOrHeight);
    properties.Set("scaleFactor", scaleFactor);
}
