/*
 * Turns the JSON text of the settings document into an AppSettings value. Load fetches the text
 * from the store and passes it to Parse, which starts from the defaults in the struct and lets a
 * SettingsReader overwrite one field at a time. Each reader method looks its value up through
 * Find, checks its kind and range, and logs a warning instead of failing. Load then adds the font
 * name resolver, which Parse leaves alone, so a caller of Parse alone gets settings without the
 * one installed here.
 */
#include "app/AppSettings.h"

#include "config/iResourceManager.h"
#include "platform/engine/Log.h"
#include "platform/json/JsonDocument.h"
#include "platform/resources/ResourceStore.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;

// Reads one value of the settings, keeping the default (with a warning) when it is absent
// or not of the kind wanted.
class SettingsReader {
public:
    // Only a reference to the document is kept, so the JSON value must outlive the reader.
    SettingsReader(const Json& root, std::string where) : root_(root), where_(std::move(where)) {}

    void Text(const char* section, const char* key, std::string& value) const {
        if (const Json* found = Find(section, key)) {
            if (found->is_string()) {
                value = found->get<std::string>();
            } else {
                Complain(section, key, "text", value);
            }
        }
    }
    void Positive(const char* section, const char* key, int& value, int most = 100000) const {
        if (const Json* found = Find(section, key)) {
            // The range is checked as long long before the value is narrowed to int, so 5000000000
            // is refused rather than wrapped. With most at 1000, 1000 is taken, while 0, 1001,
            // 60.0 and "60" leave the value as it was.
            if (found->is_number_integer() && found->get<long long>() > 0 && found->get<long long>() <= most) {
                value = found->get<int>();
            } else {
                Complain(section, key, fmt::format("whole number from 1 to {}", most).c_str(), std::to_string(value));
            }
        }
    }

    // A list of fallback fonts: objects with a "file", a "face" (0 when left out), a
    // "bold" face ({"file", "face"}) and "firstFor" (a list of hints). An entry of another
    // shape is left out, with a warning.
    void Fallbacks(const char* section, const char* key, std::vector<FallbackFont>& value) const {
        const Json* found = Find(section, key);
        if (!found) return;
        // From here the document's list replaces the earlier one instead of adding to it. A
        // missing key returns above and keeps the default, but a value that is not a list ends
        // with no fallbacks.
        value.clear();
        if (!found->is_array()) {
            Complain(section, key, "list", "no fallback fonts");
            return;
        }
        for (size_t i = 0; i < found->size(); ++i) {
            const Json& entry = (*found)[i];
            FallbackFont fallback;
            const Json* bold = entry.is_object() && entry.contains("bold") ? &entry["bold"] : nullptr;
            const Json* hints = entry.is_object() && entry.contains("firstFor") ? &entry["firstFor"] : nullptr;
            // A bold face is optional, but one that is present and malformed rejects the whole
            // entry, not just its bold part.
            bool good = ReadFace(entry, fallback.regular) && (!bold || ReadFace(*bold, fallback.bold));
            if (hints && hints->is_array()) {
                for (const Json& hint : *hints) {
                    if (hint.is_string()) fallback.firstFor.push_back(hint.get<std::string>());
                    // One hint that is not a string is enough to drop the entry, even though the
                    // other hints were collected.
                    good = good && hint.is_string();
                }
            } else if (hints) {
                good = false;
            }
            if (good) {
                value.push_back(std::move(fallback));
            } else {
                Log::Warning(fmt::format("{}: \"{}[{}]\" must be a font face {{\"file\", \"face\", \"bold\", \"firstFor\"}}; "
                                         "it is left out",
                                         where_, Name(section, key), i));
            }
        }
    }

private:
    static bool ReadFace(const Json& entry, FontFace& face) {
        // The file may already be written to the face when a bad index makes this return false, so
        // callers must discard the face on failure.
        if (!entry.is_object() || !entry.contains("file") || !entry["file"].is_string()) return false;
        face.file = entry["file"].get<std::string>();
        if (!entry.contains("face")) return true;
        const Json& index = entry["face"];
        if (!index.is_number_integer() || index.get<long long>() < 0 || index.get<long long>() > 0xFFFF) return false;
        face.index = index.get<int>();
        return true;
    }
    const Json* Find(const char* section, const char* key) const {
        const Json* scope = &root_;
        if (section) {
            // A null section means the key sits at the top level, as "version" does. A section
            // that is not an object is reported as a missing key, for example "window.title".
            auto part = root_.find(section);
            if (part == root_.end() || !part->is_object()) return Missing(section, key);
            scope = &*part;
        }
        auto found = scope->find(key);
        return found == scope->end() ? Missing(section, key) : &*found;
    }
    const Json* Missing(const char* section, const char* key) const {
        Log::Warning(fmt::format("{}: \"{}\" is missing; using the default", where_, Name(section, key)));
        return nullptr;
    }
    void Complain(const char* section, const char* key, const char* kind, const std::string& fallback) const {
        Log::Warning(fmt::format("{}: \"{}\" must be a {}; using {}", where_, Name(section, key), kind, fallback));
    }
    static std::string Name(const char* section, const char* key) {
        return section ? fmt::format("{}.{}", section, key) : std::string(key);
    }

    const Json& root_;
    std::string where_;
};

}  // namespace

AppSettings AppSettings::Load(ResourceStore& store) {
    std::shared_ptr<TextAsset> document = store.LoadText(RESOURCE);
    if (!document) Log::Warning(fmt::format("No settings document \"{}\" in the resources; using the defaults", RESOURCE));
    AppSettings settings = document ? Parse(document->text, RESOURCE) : AppSettings{};
    // Set after parsing so that it is present even when the defaults are used. A font that cannot
    // be loaded resolves to an empty path.
    settings.fonts.resolve = [](const std::string& name) {
        std::shared_ptr<Font> font = iResourceManager::LoadFont(name);
        return font ? font->path : std::string();
    };
    return settings;
}

AppSettings AppSettings::Parse(const std::string& text, const std::string& where) {
    AppSettings settings;
    const Json root = ParseJsonDocument<Json>(text).value;
    if (!root.is_object()) {
        Log::Warning(fmt::format("{}: not a JSON object; using the defaults", where));
        return settings;
    }
    // The root stays a local of this function, which keeps the reader's reference valid for all
    // the reads below.
    const SettingsReader read(root, where);
    read.Text(nullptr, "version", settings.version);
    read.Text("window", "title", settings.window.title);
    read.Positive("window", "width", settings.window.width);
    read.Positive("window", "height", settings.window.height);
    // As --fps has it: a frame time of a millisecond is the finest the game steps.
    read.Positive("headless", "fps", settings.headlessFps, 1000);
    read.Positive("headless", "width", settings.headlessWidth);
    read.Positive("headless", "height", settings.headlessHeight);
    read.Text("fonts", "default", settings.fonts.defaultFont);
    read.Text("fonts", "emoji", settings.fonts.emojiFont);
    read.Positive("fonts", "emojiSize", settings.fonts.emojiFontSize);
    read.Fallbacks("fonts", "fallbacks", settings.fonts.fallbacks);
    return settings;
}
