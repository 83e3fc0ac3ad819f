// ViewUtils: small helpers the forms and the board use to reach into their view trees.
//
// Index
//   Templates    CreatePrefab, CreatePrefabAndSetParent
//   Templates with a behaviour   CreateMonoClassObj
//   Widgets      SetActive, SetText, SetTextColor, SetImage, AddButtonClick, InitBtn,
//                RemoveAllChildren, SetGrayScale, SetRawImage, ForceLayout, CheckNullObj
//   Waiting      ShowWaiting, RemoveWaiting, RemoveAllWaitings, ShowTipsPanel,
//                ShowConfirmPanel, ShowDisappearsTipsView
//   Badges       CreateRedSpot, CreateAndSetRedSpot, RemoveRedSpot, RefreshRedSpot
//   Date, time   GetFormatDateString, GetFormatDateTimeString, GetTimeByTimeZone,
//                AddSeconds, GetItemTimeString, MinutesToHour, ParseTimeStrToSceconds,
//                ParseTimeStrRemoveSceconds, GetNowSecond, GetXDaysSecondFromNow,
//                CompareToCurrentTime
//   Numbers      GetSignedNumString, GetShortenDigitNumString, NumberToChinese,
//                GetRomanNumber, GetFloatNum, GetAcceleratorDegree
//   Text         FixLengthString, RemoveEmojiFromString, GetPlayerName, LengthOfText,
//                NameMatch, CheckName, QuoteColor, HexRGBA2Color, StringToUnicode,
//                UnicodeToString, GenerateUUID
//   Screen       IsIpad, IsAround16To10, IsMobilePlatform, GetUICanvasReferenceRect,
//                GetUISizeInWorld, ScaleTexture
//   Logging      TestLog, TestLogFormat, TestLogAssert, LogDeltime
//
// Node paths are slash paths under a parent, found by the descendant search
// (ObjectExtentions::FindAChild) unless a helper says "direct path". Texts are UTF-8;
// the text rules that count or cut characters count UTF-16 code units, as the phones'
// text type does, so a character outside the Basic Multilingual Plane counts twice.
#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/Node.h"
#include "platform/engine/Ref.h"
#include "util/DateTime.h"

#include <fmt/format.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <string_view>
#include <type_traits>

class Button;
class WaitingPanel;
struct Texture;

class ViewUtils {
public:
    // --- Templates ------------------------------------------------------------------------
    // A new copy, as a root of the active scene, of the template named `path`: a short name
    // goes through the template index, a name with a slash is the path itself. Null when
    // the template cannot be loaded (an unknown name is warned by the index).
    static Node* CreatePrefab(const std::string& path);
    // CreatePrefab, attached under `parent` keeping its local placement; the copy or null.
    static Node* CreatePrefabAndSetParent(Node* parent, const std::string& path);

    // --- Templates with a behaviour -------------------------------------------------------
    // CreatePrefab with a new T added to the copy; that T, or null.
    template <class T>
    static T* CreateMonoClassObj(const std::string& path) {
        Node* copy = CreatePrefab(path);
        return copy ? copy->AddComponent<T>() : nullptr;
    }

    // --- Widgets (ViewUtilsWidgets.cpp) ---------------------------------------------------
    // The node must exist; a missing one is an error in the log.
    static void SetActive(const Node* parent, std::string_view path, bool isActive);
    // These three do nothing when the path has no such widget.
    static void SetText(const Node* parent, std::string_view path, const std::string& text);
    // The label at `path` bound to the string table's text `id` (see LocalizedText).
    static void SetTextId(const Node* parent, std::string_view path, std::string id, std::vector<std::string> args = {});
    static void SetTextColor(const Node* parent, std::string_view path, Color color);
    static void SetImage(const Node* parent, std::string_view path, const std::string& spriteName);
    // Replaces every click handler added from code (template bindings stay) with one that
    // runs `action`; a failure inside `action` is logged as an exception and goes no further.
    static void AddButtonClick(const Node* parent, std::string_view path, std::function<void()> action);
    // Adds `action` beside the earlier handlers of the button at the direct path; the
    // button, or null (an error in the log) when there is none.
    static Button* InitBtn(const Node* root, std::string_view path, std::function<void()> action);
    // Destroys at once every direct child not named `exceptObjName`, last child first.
    static void RemoveAllChildren(Node* node, const std::string& exceptObjName = "");
    // Gives the image its own copy of "Materials/UI-Grayscale" with "_GrayscaleAmount" set.
    static void SetGrayScale(const Node* node, std::string_view path, float grayScale);
    // The texture of the raw image at the direct path; nothing when there is none.
    static void SetRawImage(const Node* parent, std::string_view path, std::shared_ptr<Texture> texture);
    static void ForceLayout(Node* node);
    // True for no object or a destroyed one (one marked for destruction is destroyed at
    // the end of the frame).
    static bool CheckNullObj(const Ref<Object>& obj);

