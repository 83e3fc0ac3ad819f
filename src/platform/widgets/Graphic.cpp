/*
 * Finds a graphic's frame and canvas through its node, supplies the plain full-rectangle quad as
 * the default mesh, and loads and saves colour, raycast flag and material.
 */
#include "platform/widgets/Graphic.h"

#include "platform/engine/PropertyBag.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/WidgetAssets.h"

RectTransform* Graphic::rectTransform() const { return node() ? node()->transform() : nullptr; }

Canvas* Graphic::canvas() const { return Canvas::NearestTo(node()); }

void Graphic::BuildMesh(const Rect& rect, UIMesh& mesh) const {
    mesh.Clear();
    mesh.AddQuad(rect, {0.0f, 0.0f, 1.0f, 1.0f});
}

void Graphic::ReadProperties(const PropertyBag& properties) {
    color = properties.GetColor("color", color);
    raycastTarget = properties.GetBool("raycastTarget", raycastTarget);
    if (properties.Has("material")) material = WidgetAssets::LoadMaterial(properties.GetString("material", ""));
}

void Graphic::WriteProperties(PropertyBag& properties) const {
    properties.Set("color", color);
    properties.Set("raycastTarget", raycastTarget);
    // A null material writes no key, and reading a bag without that key leaves the material as it
    // was.
    if (material) properties.Set("material", material->name);
}
