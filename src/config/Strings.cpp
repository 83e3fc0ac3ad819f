#include "config/Strings.h"

#include "config/iResourceManager.h"
#include "platform/engine/Log.h"
#include "platform/json/JsonParser.h"
#include "platform/render/TextFallbackHint.h"

#include <fmt/args.h>

void Strings::Use(const std::string& language) {
    TableOf(ENGLISH);
    TableOf(language);
    if (language != language_) reported_.clear();
    language_ = language;
    ++generation_;
    // Han characters are drawn from the Japanese face for Japanese and from the Chinese one
    // for every other language.
    TextFallbackHint::Use(language);
}

void Strings::Reset() {
    tables_.clear();
    reported_.clear();
    language_ = ENGLISH;
    ++generation_;
    TextFallbackHint::Use("");
}

const Strings::Table& Strings::TableOf(const std::string& language) {
    auto found = tables_.find(language);
    if (found == tables_.end()) found = tables_.emplace(language, LoadTable(language)).first;
    return found->second;
}

Strings::Table Strings::LoadTable(const std::string& language) {
    Table table;
    const std::string path = TABLE_FOLDER + language;
    std::shared_ptr<TextAsset> text = iResourceManager::Load<TextAsset>(path);
    if (!text) {
        Log::Error(fmt::format("Strings: there is no text table \"{}\"; its texts are shown in English", path));
        return table;
    }
    JsonResult<JsonNodePtr> parsed = JsonParser::Parse(text->text);
    if (!parsed.Ok() || !parsed.value->IsObject()) {
        Log::Error(fmt::format("Strings: the text table \"{}\" is not a JSON object{}{}; its texts are shown in English",
                               path, parsed.Ok() ? "" : ": ", parsed.error));
        return table;
    }
    for (const std::string& id : parsed.value->Keys()) {
        JsonNodePtr value = parsed.value->Get(id);
        if (value->IsString()) {
            table.emplace(id, value->ToString());
        } else {
            Log::Error(fmt::format("Strings: \"{}\" in \"{}\" is not a text; it is left out", id, path));
        }
    }
    return table;
}

std::string Strings::Get(std::string_view id) {
    const Table& current = TableOf(language_);
    if (auto found = current.find(id); found != current.end()) return found->second;
    const Table& english = TableOf(ENGLISH);
    auto inEnglish = english.find(id);
    if (inEnglish == english.end()) {
        if (reported_.emplace(id).second) Log::Error(fmt::format("Strings: there is no text \"{}\"", id));
        return std::string(id);
    }
    if (language_ != ENGLISH && reported_.emplace(id).second) {
        Log::Warning(fmt::format("Strings: \"{}\" has no {} text; it is shown in English", id, language_));
    }
    return inEnglish->second;
}

std::string Strings::Format(std::string_view id, const std::vector<std::string>& args) {
    const std::string pattern = Get(id);
    fmt::dynamic_format_arg_store<fmt::format_context> store;
    for (const std::string& arg : args) store.push_back(arg);
    try {
        return fmt::vformat(pattern, store);
    } catch (const fmt::format_error& error) {
        Log::Error(fmt::format("Strings: the {} text \"{}\" does not take {} values: {}", language_, id, args.size(),
                               error.what()));
        return pattern;
    }
}

std::string Strings::TextIn(const std::string& language, std::string_view id) {
    const Table& table = TableOf(language);
    auto found = table.find(id);
    return found == table.end() ? std::string() : found->second;
}

bool Strings::Has(std::string_view id) { return TableOf(ENGLISH).contains(id); }

std::vector<std::string> Strings::Ids() {
    std::vector<std::string> ids;
    for (const auto& [id, text] : TableOf(ENGLISH)) ids.push_back(id);
    return ids;
}
