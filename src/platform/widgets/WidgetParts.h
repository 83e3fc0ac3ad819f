// WidgetParts: the widget components of one node that the draw-order walk reads for every
// node on every pass. RectTransform keeps them looked up, so the walk (the renderer's and
// the raycaster's) does no component search per node. Each of these types tells its
// node's transform when it is destroyed (RectTransform::OnComponentRemoved), so the
// pointers never outlive their components.
#pragma once

class Canvas;
class CanvasGroup;
class Graphic;
class GraphicRaycaster;
class RectMask2D;
class SortingGroup;

struct WidgetParts {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    CanvasGroup* canvasGroup = nullptr;
    SortingGroup* sortingGroup = nullptr;
    GraphicRaycaster* raycaster = nullptr;
    RectMask2D* rectMask = nullptr;
};

// For the destructors of the types above: their node's cached parts must be looked up again.
template <class Part>
void ForgetWidgetPart(const Part& part) {
    if (auto* owner = part.node()) owner->transform()->OnComponentRemoved();
}
