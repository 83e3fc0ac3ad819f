// RawImage: a whole texture (or the part `uvRect` of it) stretched over the node's
// rectangle, for pictures that are not sprites, such as a video frame.
#pragma once

#include "platform/resources/Texture.h"
#include "platform/widgets/Graphic.h"

#include <memory>

class RawImage : public Cloneable<RawImage, Graphic> {
public:
    std::shared_ptr<Texture> texture;
    // The region of the texture shown, in fractions of its size.
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};

    void BuildMesh(const Rect& rect, UIMesh& mesh) const override {
        mesh.Clear();
        mesh.AddQuad(rect, uvRect);
    }

    void ReadProperties(const PropertyBag& properties) override;
    void WriteProperties(PropertyBag& properties) const override;
};
