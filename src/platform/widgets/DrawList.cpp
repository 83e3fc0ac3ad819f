/*
 * Flattens node trees into one back-to-front list of graphics and tests screen points against its
 * items. Rebuild sends each root through Visit, which hands inherited state down by copy and
 * appends to walked_, with the item's scope number at the same index in itemScopes_. SortByScope
 * then fills items_ in scope order, so items_ keeps the previous result until that last step.
 */
#include "platform/widgets/DrawList.h"

#include "platform/engine/Engine.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/Graphic.h"
#include "platform/widgets/GraphicRaycaster.h"
#include "platform/widgets/RectMask2D.h"
#include "platform/widgets/SortingGroup.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace {
// Infinity sorts after every finite camera depth, and two overlay canvases compare equal here,
// which leaves their order to sortingOrder.
constexpr float OVERLAY_DEPTH = std::numeric_limits<float>::infinity();

// False for a plane turned (nearly) edge-on, whose screen area is only rounding error: the
// face-on share of its area, |det| / (|x axis| |y axis|), compared squared.
bool FacesTheScreen(const Matrix4x4& world) {
    const Vector3 axisX = world.GetColumn(0);
    const Vector3 axisY = world.GetColumn(1);
    const float det = axisX.x * axisY.y - axisX.y * axisY.x;
    const float lengths = (axisX.x * axisX.x + axisX.y * axisX.y + axisX.z * axisX.z) *
                          (axisY.x * axisY.x + axisY.y * axisY.y + axisY.z * axisY.z);
    // Scaling an axis scales both sides alike, so a tiny but face-on node still passes; 1e-10 on
    // squares means a share of 1e-5. A zero-length axis gives 0 > 0, which is false.
    return det * det > 1e-10f * lengths;
}

// Tests the component's own enabled flag; Visit has already turned back at inactive nodes.
template <class T>
T* Usable(T* component) {
    return component && component->enabled() && !component->IsPendingDestroy() ? component : nullptr;
}

Rect Intersection(const Rect& a, const Rect& b) {
    const float left = std::max(a.x, b.x);
    const float bottom = std::max(a.y, b.y);
    const float right = std::min(a.xMax(), b.xMax());
    const float top = std::min(a.yMax(), b.yMax());
    // Rectangles that don't meet would give a negative size: spans 0..10 and 20..30 yield left 20,
    // right 10, so the width is clamped from -10 to 0.
    return {left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom)};
}
}

bool DrawItem::Contains(Vector2 screenPoint) const {
    if (clipped && !clip.Contains(screenPoint)) return false;
    // The rectangle on screen is a parallelogram corner + a·edgeX + b·edgeY; the point is
    // inside when a and b are in 0..1. Both are worked out times det, sparing two divisions.
    const auto& m = localToWorld.m;
    const float cornerX = m[0][0] * rect.x + m[0][1] * rect.y + m[0][3];
    const float cornerY = m[1][0] * rect.x + m[1][1] * rect.y + m[1][3];
    const Vector2 edgeX{m[0][0] * rect.width, m[1][0] * rect.width};
    const Vector2 edgeY{m[0][1] * rect.height, m[1][1] * rect.height};
    // For a 100 by 50 rectangle at the origin, unrotated, det is 5000; the point (25, 10) gives a
    // = 1250 and b = 1000, both within 0..5000, so it is inside.
    float det = edgeX.x * edgeY.y - edgeX.y * edgeY.x;
    const float dx = screenPoint.x - cornerX;
    const float dy = screenPoint.y - cornerY;
    float a = dx * edgeY.y - dy * edgeY.x;
    float b = edgeX.x * dy - edgeX.y * dx;
    // A mirrored node has a negative det. Flipping all three signs keeps the ratios and lets one
    // range test serve both cases.
    if (det < 0.0f) {
        det = -det;
        a = -a;
        b = -b;
    }
    // Requiring det > 0 turns away a rectangle without area, where a and b could both be 0 and
    // pass the range tests.
    return det > 0.0f && a >= 0.0f && a <= det && b >= 0.0f && b <= det;
}

void DrawList::Rebuild(Contents contents) {
    Engine* engine = Engine::Current();
    Rebuild(engine ? engine->AllRoots() : std::vector<Node*>{}, contents);
}

void DrawList::Rebuild(const std::vector<Node*>& roots, Contents contents) {
    raycastTargetsOnly_ = contents == Contents::RaycastTargets;
    walked_.clear();
    itemScopes_.clear();
    scopes_.clear();
    for (Node* root : roots) {
        // The fresh Context has no canvas, so nothing under a root is listed until Visit meets
        // one.
        if (root) Visit(*root, Rect{}, Matrix4x4::identity(), Context{});
    }
    SortByScope();
}

// Scope numbers are indices into scopes_, handed out in hierarchy order; the stable sort relies on
// that for ties.
int DrawList::OpenScope(float cameraDepth, int sortingOrder) {
    scopes_.push_back({cameraDepth, sortingOrder});
    return static_cast<int>(scopes_.size()) - 1;
}