    // --- Waiting panel and tips (ViewUtilsWidgets.cpp) ------------------------------------
    static WaitingPanel* ShowWaiting(bool showLogoBg = false, bool needDelayShow = true);
    static WaitingPanel* ShowWaiting(const std::string& content, bool showLogoBg = false, bool needDelayShow = true);
    // Keeps a text literal from choosing the overload without text.
    static WaitingPanel* ShowWaiting(const char* content, bool showLogoBg = false, bool needDelayShow = true) {
        return ShowWaiting(std::string(content), showLogoBg, needDelayShow);
    }
    // Releases one show.
    static void RemoveWaiting();
    // Hides the panel whatever the number of shows.
    static void RemoveAllWaitings();
    // This game shows no tips or confirm panels; the calls are kept for their callers.
    static void ShowTipsPanel(const std::string& /*content*/, std::function<void()> /*confirmAction*/ = nullptr,
                              bool /*closeAfterClickComfire*/ = true) {}
    static void ShowConfirmPanel(const std::string& /*content*/, std::function<void()> /*confirmAction*/ = nullptr,
                                 std::function<void()> /*cancelAction*/ = nullptr) {}
    static void ShowDisappearsTipsView(const std::string& /*content*/, float /*showTime*/ = 2.0f,
                                       std::function<void()> /*callBack*/ = nullptr) {}

    // --- Red-dot badges (ViewUtilsBadges.cpp) ---------------------------------------------
    // A badge is a copy of the template "RedSpot" with a marker "Pattern" and a text "Label".
    static constexpr const char* RED_SPOT_TEMPLATE = "RedSpot";
    // A new badge showing its marker, or `text` (no label at all for empty text); null when
    // the template cannot be loaded.
    static Node* CreateRedSpot(const std::string& text = "", bool showPattern = false);
    // Shows the parent's badge "RedSpot", making one when it has none: placed at
    // `position`, or when that is zero at the parent's child "RedSpotNode", if any.
    static Node* CreateAndSetRedSpot(Node* parent, Vector3 position);
    static Node* CreateAndSetRedSpot(Node* parent);
    // Hides the badge "RedSpot"; without one, destroys a child "RedSpot(Clone)".
    static void RemoveRedSpot(Node* parent);
    static void RefreshRedSpot(Node* parent, bool isShow);

    // --- Date and time text (ViewUtilsTime.cpp) -------------------------------------------
    // Numbers without leading zeros; "HH:mm" is the 24-hour time with two digits each.
    // Local times are the device's time zone.

    // The mark of LogDeltime, the time the program started until first set.
    static inline DateTime log_time = DateTime::Now();
    // 0 "5月3日", 1 "2024年5月", 2 "5月", 3 "5月3日 09:07", 4 "2024-5-3 09:07",
    // 5 "2024年5月3日", 6 "2024-5-3"; any other option gives "".
    static std::string GetFormatDateString(const DateTime& dt, int option);
    static std::string GetFormatDateTimeString(long long ticks, int option);
    // A date-time given in UTC+8 as local "HH:mm"; "" (warned) for text that is no time.
    static std::string GetTimeByTimeZone(const std::string& time);
    static DateTime AddSeconds(const DateTime& time, double seconds);
    // "23小时" below a day, else whole days: "2天".
    static std::string GetItemTimeString(int hours);
    // Hours with at most one decimal: "1.5小时".
    static std::string MinutesToHour(int minutes);
    // The hours and minutes of "...HH:mm..." text (the two characters before the first ':'
    // and the two after it) in seconds; 0 without a ':' or with digits missing.
    static int ParseTimeStrToSceconds(const std::string& s);
    // "HH:mm" of "HH:mm:ss", "H" + ":00" for text without ':', "" for no text.
    static std::string ParseTimeStrRemoveSceconds(const std::optional<std::string>& s);
    static double GetNowSecond();
    // Seconds from 1970-01-01 00:00:00 to the local time `days` days ago, both read as
    // local times.
    static double GetXDaysSecondFromNow(int days);
    // Whether 1970-01-01 plus `milSeconds` milliseconds lies at least `dSeconds` seconds
    // after the current UTC time.
    static bool CompareToCurrentTime(long long milSeconds, double dSeconds);
    static bool CompareToCurrentTime(const DateTime& time, double dSeconds);

