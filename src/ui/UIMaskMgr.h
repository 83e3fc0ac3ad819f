// UIMaskMgr: the two shared masks of the user-interface canvas. "PopLayerMask" dims and
// shields what lies under a pop-up; there is one for all pop-ups and it always lies just
// under the pop-up shown last. "FixedLayerMask" does the same for a fixed-layer form.
// While the pop-up mask is placed, the user-interface camera is raised so that the user
// interface draws over every other camera.
//
// The base form drives it from Show, Hide, Redisplay and Destroy; the first pop-up or fixed
// form to show creates it, under the canvas node "_UIScripts".
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "ui/UIFormsLucencyType.h"

class Camera;
class Node;

class UIMaskMgr : public Component {
public:
    // The mask manager, made on its node "_UIMaskMgr" on first use.
    static UIMaskMgr* GetInstance();

    // Moves the canvas to the front, colours the pop-up mask for `UILucencyType`, puts it one
    // draw order under `goDisplayPlane` and 100 deeper, moves `goDisplayPlane` last among
    // its siblings and raises the camera by 100 (again at each call).
    void SetMaskWindow(Node* goDisplayPlane, UIFormsLucencyType UILucencyType);
    // Hides the pop-up mask and puts the camera back at its set-up depth.
    void CancelMaskWindow();
    // Colours the fixed mask and draws `goDisplayPlane` just over it.
    void ShowFixedMask(Node* goDisplayPlane, UIFormsLucencyType UILucencyType);
    void HideFixedMask();

    Ref<Node> _GoCanvasRoot;
    Ref<Node> _CanTransformUIScripts;
    Ref<Node> _GoTopPlane;
    Ref<Node> _GoPopLayerMask;
    Ref<Node> _GoFixedLayerMask;
    Ref<Camera> _UICamear;
    float _OriginalUICameraDepth = 0.0f;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Shows and colours a mask for the kind (Penetrate hides it); false for a value
    // outside the table, which leaves the mask as it is.
    static bool ApplyKind(Node& mask, UIFormsLucencyType kind);

    static inline Ref<UIMaskMgr> _Instance;
};
