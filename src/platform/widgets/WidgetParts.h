// WidgetParts: the widget components of one node that the draw-order walk reads for every
// node on every pass. RectTransform keeps them looked up, so the walk (the renderer's and
// the raycaster's) does no component search per node.
#pragma once

#include "platform/engine/Ref.h"

class Canvas;
class CanvasGroup;
class Graphic;
class GraphicRaycaster;
class SortingGroup;

struct WidgetParts {
    Ref<Graphic> graphic;
    Ref<Canvas> canvas;
    Ref<CanvasGroup> canvasGroup;
    Ref<SortingGroup> sortingGroup;
    Ref<GraphicRaycaster> raycaster;
};