void DrawList::Visit(Node& node, const Rect& parentRect, const Matrix4x4& parentWorld, const Context& inherited) {
    // Returning here leaves out the whole subtree, not just this node.
    if (!node.activeSelf() || node.IsPendingDestroy()) return;
    const RectTransform& frame = *node.transform();
    const WidgetParts& parts = frame.parts();
    Context context = inherited;

    if (Canvas* canvas = Usable(parts.canvas)) {
        // No canvas so far makes this a root canvas, the one that picks the camera depth for
        // everything below. In camera mode without a camera it is treated as an overlay.
        if (!context.canvas) {
            if (Camera* camera =
                    canvas->renderMode == RenderMode::ScreenSpaceCamera ? canvas->worldCamera.Get() : nullptr) {
                if (!camera->isActiveAndEnabled()) return;
                context.cameraDepth = camera->depth;
            } else {
                context.cameraDepth = OVERLAY_DEPTH;
            }
            canvas->FitToScreen();  // before the frame below is read
            context.scope = OpenScope(context.cameraDepth, canvas->sortingOrder);
        } else if (canvas->overrideSorting) {
            context.scope = OpenScope(context.cameraDepth, canvas->sortingOrder);
        }
        context.canvas = canvas;
        // Replaces the inherited value: a nested canvas without a usable raycaster takes no hits,
        // even if its parent canvas has one.
        context.canvasRaycastable = Usable(parts.raycaster) != nullptr;
    }
    // Comes after the canvas step, so on a node with both, the group's scope is the one its
    // graphics use.
    if (const SortingGroup* group = Usable(parts.sortingGroup); group && context.canvas) {
        context.scope = OpenScope(context.cameraDepth, group->sortingOrder);
    }
    // Needs no canvas, so groups above the root canvas count too. Alphas of 0.5 and 0.5 multiply
    // to 0.25; with ignoreParentGroups the inner one stays 0.5.
    if (const CanvasGroup* group = Usable(parts.canvasGroup)) {
        const float alpha = std::clamp(group->alpha, 0.0f, 1.0f);
        if (group->ignoreParentGroups) {
            context.alpha = alpha;
            context.blocksRaycasts = group->blocksRaycasts;
        } else {
            context.alpha *= alpha;
            context.blocksRaycasts = context.blocksRaycasts && group->blocksRaycasts;
        }
    }

    // Set before the item is made, so the mask also clips the graphic on its own node.
    if (const RectMask2D* mask = Usable(parts.rectMask); mask && context.canvas) {
        const Rect area = mask->ScreenRect();
        context.clip = context.clipped ? Intersection(context.clip, area) : area;
        context.clipped = true;
    }

    Graphic* graphic = context.canvas ? Usable(parts.graphic) : nullptr;
    const bool mayHit = graphic && graphic->raycastTarget && context.blocksRaycasts && context.canvasRaycastable;
    const bool listed = graphic && (mayHit || !raycastTargetsOnly_);
    const int children = node.childCount();
    // Placement is worked out only where something needs it: a listed item or the children.
    if (!listed && children == 0) return;

    const Rect rect = frame.RectIn(parentRect);
    Matrix4x4 world;
    // When WorldMatrixIn returns true, the parent's facing result is kept; otherwise it is worked
    // out again from the new matrix.
    if (!frame.WorldMatrixIn(parentRect, parentWorld, world)) context.facesScreen = FacesTheScreen(world);
    const bool raycastable = mayHit && context.facesScreen;
    // An edge-on graphic drops out of a raycast list but stays in a full one, marked as not
    // raycastable.
    if (listed && (raycastable || !raycastTargetsOnly_)) {
        // Built in place: a temporary item copied in costs more than the rest of the visit.
        DrawItem& item = walked_.emplace_back(graphic, context.canvas, world, rect, context.alpha, raycastable);
        item.clipped = context.clipped;
        item.clip = context.clip;
        itemScopes_.push_back(context.scope);
    }
    // The recursion may grow walked_ and move its items, so no reference to an item may be held
    // across it.
    for (int i = 0; i < children; ++i) Visit(*node.GetChild(i), rect, world, context);
}

void DrawList::SortByScope() {
    // With one scope at most, hierarchy order is already drawing order; the swap also hands the
    // old buffer back for the next walk.
    if (scopes_.size() <= 1) {
        items_.swap(walked_);
        return;
    }
    // Scopes in drawing order (stable: equal keys keep hierarchy order), then a counting
    // sort of the items by their scope's rank, which keeps hierarchy order inside a scope.
    const size_t scopeCount = scopes_.size();
    scopeOrder_.resize(scopeCount);
    std::iota(scopeOrder_.begin(), scopeOrder_.end(), 0);
    std::stable_sort(scopeOrder_.begin(), scopeOrder_.end(), [this](int a, int b) {
        if (scopes_[a].cameraDepth != scopes_[b].cameraDepth) return scopes_[a].cameraDepth < scopes_[b].cameraDepth;
        return scopes_[a].sortingOrder < scopes_[b].sortingOrder;
    });
    scopeRanks_.resize(scopeCount);
    // Turns the order inside out: from the scope at each rank to the rank of each scope.
    for (size_t i = 0; i < scopeCount; ++i) scopeRanks_[static_cast<size_t>(scopeOrder_[i])] = i;
    rankStarts_.assign(scopeCount + 1, 0);
    // Counts go one slot up so that the running sum yields start positions: 3 items in rank 0 and
    // 2 in rank 1 give {0, 3, 2}, then {0, 3, 5}.
    for (int scope : itemScopes_) ++rankStarts_[scopeRanks_[static_cast<size_t>(scope)] + 1];
    std::partial_sum(rankStarts_.begin(), rankStarts_.end(), rankStarts_.begin());
    items_.resize(walked_.size());
    for (size_t i = 0; i < walked_.size(); ++i) {
        const size_t rank = scopeRanks_[static_cast<size_t>(itemScopes_[i])];
        // Each placement moves its rank's start on by one, to the next free slot.
        items_[rankStarts_[rank]++] = walked_[i];
    }
}
