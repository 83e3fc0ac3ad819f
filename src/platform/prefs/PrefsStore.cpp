#include "platform/prefs/PrefsStore.h"

#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/prefs/AtomicFileStorage.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstdint>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The file's own JSON flavour: floats are held as float, so a stored 0.1f is written as
// 0.1 and not as the double nearest to it.
using PrefsJson = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;

std::string ErrnoText() { return std::error_code(errno, std::generic_category()).message(); }

std::string Encode(const std::map<std::string, PrefsValue, std::less<>>& values) {
    PrefsJson document = PrefsJson::object();
    for (const auto& entry : values) {
        std::visit([&document, &entry](const auto& held) { document[entry.first] = held; }, entry.second);
    }
    // Text that is not valid UTF-8 is written with replacement characters rather than
    // refusing to save everything else.
    return document.dump(2, ' ', false, PrefsJson::error_handler_t::replace) + "\n";
}

std::optional<PrefsValue> DecodeValue(const PrefsJson& node) {
    if (node.is_number_integer()) {
        // Unsigned and signed 64-bit numbers both land here; only ints were ever written.
        if (node.is_number_unsigned()) {
            auto number = node.get<std::uint64_t>();
            if (number > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
            return static_cast<int>(number);
        }
        auto number = node.get<std::int64_t>();
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) return std::nullopt;
        return static_cast<int>(number);
    }
    if (node.is_number_float()) return node.get<float>();
    if (node.is_string()) return node.get<std::string>();
    return std::nullopt;
}

std::optional<std::string> ReadWholeFile(const fs::path& filePath, std::string& content) {
    std::ifstream stream(filePath, std::ios::binary);
    if (!stream) return fmt::format("cannot open it: {}", ErrnoText());
    std::ostringstream buffer;
    buffer << stream.rdbuf();
    if (stream.bad()) return "cannot read it";
    content = buffer.str();
    return std::nullopt;
}

} // namespace

PrefsStore::PrefsStore(fs::path filePath, std::unique_ptr<PrefsStorage> storage)
    : filePath_(std::move(filePath)), storage_(std::move(storage)) {
    if (auto error = AtomicFileStorage::CreateFolderOf(filePath_)) {
        ReportWriteFailure(*error);
        return;
    }
    Load();
}

fs::path PrefsStore::DefaultFilePath() { return fs::path(Application::persistentDataPath()) / FILE_NAME; }

int PrefsStore::GetInt(std::string_view key, int defaultValue) const {
    auto found = values_.find(key);
    if (found == values_.end()) return defaultValue;
    const int* held = std::get_if<int>(&found->second);
    return held ? *held : defaultValue;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
    auto found = values_.find(key);
    if (found == values_.end()) return defaultValue;
    const float* held = std::get_if<float>(&found->second);
    return held ? *held : defaultValue;
}

std::string PrefsStore::GetString(std::string_view key, std::string defaultValue) const {
    auto found = values_.find(key);
    if (found == values_.end()) return defaultValue;
    const std::string* held = std::get_if<std::string>(&found->second);
    return held ? *held : defaultValue;
}

void PrefsStore::SetInt(std::string_view key, int value) { Set(key, value); }
void PrefsStore::SetFloat(std::string_view key, float value) { Set(key, value); }
void PrefsStore::SetString(std::string_view key, std::string value) { Set(key, std::move(value)); }

void PrefsStore::Set(std::string_view key, PrefsValue value) {
    auto found = values_.find(key);
    if (found == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else if (found->second != value) {
        found->second = std::move(value);
    } else {
        return;
    }
    dirty_ = true;
}

bool PrefsStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PrefsStore::DeleteKey(std::string_view key) {
    auto found = values_.find(key);
    if (found == values_.end()) return;
    values_.erase(found);
    dirty_ = true;
}

void PrefsStore::DeleteAll() {
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
}

bool PrefsStore::Flush() {
    if (!dirty_) return true;
    if (filePath_.empty()) {
        dirty_ = false;
        return true;
    }
    if (auto error = storage_->Write(filePath_, Encode(values_))) {
        ReportWriteFailure(*error);
        return false;
    }
    if (writeFailing_) {
        Log::Info(fmt::format("PlayerPrefs: preferences are saved to {} again", filePath_.string()));
        writeFailing_ = false;
    }
    dirty_ = false;
    return true;
}

void PrefsStore::Load() {
    std::error_code error;
    if (!fs::exists(filePath_, error)) return; // first start: nothing stored yet
    std::string content;
    if (auto readError = ReadWholeFile(filePath_, content)) {
        MoveAside(*readError);
        return;
    }
    PrefsJson document = PrefsJson::parse(content, nullptr, false);
    if (document.is_discarded()) {
        MoveAside("it is not valid JSON");
        return;
    }
    if (!document.is_object()) {
        MoveAside("it does not hold a JSON object");
        return;
    }
    for (const auto& [key, node] : document.items()) {
        if (auto value = DecodeValue(node)) {
            values_.emplace(key, std::move(*value));
        } else {
            Log::Warning(fmt::format("PlayerPrefs: skipped \"{}\" in {}: not an int, a float or a text",
                                     key, filePath_.string()));
        }
    }
}

void PrefsStore::MoveAside(std::string_view reason) {
    std::error_code error;
    fs::path aside;
    int n = 0;
    do {
        aside = filePath_;
        aside += fmt::format(".corrupt-{}", ++n);
    } while (fs::exists(aside, error));
    fs::rename(filePath_, aside, error);
    if (error) {
        Log::Error(fmt::format("PlayerPrefs: {} is unusable ({}) and could not be moved aside: {}; "
                               "starting with empty preferences",
                               filePath_.string(), reason, error.message()));
        return;
    }
    Log::Warning(fmt::format("PlayerPrefs: {} is unusable ({}); moved it to {} and started with empty preferences",
                             filePath_.string(), reason, aside.string()));
}

void PrefsStore::ReportWriteFailure(const std::string& reason) {
    if (writeFailing_) return;
    writeFailing_ = true;
    Log::Error(fmt::format("PlayerPrefs: {}. Preferences are kept in memory only; changes made from now on "
                           "will be lost when the game closes unless a later save succeeds.",
                           reason));
}
