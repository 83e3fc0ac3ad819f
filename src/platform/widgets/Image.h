// Image: draws a sprite (or a plain rectangle without one) tinted by its colour.
//
// Simple stretches the sprite over the rectangle (or fits it, keeping its shape, with
// `preserveAspect`, or covers it with the sprite's middle, keeping its shape, with
// `coverAspect`, as a full-screen background on a screen of any shape). Sliced keeps the
// sprite's borders at their size and stretches the middle. Filled draws only the share
// `fillAmount` of it: a bar growing from one edge (Horizontal, Vertical) or a sweep round
// the centre (Radial360) starting at `fillOrigin`.
#pragma once

#include "platform/resources/Sprite.h"
#include "platform/widgets/Graphic.h"

#include <memory>

class Image : public Cloneable<Image, Graphic> {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Values of `fillOrigin` for each fill method.
    enum OriginHorizontal { ORIGIN_LEFT = 0, ORIGIN_RIGHT = 1 };
    enum OriginVertical { ORIGIN_BOTTOM = 0, ORIGIN_TOP = 1 };
    enum Origin360 { ORIGIN_360_BOTTOM = 0, ORIGIN_360_RIGHT = 1, ORIGIN_360_TOP = 2, ORIGIN_360_LEFT = 3 };

    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    // A sliced image without its middle draws only the frame.
    bool fillCenter = true;
    bool preserveAspect = false;
    bool coverAspect = false;

    float fillAmount() const { return fillAmount_; }
    // Kept within 0..1; a value that is not a number counts as 0.
    void SetFillAmount(float amount);
    // Sizes the rectangle to the sprite's own size.
    void SetNativeSize();

    void BuildMesh(const Rect& rect, UIMesh& mesh) const override;

    void ReadProperties(const PropertyBag& properties) override;
    void WriteProperties(PropertyBag& properties) const override;

private:
    float fillAmount_ = 1.0f;
};
