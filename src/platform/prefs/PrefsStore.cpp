#include "platform/prefs/PrefsStore.h"

#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/json/JsonParser.h"
#include "platform/prefs/AtomicFileStorage.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <limits>
#include <optional>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The file's own JSON flavour: floats are held as float, so a stored 0.1f is written as
// 0.1 and not as the double nearest to it.
using PrefsJson = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;

// Must be called straight after the failing operation, since later library calls may overwrite
// errno.
std::string ErrnoText() { return std::error_code(errno, std::generic_category()).message(); }

std::string JsonText(const PrefsJson& value) {
    // Text that is not valid UTF-8 is written with replacement characters rather than
    // refusing to save everything else.
    return value.dump(-1, ' ', false, PrefsJson::error_handler_t::replace);
}

// The file as the library would indent it, with the kept members' text put back as it was
// read, all members in key order.
std::string Encode(const std::map<std::string, PrefsValue, std::less<>>& values,
                   const std::map<std::string, std::string, std::less<>>& kept) {
    // The keys are views into the strings of the two maps passed in, so neither map may change
    // while this one is in use. Filling it from both gives one sorted sequence.
    std::map<std::string_view, std::string> members;
    for (const auto& [key, text] : kept) members[key] = text;
    for (const auto& [key, value] : values) {
        // Each alternative of the variant becomes the matching JSON kind, so the kind needs no
        // separate mark in the file.
        members[key] = std::visit([](const auto& held) { return JsonText(PrefsJson(held)); }, value);
    }
    if (members.empty()) return "{}\n";
    std::string file = "{";
    for (const auto& [key, text] : members) {
        // A size of 1 means only the brace is there, so the first member gets no comma. An int 1
        // under the key a gives the line "a": 1 indented by two spaces. The key goes through
        // JsonText to have its quotes and control characters escaped; the value text is already
        // JSON.
        file += (file.size() == 1 ? "\n  " : ",\n  ") + JsonText(PrefsJson(std::string(key))) + ": " + text;
    }
    return file + "\n}\n";
}

// Where the JSON string opening at `text[quote]` ends: just past its closing quote.
size_t PastString(std::string_view text, size_t quote) {
    // Starts after the opening quote, which would otherwise count as the closing one.
    for (size_t i = quote + 1; i < text.size(); ++i) {
        if (text[i] == '\\') {
            ++i;
        } else if (text[i] == '"') {
            return i + 1;
        }
    }
    // An unterminated string ends with the text, which keeps the callers' positions in range even
    // before the JSON has been checked.
    return text.size();
}

// `text` with every number too large even for a double written as 0. The library refuses
// such a number as a syntax error; the file stays valid JSON to us, and only the member
// holding it is set aside.
std::string WithFiniteNumbers(std::string_view text) {
    std::string result;
    for (size_t at = 0; at < text.size();) {
        const size_t start = at;
        if (text[at] == '"') {
            // Strings are copied whole, so digits inside a name or a text are not taken for
            // numbers.
            at = PastString(text, at);
        } else if (text[at] == '-' || (text[at] >= '0' && text[at] <= '9')) {
            // Takes the sign, fraction and exponent along with the digits, so 1e+5 is judged as
            // one number and not as 1 and 5.
            at = text.find_first_not_of("0123456789+-.eE", at);
            if (at == std::string_view::npos) at = text.size();
            // strtod needs a terminated string, hence the copy. It returns infinity for 1e999, so
            // {"a":1e999} becomes {"a":0}; 1e39 is finite as a double and passes unchanged.
            if (!std::isfinite(std::strtod(std::string(text.substr(start, at - start)).c_str(), nullptr))) {
                result += '0';
                continue;
            }
        } else {
            ++at;
        }
        result.append(text.substr(start, at - start));
    }
    return result;
}

