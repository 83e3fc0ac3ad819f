// Graphic: the base of every widget that draws: its colour, its material and whether the
// pointer can hit it. A graphic draws only below a canvas; it is hit where the pointer
// falls inside its rectangle as placed in the world (see DrawList and EventSystem).
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/resources/Material.h"
#include "platform/widgets/UIMesh.h"

#include <memory>

class Canvas;
class RectTransform;

class Graphic : public Component {
public:
    ~Graphic() override { ForgetWidgetPart(*this); }
    Color color = Color::white();
    bool raycastTarget = true;
    // Null draws with the default look. Shared between copies: give a graphic its own
    // copy before changing it (`material = std::make_shared<Material>(*material)`).
    std::shared_ptr<Material> material;

    RectTransform* rectTransform() const;
    // The canvas it draws on: the nearest enabled canvas on its node or above.
    Canvas* canvas() const;

    // Replaces `mesh` with the triangles this graphic draws, in its node's own space, for a
    // node rectangle `rect`. The base draws the whole rectangle.
    virtual void BuildMesh(const Rect& rect, UIMesh& mesh) const;

    void ReadProperties(const PropertyBag& properties) override;
    void WriteProperties(PropertyBag& properties) const override;
};
