// Strings: every text the player sees, looked up by a stable id in the table of the
// player's language ("Config/Strings/<code>", one flat JSON object of id to text per
// language). English is always loaded: an id another table lacks is shown in English and
// reported once; an id English lacks too is shown as the id itself, reported once as an
// error. Texts with numbers hold "{0}", "{1}"... placeholders, so each language puts the
// number where its grammar wants it. Log lines and analytics never go through here.
#pragma once

#include <fmt/format.h>

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class Strings {
public:
    static constexpr const char* TABLE_FOLDER = "Config/Strings/";
    static constexpr const char* ENGLISH = "en";

    // Loads English and, for another code, that language's table, and makes it current.
    // A missing or broken table is logged; its language's texts then show in English.
    static void Use(const std::string& language);
    // Forgets the tables (the next Use loads them again).
    static void Reset();

    static const std::string& Language() { return language_; }
    // Grows by one at every change of language, so a label bound to an id can tell it must
    // be drawn again.
    static int Generation() { return generation_; }

    // The text of `id` in the current language.
    static std::string Get(std::string_view id);
    // The text of `id` with its placeholders filled by `args`; a text whose placeholders do
    // not match is shown unfilled, with an error.
    static std::string Format(std::string_view id, const std::vector<std::string>& args);
    template <class... Args>
    static std::string Format(std::string_view id, const Args&... args) {
        return Format(id, std::vector<std::string>{fmt::format("{}", args)...});
    }
    // The text of `id` in the table of `language` alone (no fallback); empty when it has
    // none. For what every language shows in its own words, such as its name.
    static std::string TextIn(const std::string& language, std::string_view id);
    // Whether the English table holds `id`.
    static bool Has(std::string_view id);
    // The ids of the English table.
    static std::vector<std::string> Ids();

private:
    using Table = std::map<std::string, std::string, std::less<>>;
    // The table of `language`, read once.
    static const Table& TableOf(const std::string& language);
    static Table LoadTable(const std::string& language);

    static inline std::string language_ = ENGLISH;
    static inline int generation_ = 0;
    static inline std::map<std::string, Table, std::less<>> tables_;
    static inline std::set<std::string, std::less<>> reported_;
};
