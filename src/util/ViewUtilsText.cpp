// ViewUtils: text checks and conversions, colours from text.
#include "config/iResourceManager.h"
#include "platform/engine/Log.h"
#include "platform/json/JsonDocument.h"
#include "util/Utf16.h"
#include "util/ViewUtils.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

// Takes one UTF-16 unit; the halves of a surrogate pair lie outside the range, so emoji never
// count as Chinese here.
bool IsCommonChinese(char16_t unit) { return unit >= 0x4E00 && unit <= 0x9FA5; }

bool IsAsciiLetterOrDigit(char16_t unit) {
    return (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z') || (unit >= u'0' && unit <= u'9');
}

std::string AsciiLower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The list "words" of the word list resource; empty when there is none or it is unreadable.
std::vector<std::string> SensitiveWords() {
    // The list is requested again on each call, so checking many names repeats the loading call
    // and the parsing.
    std::shared_ptr<TextAsset> asset = iResourceManager::LoadTextAsset(ViewUtils::SENSITIVE_WORDS_PATH);
    if (!asset || asset->text.empty()) return {};
    const nlohmann::json document = ParseJsonDocument<nlohmann::json>(asset->text).value;
    if (document.is_discarded() || !document.is_object()) {
        Log::Warning(std::string("ViewUtils.CheckName: the word list ") + ViewUtils::SENSITIVE_WORDS_PATH +
                     " is not a JSON object");
        return {};
    }
    std::vector<std::string> words;
    const auto list = document.find("words");
    if (list == document.end() || !list->is_array()) return words;
    for (const auto& entry : *list) {
        // Entries that are not strings are skipped, as get<std::string> would throw on them.
        if (entry.is_string()) words.push_back(entry.get<std::string>());
    }
    return words;
}

bool ParseHexByte(std::string_view digits, int& out) {
    // The whole text must be hex digits, so "4G" fails although its first digit reads. A minus
    // sign is accepted by from_chars, which is why negative results are refused as well.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), out, 16);
    return error == std::errc() && end == digits.data() + digits.size() && out >= 0;
}

}  // namespace

std::string ViewUtils::FixLengthString(const std::string& str, int fixed_length) {
    if (str.empty()) return str;
    const std::u16string units = Utf16::FromUtf8(str);
    double width = 0.0;
    size_t cut = 0;
    double cutWidth = 0.0;
    for (size_t i = 0; i < units.size(); ++i) {
        width += units[i] <= 256 ? 1.5 : 2.0;
        if (width + 2.0 <= fixed_length) {
            cut = i;
            cutWidth = width;
        }
    }
    // Known only after the whole text is measured; text that fits is returned untouched, whatever
    // cut was noted.
    if (width <= fixed_length) return str;
    std::string result = Utf16::ToUtf8(std::u16string_view(units).substr(0, cut + 1)) + "..";
    // Seven Chinese characters at a limit of 12 are cut to five, 10 wide; with two dots that is
    // exactly 12, so no third dot is added.
    if (cutWidth + 2.0 < fixed_length) result += ".";
    return result;
}

std::string ViewUtils::RemoveEmojiFromString(const std::string& oriStr) {
    if (oriStr.empty()) return oriStr;
    std::u16string units = Utf16::FromUtf8(oriStr);
    // A character outside the Basic Multilingual Plane is a pair of surrogates, and dropping every
    // surrogate removes both halves.
    std::erase_if(units, Utf16::IsSurrogate);
    return Utf16::ToUtf8(units);
}

std::string ViewUtils::GetPlayerName(const std::string& name, int length) {
    // The cut comes first, so emoji use up width, two units of 2.0 each, although they are then
    // removed; the result can be shorter than `length` allows.
    return RemoveEmojiFromString(FixLengthString(name, length));
}

int ViewUtils::LengthOfText(const std::string& text, int chineseChar) {
    int length = 0;
    // With the default weight "ab中" counts 1 + 1 + 2 = 4.
    for (char16_t unit : Utf16::FromUtf8(text)) length += IsCommonChinese(unit) ? chineseChar : 1;
    return length;
}

