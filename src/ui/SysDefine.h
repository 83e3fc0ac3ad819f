// SysDefine: the user-interface framework's constants: template and index paths, tags,
// the names of the canvas's nodes, the mask colours and the camera depth step.
#pragma once

#include <string>

class SysDefine {
public:
    // --- Templates and index documents ----------------------------------------------------
    static constexpr const char* SYS_PATH_CANVAS = "Prefabs/UIBase/UICanvas";
    static constexpr const char* SYS_PATH_UICAMERA = "Prefabs/UIBase/UICamera";
    static constexpr const char* SYS_PATH_UIFormConfigJson = "Config/Index/PrefabPathJson";
    static constexpr const char* SYS_PATH_SpriteConfigJson = "Config/Index/SpriteIndex";
    static constexpr const char* SYS_PATH_ConfigJson = "Config/Index/ConfigIndex";

    // --- Tags -----------------------------------------------------------------------------
    static constexpr const char* SYS_TAG_CANVAS = "_TagCanvas";
    static constexpr const char* SYS_TAG_UICAMERA = "_TagUICamera";
    static constexpr const char* SYS_TAG_GAMECONTROLLER = "_TagGameController";
    static constexpr const char* SYS_TAG_NOREFLECTIONTILE = "_TagNoReflectionTile";
    static constexpr const char* SYS_TAG_GUIDEZKEEPUI = "_TagGuideZKeepUI";
    static constexpr const char* SYS_TAG_COPYTILE = "_TagCopyTile";

    // --- Canvas nodes ---------------------------------------------------------------------
    static constexpr const char* SYS_CANVAS_NORMAL_NODE_NAME = "Normal";
    static constexpr const char* SYS_CANVAS_FIXED_NODE_NAME = "Fixed";
    static constexpr const char* SYS_CANVAS_POPUP_NODE_NAME = "PopUp";
    static constexpr const char* SYS_CANVAS_WAITING_NODE_NAME = "Waiting";
    static constexpr const char* SYS_CANVAS_FRONT_NODE_NAME = "Front";
    static constexpr const char* SYS_CANVAS_MIDDLE_NODE_NAME = "Middle";
    static constexpr const char* SYS_CANVAS_NOVICE_NODE_NAME = "Novice";
    static constexpr const char* SYS_CANVAS_BLOCK_NODE_NAME = "BlockInput";
    static constexpr const char* SYS_CANVAS_UISCRIPTS_NODE_NAME = "_UIScripts";
    static constexpr const char* SYS_CANVAS_POPLAYERMASK_NODE_NAME = "PopLayerMask";
    static constexpr const char* SYS_CANVAS_FIXEDLAYERMASK_NODE_NAME = "FixedLayerMask";

    // --- Mask colours: grey level of red, green and blue, and alpha -------------------------
    static constexpr float SYS_UIMASK_LUCENCY_COLOR_RGB = 1.0f;
    static constexpr float SYS_UIMASK_LUCENCY_COLOR_A = 0.0f;
    static constexpr float SYS_UIMASK_TRANSLUCENCY_COLOR_RGB = 0.0f;
    static constexpr float SYS_UIMASK_TRANSLUCENCY_COLOR_A = 0.7058824f;  // 180/255
    static constexpr float SYS_UIMASK_IMPENETRABLE_COLOR_RGB = 0.0f;
    static constexpr float SYS_UIMASK_IMPENETRABLE_COLOR_A = 0.7843137f;  // 200/255
    static constexpr float SYS_UIMASK_OPAQUE_BLACK_COLOR_RGB = 0.0f;
    static constexpr float SYS_UIMASK_OPAQUE_BLACK_COLOR_A = 1.0f;

    // The user-interface camera rises by this much each time a pop-up mask is placed.
    static constexpr float SYS_UICAMERA_DEPTH_INCREMENT = 100.0f;

    // --- Configuration files of the framework's logger and form list; nothing reads them
    // in this game. Inside the packaged folder, as "file://" addresses off the phones.
    static std::string GetLogPath();
    static std::string GetUIFormsConfigFilePath();
    static std::string GetLogRootNodeName() { return "SystemConfigInfo"; }
    static std::string GetUIFormsConfigFileRootNodeName() { return "UIFormsConfigInfo"; }

private:
    static std::string PackagedFileAddress(const std::string& fileName);
};