    // --- Number text (ViewUtilsNumbers.cpp) -----------------------------------------------
    // "+0", "+5", "-5".
    static std::string GetSignedNumString(int num);
    // "--" stays; other text is read as an int first (text that is none is warned about
    // and returned as it is).
    static std::string GetSignedNumString(const std::string& num);
    // With the ten-thousand unit: 12345 "1.23万", 150000 "15万", 2345678 "235万".
    static std::string GetShortenDigitNumString(double wealth);
    // Digit by digit with place units: 123456 "一十二万三千四百五十六", 105 "一百五".
    static std::string NumberToChinese(long long number);
    // "" for n <= 0.
    static std::string GetRomanNumber(int n);
    // At most one decimal: 2 "2", 2.25 "2.3".
    static std::string GetFloatNum(double num);
    // (degree + 100) / 100 with at most one decimal.
    static std::string GetAcceleratorDegree(double degree);

    // --- Text checks and conversions (ViewUtilsText.cpp) ----------------------------------
    static constexpr const char* SENSITIVE_WORDS_PATH = "JsonData/Text/sensitive";
    // Cuts text to a display width, a character 1.5 wide up to code 256 and 2 beyond,
    // ending a cut text with ".." or "...".
    static std::string FixLengthString(const std::string& str, int fixed_length);
    // Without the characters outside the Basic Multilingual Plane (emoji among them).
    static std::string RemoveEmojiFromString(const std::string& oriStr);
    static std::string GetPlayerName(const std::string& name, int length = 12);
    // `chineseChar` for each character from U+4E00 to U+9FA5, 1 for any other.
    static int LengthOfText(const std::string& text, int chineseChar = 2);
    // Non-empty, and only those Chinese characters, ASCII letters and digits.
    static bool NameMatch(const std::string& input);
    // False when the name holds a word of the list "words" of SENSITIVE_WORDS_PATH (case
    // aside). With `hasSpace` false a one-space entry is ignored, so spaces are allowed.
    static bool CheckName(const std::string& name, bool hasSpace = true);
    static std::string QuoteColor(const std::string& str, const std::string& color) {
        return fmt::format("<color={0}>{1}</color>", color, str);
    }
    template <class Number>
        requires std::is_arithmetic_v<Number>
    static std::string QuoteColor(Number value, const std::string& color) {
        return fmt::format("<color={0}>{1}</color>", color, value);
    }
    // Eight hex digits "RRGGBBAA"; white (warned) for anything else.
    static Color HexRGBA2Color(const std::string& hex);
    // Each UTF-16 unit as "/u" and four upper-case hex digits.
    static std::string StringToUnicode(const std::string& s);
    // Back from groups of six characters ("/u" or a backslash and "u", then four hex
    // digits); leftovers are ignored,
    // and "" (warned) when a group is not hex.
    static std::string UnicodeToString(const std::string& srcText);
    // 32 random lower-case hex digits.
    static std::string GenerateUUID();

    // --- Screen, platform and textures (ViewUtilsScreen.cpp) ------------------------------
    // Screen width / height below 1.55.
    static bool IsIpad();
    // Screen width / height from 1.55 to 1.62.
    static bool IsAround16To10();
    static bool IsMobilePlatform();
    // The reference resolution of the scaler on the node tagged "_TagCanvas"; (0, 0)
    // without one.
    static Vector2 GetUICanvasReferenceRect();
    // The on-screen size of a rectangle node as the camera tagged "_TagUICamera" shows it;
    // (0, 0) (warned) without that camera.
    static Vector2 GetUISizeInWorld(const Node* rect);
    // A `width` x `height` copy of the source, each pixel sampled bilinearly; null
    // (warned) for a source without pixels or a size below one pixel.
    static std::shared_ptr<Texture> ScaleTexture(const Texture& source, int width, int height);

    // --- Logging (ViewUtilsScreen.cpp) ----------------------------------------------------
    // Option 3 an error, 2 a warning, 1 an info line, anything else nothing.
    static void TestLog(const std::string& message, int option = 1);
    template <class... Args>
    static void TestLogFormat(int /*option*/, const std::string& /*format*/, const Args&... /*args*/) {}
    static void TestLogAssert(bool /*condition*/, const std::string& /*message*/) {}
    // With `inited`, sets the mark to now; otherwise LogDeltime("").
    static void LogDeltime(bool inited = false);
    // Logs `msg` with the time since the mark, in ticks and then in seconds, and sets the
    // mark to now.
    static void LogDeltime(const std::string& msg);
    static void LogDeltime(const char* msg) { LogDeltime(std::string(msg)); }
};