bool ViewUtils::NameMatch(const std::string& input) {
    const std::u16string units = Utf16::FromUtf8(input);
    // The test for emptiness is needed because std::all_of is true for an empty range.
    return !units.empty() && std::all_of(units.begin(), units.end(), [](char16_t unit) {
        return IsCommonChinese(unit) || IsAsciiLetterOrDigit(unit);
    });
}

// Words are matched anywhere in the name, so the entry "cat" also refuses "Concatenate". When the
// list cannot be loaded it is empty and every name passes.
bool ViewUtils::CheckName(const std::string& name, bool hasSpace) {
    const std::string lowered = AsciiLower(name);
    for (const std::string& word : SensitiveWords()) {
        // With `hasSpace` true a one-space entry stays in force and refuses any name containing a
        // space.
        if (!hasSpace && word == " ") continue;
        if (lowered.find(AsciiLower(word)) != std::string::npos) return false;
    }
    return true;
}

Color ViewUtils::HexRGBA2Color(const std::string& hex) {
    int channels[4] = {};
    bool readable = hex.size() >= 8;
    // The length test runs first and keeps substr within the text; the loop stops at the first
    // pair that is not hex. "FF800040" gives 255, 128, 0 and 64, while a leading "#" makes the
    // first pair unreadable.
    for (int i = 0; readable && i < 4; ++i) readable = ParseHexByte(std::string_view(hex).substr(i * 2, 2), channels[i]);
    if (!readable) {
        Log::Warning("ViewUtils.HexRGBA2Color: not a colour RRGGBBAA: " + hex);
        return Color::white();
    }
    return {channels[0] / 255.0f, channels[1] / 255.0f, channels[2] / 255.0f, channels[3] / 255.0f};
}

std::string ViewUtils::StringToUnicode(const std::string& s) {
    std::string out;
    // "中" is U+4E2D, high byte 4E and low byte 2D, and becomes "/u4E2D"; an emoji gives two
    // groups, one for each surrogate.
    for (char16_t unit : Utf16::FromUtf8(s)) out += fmt::format("/u{0:02X}{1:02X}", unit >> 8, unit & 0xFF);
    return out;
}

std::string ViewUtils::UnicodeToString(const std::string& srcText) {
    const std::u16string text = Utf16::FromUtf8(srcText);
    if (text.size() < 6) return "";
    std::u16string units;
    for (size_t group = 0; group + 6 <= text.size(); group += 6) {
        // The two prefix characters are skipped without being compared, which is how both
        // spellings of the prefix are accepted.
        const std::string digits = Utf16::ToUtf8(std::u16string_view(text).substr(group + 2, 4));
        int high = 0;
        int low = 0;
        // Characters beyond ASCII take several bytes in UTF-8, so a length other than 4 shows them
        // before the text is split into byte pairs.
        if (digits.size() != 4 || !ParseHexByte(std::string_view(digits).substr(0, 2), high) ||
            !ParseHexByte(std::string_view(digits).substr(2, 2), low)) {
            Log::Warning("ViewUtils.UnicodeToString: not a unicode escape group in " + srcText);
            return "";
        }
        units.push_back(static_cast<char16_t>(high << 8 | low));
    }
    // Converted only once all units are gathered, so the two halves of a surrogate pair from
    // neighbouring groups join into one character.
    return Utf16::ToUtf8(units);
}

std::string ViewUtils::GenerateUUID() {
    std::random_device entropy;
    std::string uuid;
    // Padding to eight digits keeps the length at 32 even for small random values, which the fixed
    // positions written below rely on.
    for (int i = 0; i < 4; ++i) uuid += fmt::format("{:08x}", static_cast<std::uint32_t>(entropy()));
    // The version (4, random) and variant (RFC 4122) digits of a random UUID.
    uuid[12] = '4';
    // Two random bits choose one of the four digits allowed at this place.
    uuid[16] = "89ab"[entropy() & 0x3];
    return uuid;
}