// The members of the JSON object `text`, known to be valid JSON but for numbers beyond a
// double, as the text of each name (quotes included) and of each value, exactly as they
// stand in the file.
std::vector<std::pair<std::string_view, std::string_view>> MemberTexts(std::string_view text) {
    // The views point into `text`, so its owner must outlive the result. Duplicate names are all
    // returned, in file order.
    std::vector<std::pair<std::string_view, std::string_view>> members;
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    size_t at = text.find('{') + 1;
    while (true) {
        while (at < text.size() && (isSpace(text[at]) || text[at] == ',')) ++at;
        // Anything but a quote here is the closing brace of the object, which ends the list.
        if (at >= text.size() || text[at] != '"') break;
        const size_t nameEnd = PastString(text, at);
        const std::string_view name = text.substr(at, nameEnd - at);
        // The search starts after the name, so a colon inside the name is not mistaken for the
        // separator.
        at = text.find(':', nameEnd) + 1;
        while (at < text.size() && isSpace(text[at])) ++at;
        const size_t start = at;
        // Finds the end of the value by counting open brackets: in [1,2], "b":3 the first comma is
        // at depth 1 and is passed over, the second is at depth 0 and ends the value.
        for (int depth = 0; at < text.size(); ++at) {
            const char c = text[at];
            if (c == '"') {
                // One step back from the end of the string, because the loop's own increment moves
                // past the closing quote.
                at = PastString(text, at) - 1;
            } else if (c == '{' || c == '[') {
                ++depth;
            } else if ((c == '}' || c == ']' || c == ',') && depth == 0) {
                break;
            } else if (c == '}' || c == ']') {
                --depth;
            }
        }
        // Blanks before the comma or brace are not part of the value; without the trim they would
        // be kept and written back with it.
        size_t end = at;
        while (end > start && isSpace(text[end - 1])) --end;
        members.emplace_back(name, text.substr(start, end - start));
    }
    return members;
}

// Yields nothing for a value the store has no kind for, including the discarded node left by a
// failed parse. The integer test comes first because 5 and 5.0 must come back as different kinds.
std::optional<PrefsValue> DecodeValue(const PrefsJson& node) {
    if (node.is_number_integer()) {
        // Unsigned and signed 64-bit numbers both land here; only ints were ever written.
        if (node.is_number_unsigned()) {
            auto number = node.get<std::uint64_t>();
            // Compared before the cast, so nothing wraps: 3000000000 is above 2147483647 and is
            // refused instead of turning negative.
            if (number > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
            return static_cast<int>(number);
        }
        // The parser uses the signed type for negative numbers, so the lower bound matters here.
        auto number = node.get<std::int64_t>();
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) return std::nullopt;
        return static_cast<int>(number);
    }
    if (node.is_number_float()) return node.get<float>();
    if (node.is_string()) return node.get<std::string>();
    return std::nullopt;
}

// What reading the file found.
enum class ReadOutcome { Read, Unreadable, TooLarge, NotRegular };

struct FileRead {
    ReadOutcome outcome = ReadOutcome::Read;
    std::string error;
};

