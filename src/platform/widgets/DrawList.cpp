#include "platform/widgets/DrawList.h"

#include "platform/engine/Engine.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/Graphic.h"
#include "platform/widgets/GraphicRaycaster.h"
#include "platform/widgets/SortingGroup.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace {
constexpr float OVERLAY_DEPTH = std::numeric_limits<float>::infinity();

template <class T>
T* Usable(const Ref<T>& part) {
    T* component = part.Get();
    return component && component->enabled() && !component->IsPendingDestroy() ? component : nullptr;
}
}

bool DrawItem::Contains(Vector2 worldPoint) const {
    // The rectangle in the world is a parallelogram corner + a·edgeX + b·edgeY, a and b in 0..1.
    const Vector3 corner = localToWorld.MultiplyPoint({rect.x, rect.y, 0.0f});
    const Vector3 edgeX = localToWorld.GetColumn(0) * rect.width;
    const Vector3 edgeY = localToWorld.GetColumn(1) * rect.height;
    const float det = edgeX.x * edgeY.y - edgeX.y * edgeY.x;
    // The share of its own area the rectangle shows face-on; a rounding error away from
    // zero for one turned a quarter about an axis in the screen plane.
    const float facing = std::fabs(det) / (edgeX.magnitude() * edgeY.magnitude());
    if (!(facing > 1e-5f)) return false;
    const float dx = worldPoint.x - corner.x;
    const float dy = worldPoint.y - corner.y;
    const float a = (dx * edgeY.y - dy * edgeY.x) / det;
    const float b = (edgeX.x * dy - edgeX.y * dx) / det;
    return a >= 0.0f && a <= 1.0f && b >= 0.0f && b <= 1.0f;
}

void DrawList::Rebuild() {
    Engine* engine = Engine::Current();
    Rebuild(engine ? engine->AllRoots() : std::vector<Node*>{});
}

void DrawList::Rebuild(const std::vector<Node*>& roots) {
    walked_.clear();
    itemScopes_.clear();
    scopes_.clear();
    for (Node* root : roots) {
        if (root) Visit(*root, Rect{}, Matrix4x4::identity(), Context{});
    }
    SortByScope();
}

int DrawList::OpenScope(float cameraDepth, int sortingOrder) {
    scopes_.push_back({cameraDepth, sortingOrder});
    return static_cast<int>(scopes_.size()) - 1;
}

void DrawList::Visit(Node& node, const Rect& parentRect, const Matrix4x4& parentWorld, Context context) {
    if (!node.activeSelf() || node.IsPendingDestroy()) return;
    const RectTransform& frame = *node.transform();
    const WidgetParts& parts = frame.parts();

    if (Canvas* canvas = Usable(parts.canvas)) {
        if (!context.canvas) {
            if (Camera* camera = canvas->renderMode == RenderMode::ScreenSpaceCamera ? canvas->worldCamera.Get() : nullptr) {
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
        context.canvasRaycastable = Usable(parts.raycaster) != nullptr;
    }
    if (const SortingGroup* group = Usable(parts.sortingGroup); group && context.canvas) {
        context.scope = OpenScope(context.cameraDepth, group->sortingOrder);
    }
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

    const Rect rect = frame.RectIn(parentRect);
    const Matrix4x4 world = parentWorld * frame.LocalMatrixIn(parentRect);
    if (Graphic* graphic = Usable(parts.graphic); graphic && context.canvas) {
        DrawItem& item = walked_.emplace_back();
        item.graphic = graphic;
        item.canvas = context.canvas;
        item.localToWorld = world;
        item.rect = rect;
        item.alpha = context.alpha;
        item.raycastable = graphic->raycastTarget && context.blocksRaycasts && context.canvasRaycastable;
        itemScopes_.push_back(context.scope);
    }
    const int children = node.childCount();
    for (int i = 0; i < children; ++i) Visit(*node.GetChild(i), rect, world, context);
}

void DrawList::SortByScope() {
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
    for (size_t i = 0; i < scopeCount; ++i) scopeRanks_[static_cast<size_t>(scopeOrder_[i])] = i;
    rankStarts_.assign(scopeCount + 1, 0);
    for (int scope : itemScopes_) ++rankStarts_[scopeRanks_[static_cast<size_t>(scope)] + 1];
    std::partial_sum(rankStarts_.begin(), rankStarts_.end(), rankStarts_.begin());
    items_.resize(walked_.size());
    for (size_t i = 0; i < walked_.size(); ++i) {
        const size_t rank = scopeRanks_[static_cast<size_t>(itemScopes_[i])];
        items_[rankStarts_[rank]++] = walked_[i];
    }
}
