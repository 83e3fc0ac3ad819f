/*
 * Turns an image's settings into triangles and moves those settings to and from a property bag.
 * BuildMesh picks a drawing type and leaves the geometry to ImageMesh, handing it the sprite's
 * texture region and a rectangle that may first be fitted to the sprite's shape. The fill share is
 * set through SetFillAmount, also when read from properties, so the mesh code gets a value within
 * 0..1.
 */
#include "platform/widgets/Image.h"

#include "platform/engine/PropertyBag.h"
#include "platform/widgets/ImageMesh.h"
#include "platform/widgets/PropertyEnum.h"
#include "platform/widgets/WidgetAssets.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr std::array<const char*, 3> TYPE_NAMES{"Simple", "Sliced", "Filled"};
constexpr std::array<const char*, 3> FILL_METHOD_NAMES{"Horizontal", "Vertical", "Radial360"};
}

// std::clamp would hand NaN straight back, since comparisons with it are false, so it is caught
// first.
void Image::SetFillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f); }

void Image::SetNativeSize() {
    if (!sprite || !node() || sprite->rect.width <= 0.0f || sprite->rect.height <= 0.0f) return;
    RectTransform* frame = node()->transform();
    // With both anchors at one point the size delta is the size itself, not an addition to a
    // stretched span.
    frame->SetAnchorMax(frame->anchorMin());
    frame->SetSizeDelta(sprite->size());
}

void Image::BuildMesh(const Rect& rect, UIMesh& mesh) const {
    mesh.Clear();
    // A sliced image ignores both aspect settings. Without a sprite it falls through and is drawn
    // as one plain quad.
    if (type == Type::Sliced && sprite) {
        ImageMesh::Sliced(rect, *sprite, fillCenter, mesh);
        return;
    }
    const Rect uv = ImageMesh::SpriteUV(sprite.get());
    const Rect drawn = preserveAspect && sprite ? ImageMesh::FitAspect(rect, sprite->aspect()) : rect;
    if (type != Type::Filled) {
        ImageMesh::Simple(drawn, coverAspect && sprite ? ImageMesh::CoverUV(drawn, uv, sprite->aspect()) : uv, mesh);
        return;
    }
    switch (fillMethod) {
        case FillMethod::Horizontal:
            ImageMesh::Linear(drawn, uv, false, fillOrigin, fillAmount_, mesh);
            break;
        case FillMethod::Vertical:
            ImageMesh::Linear(drawn, uv, true, fillOrigin, fillAmount_, mesh);
            break;
        case FillMethod::Radial360:
            ImageMesh::Radial360(drawn, uv, fillOrigin, fillClockwise, fillAmount_, mesh);
            break;
    }
}

void Image::ReadProperties(const PropertyBag& properties) {
    Graphic::ReadProperties(properties);
    // A missing key keeps the present sprite, while a present one replaces it with whatever the
    // load returns.
    if (properties.Has("sprite")) sprite = WidgetAssets::LoadSprite(properties.GetString("sprite", ""));
    type = ReadEnum(properties, "imageType", type, TYPE_NAMES);
    fillMethod = ReadEnum(properties, "fillMethod", fillMethod, FILL_METHOD_NAMES);
    fillOrigin = properties.GetInt("fillOrigin", fillOrigin);
    fillClockwise = properties.GetBool("fillClockwise", fillClockwise);
    fillCenter = properties.GetBool("fillCenter", fillCenter);
    preserveAspect = properties.GetBool("preserveAspect", preserveAspect);
    coverAspect = properties.GetBool("coverAspect", coverAspect);
    SetFillAmount(properties.GetFloat("fillAmount", fillAmount_));
}

void Image::WriteProperties(PropertyBag& properties) const {
    Graphic::WriteProperties(properties);
    // Without a sprite the key is left out, so reading the bag back leaves the reader's sprite as
    // it was.
    if (sprite) properties.Set("sprite", sprite->name);
    WriteEnum(properties, "imageType", type, TYPE_NAMES);
    WriteEnum(properties, "fillMethod", fillMethod, FILL_METHOD_NAMES);
    properties.Set("fillOrigin", fillOrigin);
    properties.Set("fillClockwise", fillClockwise);
    properties.Set("fillCenter", fillCenter);
    properties.Set("preserveAspect", preserveAspect);
    properties.Set("coverAspect", coverAspect);
    properties.Set("fillAmount", fillAmount_);
}
