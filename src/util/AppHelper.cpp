/*
 * Stateless helpers for node lookup and placement, input queries, random integers, device facts,
 * version checks, file digests and text escaping. Many just pass on what the engine reports. Both
 * VersionMatching overloads end in either CompareVersions, which compares dot-separated parts as
 * numbers, or a plain text comparison. String2Unicode pulls code points from DecodeUtf8 one at a
 * time and writes them as UTF-16 escapes.
 */
#include "util/AppHelper.h"

#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/sdk/SystemInfo.h"
#include "platform/widgets/EventSystem.h"

#include <fmt/format.h>
#include <md5.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <limits>
#include <optional>
#include <vector>

namespace {

// Keeps empty parts: "1..2" gives "1", "" and "2", and empty text gives one empty part. The parts
// are views into `text`, so they must not outlive it.
std::vector<std::string_view> SplitAtDots(std::string_view text) {
    std::vector<std::string_view> parts;
    for (size_t start = 0;;) {
        const size_t dot = text.find('.', start);
        parts.push_back(text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos) return parts;
        start = dot + 1;
    }
}

// A version part as an integer; white space around it is allowed, anything else is not.
std::optional<long long> ParseVersionPart(std::string_view part) {
    const auto notSpace = [](char c) { return c != ' ' && c != '\t'; };
    const auto first = std::find_if(part.begin(), part.end(), notSpace);
    const auto last = std::find_if(part.rbegin(), part.rend(), notSpace).base();
    // For a blank part the forward search ends at the end and the backward one at the beginning.
    // This test must come before `first` is dereferenced.
    if (first >= last) return std::nullopt;
    const char* begin = &*first;
    const char* end = begin + (last - first);
    // from_chars accepts a minus sign but no plus sign, so a plus is skipped by hand.
    if (*begin == '+') ++begin;
    long long value = 0;
    const auto [stop, problem] = std::from_chars(begin, end, value);
    // Requiring the parse to reach the end refuses a part such as "3b"; a number too large for
    // long long is reported through `problem`.
    if (problem != std::errc() || stop != end) return std::nullopt;
    return value;
}

// Walks the installed version's parts; true when the first differing part of the installed
// version is larger (`wantLarger`) or smaller. A tie is true only for `orEqual` and the
// same text.
bool CompareVersions(std::string_view installed, std::string_view wanted, bool wantLarger, bool orEqual) {
    const std::vector<std::string_view> installedParts = SplitAtDots(installed);
    const std::vector<std::string_view> wantedParts = SplitAtDots(wanted);
    for (size_t index = 0; index < installedParts.size(); ++index) {
        // A wanted version with fewer parts has nothing to compare this part with.
        if (index >= wantedParts.size()) return false;
        const std::optional<long long> mine = ParseVersionPart(installedParts[index]);
        const std::optional<long long> theirs = ParseVersionPart(wantedParts[index]);
        if (!mine || !theirs) return false;
        // The first difference decides, as numbers: for 1.10 against 1.9 the second parts give 10
        // > 9, where comparing text would put 1.10 first.
        if (*mine != *theirs) return wantLarger ? *mine > *theirs : *mine < *theirs;
    }
    return orEqual && installed == wanted;
}

// Decodes one UTF-8 sequence at `text[index]`, advancing `index`; a malformed sequence
// reads as U+FFFD and consumes one byte.
char32_t DecodeUtf8(std::string_view text, size_t& index) {
    constexpr char32_t REPLACEMENT = 0xFFFD;
    const auto byte = [&](size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned char lead = byte(index);
    int length = 0;
    char32_t codePoint = 0;
    char32_t smallest = 0;
    if (lead < 0x80) {
        ++index;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, codePoint = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, codePoint = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, codePoint = lead & 0x07, smallest = 0x10000;
    } else {
        ++index;
        return REPLACEMENT;
    }
    // The whole sequence must fit in the text before the loop below reads its remaining bytes.
    if (index + static_cast<size_t>(length) > text.size()) {
        ++index;
        return REPLACEMENT;
    }
    for (int offset = 1; offset < length; ++offset) {
        const unsigned char next = byte(index + static_cast<size_t>(offset));
        if ((next & 0xC0) != 0x80) {
            // Steps over the lead byte only, so the byte that broke the sequence is decoded
            // afresh: E4 41 42 reads as U+FFFD, "A", "B".
            ++index;
            return REPLACEMENT;
        }
        // Each continuation byte adds six bits: for E4 BD A0 the value goes from 0x4 to 0x13D to
        // 0x4F60.
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    // Refuses values written with more bytes than they need, such as C0 80, whose value 0 is below
    // the two-byte minimum 0x80. Values past the Unicode limit and lone surrogates are refused
    // too.
    if (codePoint < smallest || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        ++index;
        return REPLACEMENT;
    }
    index += static_cast<size_t>(length);
    return codePoint;
}

}  // namespace

Node* AppHelper::FindTheChild(const Node* goParent, std::string_view childName) {
    if (!goParent) return nullptr;
    // Find is asked on this node before any child is searched, so its match wins over one that
    // only the recursion would reach.
    if (Node* direct = goParent->Find(childName)) return direct;
    for (Node* child : goParent->Children()) {
        if (Node* found = FindTheChild(child, childName)) return found;
    }
    return nullptr;
}

void AppHelper::AddChildToParent(Node* parentTrs, Node* childTrs) {
    if (!parentTrs || !childTrs) return;
    childTrs->SetParent(parentTrs);
    if (childTrs->parent() != parentTrs) return;  // refused, for one: the parent lies below the child
    RectTransform* placement = childTrs->transform();
    // These values are relative to the parent, so they are reset only once the new parent is in
    // place.
    placement->SetLocalPosition({0.0f, 0.0f, 0.0f});
    placement->SetLocalScale({1.0f, 1.0f, 1.0f});
    placement->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
}

bool AppHelper::IsTouchIn(const Node* responseArea) {
    EventSystem* events = EventSystem::Current();
    const Node* selected = events ? events->currentSelectedGameObject() : nullptr;
    if (!selected || !responseArea) return false;
    // Judged by the event system's selected control, not by a touch position: it must be the area
    // itself or lie below it.
    return selected == responseArea || selected->IsChildOf(responseArea);
}

bool AppHelper::IsPointerOverUIObject() {
    EventSystem* events = EventSystem::Current();
    return events && events->IsPointerOverGameObject();
}

int AppHelper::GetRandom(int num1, int num2) {
    const int low = std::min(num1, num2);
    const int high = std::max(num1, num2);
    // The exclusive bound high + 1 would overflow at the top of the range; shift the draw
    // down by one instead.
    if (high == std::numeric_limits<int>::max() && low > std::numeric_limits<int>::min()) {
        // With low 10, the draw covers 9 to max - 1, and adding 1 makes it 10 to max.
        return Random::Range(low - 1, high) + 1;
    }
    // Over the full int range neither bound can be shifted, so the largest int is not drawn.
    if (high == std::numeric_limits<int>::max()) return Random::Range(low, high);
    // Both arguments are inclusive and may come in either order: GetRandom(5, 2) calls Range(2, 6)
    // and yields 2 to 5.
    return Random::Range(low, high + 1);
}

// Resources are freed as soon as nothing holds them and the engine has no collector, so
// there is nothing for the platform to release here.
void AppHelper::ClearMemory() {}

std::string AppHelper::GetNetWorkTypeName() {
    switch (Application::internetReachability()) {
    case NetworkReachability::ReachableViaCarrierDataNetwork:
        return "运营商网路";
    case NetworkReachability::ReachableViaLocalAreaNetwork:
        return "wifi";
    case NetworkReachability::NotReachable:
        break;
    }
    // Reached when there is no connection and for any value without a case above.
    return "获取网路信息错误";
}

std::string AppHelper::GetDeviceName() { return SystemInfo::deviceName(); }
std::string AppHelper::GetDeviceSystem() { return SystemInfo::operatingSystem(); }
bool AppHelper::IsAndroid() { return Application::platform() == "Android"; }
bool AppHelper::IsIOS() { return Application::platform() == "iOS"; }
bool AppHelper::IsEditor() { return Application::isEditor(); }

std::string AppHelper::GetPlatformName() {
    if (IsAndroid()) return "Android";
    if (IsIOS()) return "iOS";
    // Tested after the two platforms, so an editor whose platform reads "Android" or "iOS" is
    // named after that platform.
    if (IsEditor()) return "editor";
    return "default";
}

float AppHelper::BatteryLevel() { return IsEditor() ? 1.0f : SystemInfo::batteryLevel(); }

bool AppHelper::VersionMatching(std::string_view theOperator, std::string_view theVersion) {
    const std::string installed = Application::version();
    if (theOperator == ">" || theOperator == ">=") {
        return CompareVersions(installed, theVersion, true, theOperator == ">=");
    }
    if (theOperator == "<" || theOperator == "<=") {
        return CompareVersions(installed, theVersion, false, theOperator == "<=");
    }
    // Any other operator, the empty one included, asks for identical text, so "1.0" does not match
    // "1.0.0".
    return installed == theVersion;
}

bool AppHelper::VersionMatching(std::string_view version) {
    // Splitting after the last operator character keeps two-character operators whole: ">=1.2" is
    // found at index 1 and gives ">=" and "1.2".
    const size_t lastOperator = version.find_last_of("><=");
    if (lastOperator == std::string_view::npos) return VersionMatching("", version);
    return VersionMatching(version.substr(0, lastOperator + 1), version.substr(lastOperator + 1));
}

std::string AppHelper::GetScreenshotPath() { return Application::persistentDataPath() + "/ScreenShot.png"; }

std::string AppHelper::GetPlatformPersistentDataPath() {
    return fmt::format("{0}/{1}", Application::persistentDataPath(), "Android");
}

std::string AppHelper::GetMD5HashFromFile(const std::string& fileName) {
    // Logs the cause and returns an empty string, which a caller can tell from success because a
    // digest has 32 characters.
    const auto fail = [](std::string_view cause) {
        Log::Error(fmt::format("GetMD5HashFromFile() fail,error:{}", cause));
        return std::string();
    };
    std::ifstream file(fileName, std::ios::binary);
    if (!file) return fail(fmt::format("cannot open '{}': {}", fileName, std::strerror(errno)));

    // libmd's MD5: the same small digest on the desktop and in the browser build.
    MD5_CTX context;
    MD5Init(&context);
    std::vector<char> buffer(64 * 1024);
    while (file) {
        file.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        // The final read may come up short and put the stream in a failed state, yet the bytes it
        // delivered still count and must be hashed. An empty file adds nothing and yields the
        // digest of empty input.
        const std::streamsize count = file.gcount();
        if (count > 0) MD5Update(&context, reinterpret_cast<const std::uint8_t*>(buffer.data()), static_cast<size_t>(count));
    }
    // The loop ends alike at the end of the file and on a read error; bad() singles out the error,
    // so no digest of partial content is returned.
    if (file.bad()) return fail(fmt::format("cannot read '{}': {}", fileName, std::strerror(errno)));

    std::uint8_t digest[MD5_DIGEST_LENGTH];
    MD5Final(digest, &context);
    std::string hex;
    // Two digits per byte keep leading zeros: 0x0A becomes "0a".
    for (const std::uint8_t byte : digest) hex += fmt::format("{:02x}", byte);
    return hex;
}

void AppHelper::LogToTxt(std::string_view, std::string_view) {}

std::string AppHelper::String2Unicode(std::string_view source) {
    std::string escaped;
    const auto appendUnit = [&](unsigned unit) { escaped += fmt::format("\\u{:02x}{:02x}", unit >> 8, unit & 0xFF); };
    for (size_t index = 0; index < source.size();) {
        // Moves `index` forward by at least one byte, which is why the loop header has no
        // increment.
        const char32_t codePoint = DecodeUtf8(source, index);
        if (codePoint < 0x10000) {
            appendUnit(static_cast<unsigned>(codePoint));
        } else {
            // Code points above 0xFFFF need a surrogate pair: U+1F600 leaves 0xF600, whose upper
            // bits 0x3D give D83D and lower ten bits 0x200 give DE00.
            const unsigned offset = static_cast<unsigned>(codePoint) - 0x10000;
            appendUnit(0xD800 + (offset >> 10));
            appendUnit(0xDC00 + (offset & 0x3FF));
        }
    }
    return escaped;
}
