/*
 * Places and colours the two shared masks and adjusts the camera depth to match. Awake looks up
 * the canvas, the masks and the camera once, and the other methods work on those references,
 * skipping what was not found. Both placing methods colour through ApplyKind and then reorder
 * siblings, so the displayed form ends up last. SetMaskWindow also raises the camera, which
 * CancelMaskWindow puts back to the depth recorded in Awake.
 */
#include "ui/UIMaskMgr.h"

#include "platform/engine/Log.h"
#include "platform/engine/TypeName.h"
#include "platform/widgets/Camera.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Image.h"
#include "ui/base/NodeTags.h"
#include "ui/SysDefine.h"
#include "util/AppHelper.h"

#include <optional>

namespace {

Color Grey(float level, float alpha) { return {level, level, level, alpha}; }

// The colour of a shown mask; none for Penetrate (no mask) and values outside the table.
std::optional<Color> MaskColour(UIFormsLucencyType kind) {
    switch (kind) {
        case UIFormsLucencyType::Lucency:
            return Grey(SysDefine::SYS_UIMASK_LUCENCY_COLOR_RGB, SysDefine::SYS_UIMASK_LUCENCY_COLOR_A);
        case UIFormsLucencyType::Translucence:
            return Grey(SysDefine::SYS_UIMASK_TRANSLUCENCY_COLOR_RGB, SysDefine::SYS_UIMASK_TRANSLUCENCY_COLOR_A);
        case UIFormsLucencyType::Impenetrable:
            return Grey(SysDefine::SYS_UIMASK_IMPENETRABLE_COLOR_RGB, SysDefine::SYS_UIMASK_IMPENETRABLE_COLOR_A);
        case UIFormsLucencyType::OpaqueBlack:
            return Grey(SysDefine::SYS_UIMASK_OPAQUE_BLACK_COLOR_RGB, SysDefine::SYS_UIMASK_OPAQUE_BLACK_COLOR_A);
        default:
            return std::nullopt;
    }
}

}  // namespace

UIMaskMgr* UIMaskMgr::GetInstance() {
    // The instance is set by Awake, not here, so AddComponent must have run Awake before the
    // return; otherwise the result is null.
    if (!_Instance) Node::Create("_UIMaskMgr")->AddComponent<UIMaskMgr>();
    return _Instance.Get();
}

void UIMaskMgr::Awake() {
    _Instance = this;
    // Must come first, as the searches below start from the canvas.
    _GoCanvasRoot = NodeTags::FindWithTag(SysDefine::SYS_TAG_CANVAS);
    _CanTransformUIScripts = AppHelper::FindTheChild(_GoCanvasRoot.Get(), SysDefine::SYS_CANVAS_UISCRIPTS_NODE_NAME);
    // Under the canvas the manager lives, and survives scene changes, with it.
    if (_CanTransformUIScripts) AppHelper::AddChildToParent(_CanTransformUIScripts.Get(), node());
    _GoTopPlane = _GoCanvasRoot;
    _GoPopLayerMask = AppHelper::FindTheChild(_GoCanvasRoot.Get(), SysDefine::SYS_CANVAS_POPLAYERMASK_NODE_NAME);
    _GoFixedLayerMask = AppHelper::FindTheChild(_GoCanvasRoot.Get(), SysDefine::SYS_CANVAS_FIXEDLAYERMASK_NODE_NAME);
    Node* cameraNode = NodeTags::FindWithTag(SysDefine::SYS_TAG_UICAMERA);
    _UICamear = cameraNode ? cameraNode->GetComponent<Camera>() : nullptr;
    // A missing camera is tolerated: the masks still work, and only the depth changes are skipped.
    if (!_UICamear) {
        Log::Warning(FullTypeName<UIMaskMgr>() + "/Start()/_UICamera is Null ,please Check!");
        return;
    }
    _OriginalUICameraDepth = _UICamear->depth;
}

void UIMaskMgr::OnDestroy() {
    // The comparison keeps a manager that goes away from clearing a reference to another one.
    if (_Instance == this) _Instance = nullptr;
}

bool UIMaskMgr::ApplyKind(Node& mask, UIFormsLucencyType kind) {
    if (kind == UIFormsLucencyType::Penetrate) {
        mask.SetActive(false);
        return true;
    }
    const std::optional<Color> colour = MaskColour(kind);
    if (!colour) return false;
    mask.SetActive(true);
    if (auto* image = mask.GetComponent<Image>()) image->color = *colour;
    return true;
}

void UIMaskMgr::SetMaskWindow(Node* goDisplayPlane, UIFormsLucencyType UILucencyType) {
    Node* mask = _GoPopLayerMask.Get();
    if (!goDisplayPlane || !mask) return;
    if (_GoTopPlane) _GoTopPlane->SetAsLastSibling();
    // For a kind outside the table the mask is still shown, in the colour it had before. Penetrate
    // counts as handled, so its mask stays off.
    if (!ApplyKind(*mask, UILucencyType)) mask->SetActive(true);

    Canvas* planeOrder = Canvas::NearestTo(goDisplayPlane);
    if (auto* maskOrder = mask->GetComponent<Canvas>(); maskOrder && planeOrder) {
        // A form at sorting order 10 puts the mask at 9. Both need a Canvas; otherwise the order
        // is left as it is.
        maskOrder->sortingOrder = planeOrder->sortingOrder - 1;
    }
    RectTransform* maskPlace = mask->transform();
    Vector3 place = maskPlace->localPosition();
    place.z = goDisplayPlane->transform()->localPosition().z + 100.0f;
    maskPlace->SetLocalPosition(place);

    goDisplayPlane->SetAsLastSibling();
    // Repeated calls add up, yet a single CancelMaskWindow undoes them all, because it assigns the
    // recorded depth instead of subtracting.
    if (_UICamear) _UICamear->depth += SysDefine::SYS_UICAMERA_DEPTH_INCREMENT;
}

void UIMaskMgr::CancelMaskWindow() {
    if (_GoPopLayerMask && _GoPopLayerMask->activeInHierarchy()) _GoPopLayerMask->SetActive(false);
    if (_UICamear) _UICamear->depth = _OriginalUICameraDepth;
}

void UIMaskMgr::ShowFixedMask(Node* goDisplayPlane, UIFormsLucencyType UILucencyType) {
    Node* mask = _GoFixedLayerMask.Get();
    if (!goDisplayPlane || !mask) return;
    if (UILucencyType == UIFormsLucencyType::Penetrate) {
        // Only a mask that shows is switched off; one already off is left alone.
        if (mask->activeInHierarchy()) mask->SetActive(false);
    } else {
        // The result is ignored: unlike in SetMaskWindow, a kind outside the table leaves the
        // mask's visibility unchanged.
        ApplyKind(*mask, UILucencyType);
    }
    // The order of these two calls matters. Among siblings [mask, form, X] the first gives [form,
    // X, mask] and the second [X, mask, form], so the form lies directly over its mask.
    mask->SetAsLastSibling();
    goDisplayPlane->SetAsLastSibling();
}

void UIMaskMgr::HideFixedMask() {
    if (_GoFixedLayerMask) _GoFixedLayerMask->SetActive(false);
}