// Reads at most MAX_FILE_BYTES + 1 bytes. Opening without blocking and asking the open
// descriptor what it is keeps a FIFO from hanging the start and a device from being read
// without end, even when the path changes between the checks.
FileRead ReadBoundedFile(const fs::path& filePath, std::string& content) {
    const int fd = ::open(filePath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return {ReadOutcome::Unreadable, fmt::format("cannot open it: {}", ErrnoText())};
    struct stat status {};
    FileRead result;
    if (::fstat(fd, &status) != 0) {
        result = {ReadOutcome::Unreadable, fmt::format("cannot read it: {}", ErrnoText())};
    } else if (!S_ISREG(status.st_mode)) {
        result = {ReadOutcome::NotRegular, "it is not a regular file"};
    } else if (static_cast<std::uintmax_t>(status.st_size) > PrefsStore::MAX_FILE_BYTES) {
        result = {ReadOutcome::TooLarge, fmt::format("it is larger than {} bytes", PrefsStore::MAX_FILE_BYTES)};
    } else {
        content.resize(PrefsStore::MAX_FILE_BYTES + 1);
        std::size_t length = 0;
        while (length < content.size()) {
            const ssize_t got = ::read(fd, content.data() + length, content.size() - length);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) {
                result = {ReadOutcome::Unreadable, fmt::format("cannot read it: {}", ErrnoText())};
                break;
            }
            if (got == 0) break;
            length += static_cast<std::size_t>(got);
        }
        content.resize(length);
        // The file grew after fstat: it is still too large.
        if (result.outcome == ReadOutcome::Read && length > PrefsStore::MAX_FILE_BYTES) {
            result = {ReadOutcome::TooLarge, fmt::format("it is larger than {} bytes", PrefsStore::MAX_FILE_BYTES)};
        }
    }
    ::close(fd);
    return result;
}

// Parses `text`, dropping every container nested deeper than the JSON readers' limit
// rather than building it (copying or freeing such a tree would run out of stack); says
// whether it dropped one. The parse itself keeps no stack of its own per level.
template <class Document>
Document ParseShallow(std::string_view text, bool& tooDeep) {
    tooDeep = false;
    auto limitDepth = [&tooDeep](int depth, typename Document::parse_event_t event, Document&) {
        const bool opens = event == Document::parse_event_t::object_start || event == Document::parse_event_t::array_start;
        if (!opens || depth < JsonParser::MAX_DEPTH) return true;
        tooDeep = true;
        return false;
    };
    return Document::parse(text, limitDepth, false);
}

} // namespace

// Without a folder there is nothing to load, so the store starts empty. The failure is reported
// through the same flag Flush uses, so a failing Flush afterwards does not log it again.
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
    // The maps compare with std::less<>, so the view is looked up without building a string.
    auto found = values_.find(key);
    if (found == values_.end()) return defaultValue;
    const int* held = std::get_if<int>(&found->second);
    return held ? *held : defaultValue;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
    auto found = values_.find(key);
    if (found == values_.end()) return defaultValue;
    // No conversion between kinds: a key holding the int 3 gives the default here, not 3.0f.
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

