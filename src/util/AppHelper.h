// AppHelper: helpers about the node tree, the device and platform, versions and files.
//
// Index
//   Node tree          FindTheChild (the look-up rule of the whole user interface),
//                      GetTheChildComponent, AddTheChildComponent, AddChildToParent,
//                      IsTouchIn, IsPointerOverUIObject
//   Device, platform   GetRandom, ClearMemory, GetNetWorkTypeName, GetDeviceName,
//                      GetDeviceSystem, IsAndroid/IsIOS/IsEditor, GetPlatformName,
//                      GetActivePlatformName, IsActiveAndroid, IsActiveIos, BatteryLevel
//   Versions           VersionMatching
//   Files and text     GetScreenshotPath, GetPlatformPersistentDataPath, GetMD5HashFromFile,
//                      LogToTxt, String2Unicode
//
// It is a singleton kept across scenes, but every member is static.
#pragma once

#include "platform/engine/Node.h"
#include "ui/base/PersistentSingleton.h"

#include <string>
#include <string_view>

class AppHelper : public PersistentSingleton<AppHelper> {
public:
    // --- Node tree ------------------------------------------------------------------------
    // `childName` (a name or a slash path) resolved directly under `goParent` first, then,
    // child by child in order, by the same search under each child; the first hit wins.
    // Null when nothing matches or `goParent` is null.
    static Node* FindTheChild(const Node* goParent, std::string_view childName);

    template <class T>
    static T* GetTheChildComponent(const Node* goParent, std::string_view childName) {
        Node* child = FindTheChild(goParent, childName);
        return child ? child->GetComponent<T>() : nullptr;
    }

    // Replaces every T on the found node with one new T.
    template <class T>
    static T* AddTheChildComponent(const Node* goParent, std::string_view childName) {
        Node* child = FindTheChild(goParent, childName);
        if (!child) return nullptr;
        for (T* existing : child->GetComponents<T>()) Destroy(existing);
        return child->AddComponent<T>();
    }

    // Puts the child under the parent at the parent's origin: local position zero, scale
    // one, no rotation, whatever its placement was before.
    static void AddChildToParent(Node* parentTrs, Node* childTrs);
    // Whether the control the event system has selected is `responseArea` or lies below it.
    static bool IsTouchIn(const Node* responseArea);
    // Whether a hit test at the pointer's position finds any user-interface element.
    static bool IsPointerOverUIObject();

    // --- Device and platform --------------------------------------------------------------
    // A uniform integer between the two numbers, both included, in either order.
    static int GetRandom(int num1, int num2);
    static void ClearMemory();
    // "运营商网路" on the carrier's data network, "wifi" on a local network,
    // "获取网路信息错误" when not reachable.
    static std::string GetNetWorkTypeName();
    static std::string GetDeviceName();
    static std::string GetDeviceSystem();
    static bool IsAndroid();
    static bool IsIOS();
    static bool IsEditor();
    // "Android", "iOS", "editor" or "default", tested in that order.
    static std::string GetPlatformName();
    // The platform the build is made for.
    static std::string GetActivePlatformName() { return "Android"; }
    static bool IsActiveAndroid() { return true; }
    static bool IsActiveIos() { return false; }
    // 1 inside the editor, otherwise the device's charge from 0 to 1 (-1 without a battery).
    static float BatteryLevel();

    // --- Versions -------------------------------------------------------------------------
    // Compares the installed version with `theVersion` by ">", ">=", "<" or "<=", part by
    // part as integers; any other operator asks for exactly the same text.
    static bool VersionMatching(std::string_view theOperator, std::string_view theVersion);
    // A condition such as ">=1.2.0": the operator is everything up to and including the
    // last '>', '<' or '=', the version the rest.
    static bool VersionMatching(std::string_view version);

    // --- Files and text -------------------------------------------------------------------
    static std::string GetScreenshotPath();
    static std::string GetPlatformPersistentDataPath();
    // The MD5 digest of the file as 32 lower-case hex digits; "" with the error
    // "GetMD5HashFromFile() fail,error:" and the cause when the file cannot be read.
    static std::string GetMD5HashFromFile(const std::string& fileName);
    // Writes a debug file inside the editor only; the game never runs in one, so here it
    // does nothing.
    static void LogToTxt(std::string_view content, std::string_view textFileName = "MyDebug.txt");
    // Every UTF-16 code unit of the text as "\u" and four lower-case hex digits.
    static std::string String2Unicode(std::string_view source);
};
