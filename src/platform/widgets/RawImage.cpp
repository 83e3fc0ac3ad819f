/*
 * Loads and saves the texture by name and its shown region as four numbers, after the base class
 * has handled the settings common to graphics.
 */
#include "platform/widgets/RawImage.h"

#include "platform/engine/Log.h"
#include "platform/engine/PropertyBag.h"
#include "platform/widgets/WidgetAssets.h"

#include <algorithm>

void RawImage::ReadProperties(const PropertyBag& properties) {
    Graphic::ReadProperties(properties);
    // Without the key the current texture stays.
    if (properties.Has("texture")) texture = WidgetAssets::LoadTexture(properties.GetString("texture", ""));
    if (const auto* uv = properties.GetRaw("uvRect")) {
        // The size and type of the entries are checked first, so the conversions below only meet
        // four numbers.
        if (uv->is_array() && uv->size() == 4 &&
            std::all_of(uv->begin(), uv->end(), [](const auto& v) { return v.is_number(); })) {
            uvRect = {(*uv)[0].get<float>(), (*uv)[1].get<float>(), (*uv)[2].get<float>(), (*uv)[3].get<float>()};
        } else {
            Log::Warning("RawImage: \"uvRect\" must be [x, y, width, height]; keeping the whole texture");
        }
    }
}

void RawImage::WriteProperties(PropertyBag& properties) const {
    Graphic::WriteProperties(properties);
    // Without a texture the key is left out.
    if (texture) properties.Set("texture", texture->name);
    properties.SetRaw("uvRect", {uvRect.x, uvRect.y, uvRect.width, uvRect.height});
}