// Storing a value equal in kind and content leaves dirty_ alone, so repeated identical sets cause
// no write. Replacing the int 1 by the float 1.0f does count as a change, since variants of
// different kinds are unequal.
void PrefsStore::Set(std::string_view key, PrefsValue value) {
    // The new value takes over a key that was set aside at load, so its old text must go, or the
    // key would be in both maps.
    if (auto kept = kept_.find(key); kept != kept_.end()) {
        kept_.erase(kept);
        dirty_ = true;
    }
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

std::vector<std::string> PrefsStore::Keys() const {
    std::map<std::string_view, bool> keys;
    for (const auto& entry : values_) keys[entry.first] = true;
    for (const auto& entry : kept_) keys[entry.first] = true;
    std::vector<std::string> ordered;
    for (const auto& entry : keys) ordered.emplace_back(entry.first);
    return ordered;
}

std::optional<std::string> PrefsStore::JsonOf(std::string_view key) const {
    if (auto kept = kept_.find(key); kept != kept_.end()) return kept->second;
    auto found = values_.find(key);
    if (found == values_.end()) return std::nullopt;
    return std::visit([](const auto& held) { return JsonText(PrefsJson(held)); }, found->second);
}

void PrefsStore::DeleteKey(std::string_view key) {
    // Both maps are searched, so a member HasKey does not report can still be deleted from the
    // file.
    auto found = values_.find(key);
    auto kept = kept_.find(key);
    if (found == values_.end() && kept == kept_.end()) return;
    if (found != values_.end()) values_.erase(found);
    if (kept != kept_.end()) kept_.erase(kept);
    dirty_ = true;
}

void PrefsStore::DeleteAll() {
    if (values_.empty() && kept_.empty()) return;
    values_.clear();
    kept_.clear();
    dirty_ = true;
}

bool PrefsStore::Flush() {
    if (!dirty_) return true;
    if (filePath_.empty()) {
        dirty_ = false;
        return true;
    }
    if (neverWrite_) return false;
    const std::string file = Encode(values_, kept_);
    // A file the next start would refuse to read must not replace one it can read.
    if (file.size() > MAX_FILE_BYTES) {
        ReportWriteFailure(fmt::format("cannot write {}: the preferences would take {} bytes, more than {}",
                                       filePath_.string(), file.size(), MAX_FILE_BYTES));
        return false;
    }
    if (auto error = storage_->Write(filePath_, file)) {
        ReportWriteFailure(*error);
        return false;
    }
    if (writeFailing_) {
        Log::Info(fmt::format("PlayerPrefs: preferences are saved to {} again", filePath_.string()));
        writeFailing_ = false;
    }
    dirty_ = false;
    if (!unsyncedSince_) unsyncedSince_ = Clock::now();
    return true;
}

bool PrefsStore::SyncPendingNow() {
    const bool written = Flush();
    if (unsyncedSince_) {
        storage_->Sync(filePath_);
        unsyncedSince_.reset();
    }
    return written;
}

void PrefsStore::SyncWhenDue(Clock::time_point now) {
    if (unsyncedSince_ && now - *unsyncedSince_ >= SYNC_INTERVAL) SyncPendingNow();
}

void PrefsStore::Load() {
    std::error_code error;
    if (!fs::exists(filePath_, error)) return; // first start: nothing stored yet
    std::string content;
    const FileRead read = ReadBoundedFile(filePath_, content);
    if (read.outcome == ReadOutcome::NotRegular) {
        neverWrite_ = true;
        ReportWriteFailure(fmt::format("{} is not a regular file, so it is left as it is and never written", filePath_.string()));
        return;
    }
    if (read.outcome != ReadOutcome::Read) {
        MoveAside(read.error);
        return;
    }
    // Read once as a whole for its shape, then member by member, so that one value the
    // store cannot hold costs only that member.
    bool tooDeep = false;
    // In doubles: a member beyond float range is set aside below, not the whole file.
    const auto document = ParseShallow<nlohmann::json>(WithFiniteNumbers(content), tooDeep);
    if (document.is_discarded()) {
        MoveAside("it is not valid JSON");
        return;
    }
    if (!document.is_object()) {
        MoveAside("it does not hold a JSON object");
        return;
    }
    for (const auto& [nameText, valueText] : MemberTexts(content)) {
        const PrefsJson name = PrefsJson::parse(nameText, nullptr, false);
        if (!name.is_string()) continue;
        std::string key = name.get<std::string>();
        const PrefsJson node = ParseShallow<PrefsJson>(valueText, tooDeep);
        std::optional<PrefsValue> value = tooDeep ? std::nullopt : DecodeValue(node);
        values_.erase(key);
        kept_.erase(key);
        if (value) {
            values_.emplace(std::move(key), std::move(*value));
            continue;
        }
        const std::string why = tooDeep               ? fmt::format("nested deeper than {} levels", JsonParser::MAX_DEPTH)
                                : node.is_discarded() ? "its number is out of range"
                                                      : "not an int, a float or a text";
        Log::Warning(fmt::format("PlayerPrefs: set aside \"{}\" in {} ({}); its text is kept in the file as it is "
                                 "until the game stores that key again",
                                 key, filePath_.string(), why));
        kept_.emplace(std::move(key), std::string(valueText));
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
        // Writing now would replace the only copy of what the file holds.
        neverWrite_ = true;
        ReportWriteFailure(fmt::format("{} is left as it is and never written", filePath_.string()));
        return;
    }
    movedAside_ = true;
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
