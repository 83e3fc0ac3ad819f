// DrawList: every graphic that draws this frame, back to front. The renderer draws the
// items in this order and the event system hits them in the reverse order, so what is hit
// is always what is seen on top.
//
// Order: first by the camera of the item's root canvas (camera canvases by depth, overlay
// canvases after all of them), then by sorting order (a root canvas's, a nested canvas's
// with override sorting, or a SortingGroup's: each starts a scope of its own, nested
// scopes included), then depth-first hierarchy order: children after their parent,
// siblings in order. Between scopes of equal keys, the one met first in the hierarchy is
// drawn first.
//
// A graphic draws when its node is active, it is enabled and it has a canvas above it; a
// canvas drawn by a camera that is inactive or disabled draws nothing.
#pragma once

#include "platform/engine/Math.h"
#include "platform/widgets/Matrix4x4.h"

#include <vector>

class Canvas;
class Graphic;
class Node;

struct DrawItem {
    DrawItem() = default;
    DrawItem(Graphic* itemGraphic, Canvas* itemCanvas, const Matrix4x4& world, const Rect& itemRect, float itemAlpha,
             bool itemRaycastable)
        : graphic(itemGraphic),
          canvas(itemCanvas),
          localToWorld(world),
          rect(itemRect),
          alpha(itemAlpha),
          raycastable(itemRaycastable) {}

    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;  // the canvas it draws on
    Matrix4x4 localToWorld;    // world space is screen space (see Canvas)
    Rect rect;                 // the node's rectangle, in its own space
    float alpha = 1.0f;        // the product of the canvas groups' opacities above it
    // raycastTarget set, no canvas group above it stops raycasts, its canvas has an
    // enabled GraphicRaycaster, and it is not turned edge-on to the screen.
    bool raycastable = false;
    // A RectMask2D above it: it shows, and is hit, only inside `clip` (screen space).
    bool clipped = false;
    Rect clip;

    // True when the screen point, looked at along the depth axis, falls inside the
    // rectangle as placed in the world (edges included) and inside its clip.
    bool Contains(Vector2 screenPoint) const;
};

class DrawList {
public:
    enum class Contents { AllGraphics, RaycastTargets };

    // Walks every loaded scene of the current engine, the kept scene first. With
    // RaycastTargets only the raycastable items are listed (what the event system needs),
    // in the same order.
    void Rebuild(Contents contents = Contents::AllGraphics);
    void Rebuild(const std::vector<Node*>& roots, Contents contents = Contents::AllGraphics);
    // The items back to front. Pointers in them are valid until the tree changes.
    const std::vector<DrawItem>& items() const { return items_; }

private:
    struct Context {
        Canvas* canvas = nullptr;
        int scope = -1;
        float cameraDepth = 0.0f;
        float alpha = 1.0f;
        bool blocksRaycasts = true;
        bool canvasRaycastable = false;
        bool facesScreen = true;  // the world axes are not turned edge-on
        bool clipped = false;
        Rect clip;
    };
    struct Scope {
        float cameraDepth;
        int sortingOrder;
    };

    void Visit(Node& node, const Rect& parentRect, const Matrix4x4& parentWorld, const Context& inherited);
    int OpenScope(float cameraDepth, int sortingOrder);
    void SortByScope();

    bool raycastTargetsOnly_ = false;
    std::vector<DrawItem> walked_;
    std::vector<int> itemScopes_;
    std::vector<Scope> scopes_;
    std::vector<DrawItem> items_;
    // Scratch space of the sort, kept to spare allocations on every pass.
    std::vector<int> scopeOrder_;
    std::vector<size_t> scopeRanks_;
    std::vector<size_t> rankStarts_;
};
