// The folder order of docs/architecture.md, checked against the source: every
// `#include "folder/..."` of src/ must point at its own floor or a floor below, or be one of
// the exceptions the page lists with their reasons. The test reads both tables from the page
// itself, so the page and the check cannot drift apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path SOURCE_ROOT = QUORVANE_SOURCE;
const char* ORDER_HEADING = "## Folder order";

// The floors, lowest first, and the includes allowed against the order.
struct FolderOrder {
    std::map<std::string, int> floorOf;                  // folder below src/ -> its row
    std::set<std::pair<std::string, std::string>> exceptions;  // (file below src/, included path)
};

std::vector<std::string> BacktickedNames(const std::string& cell) {
    std::vector<std::string> names;
    static const std::regex NAME("`([^`]+)`");
    for (std::sregex_iterator it(cell.begin(), cell.end(), NAME), end; it != end; ++it) names.push_back((*it)[1]);
    return names;
}

std::vector<std::string> Cells(const std::string& row) {
    std::vector<std::string> cells;
    std::stringstream parts(row);
    std::string cell;
    std::getline(parts, cell, '|');  // before the first bar
    while (std::getline(parts, cell, '|')) cells.push_back(cell);
    if (!cells.empty() && cells.back().find_first_not_of(" \t") == std::string::npos) cells.pop_back();
    return cells;
}

std::string WithoutPrefix(const std::string& path, const std::string& prefix) {
    return path.rfind(prefix, 0) == 0 ? path.substr(prefix.size()) : path;
}

// The section's first table gives the floors (second column: the folders of the row), its
// second table the exceptions (first column: the files, second: the included paths).
FolderOrder ParseOrder(std::istream& page) {
    FolderOrder order;
    bool inSection = false;
    int table = 0;
    bool inTable = false;
    int rows = 0;
    for (std::string line; std::getline(page, line);) {
        if (line.rfind("## ", 0) == 0) inSection = line == ORDER_HEADING;
        if (!inSection) continue;
        const bool tableLine = line.rfind("|", 0) == 0;
        if (!tableLine) {
            if (inTable) ++table;
            inTable = false;
            rows = 0;
            continue;
        }
        inTable = true;
        if (++rows <= 2) continue;  // the heading and the rule
        const std::vector<std::string> cells = Cells(line);
        if (cells.size() < 2) continue;
        if (table == 0) {
            for (const std::string& folder : BacktickedNames(cells[1])) order.floorOf[folder] = rows;
        } else if (table == 1) {
            for (const std::string& file : BacktickedNames(cells[0])) {
                for (const std::string& included : BacktickedNames(cells[1])) {
                    order.exceptions.emplace(WithoutPrefix(file, "src/"), included);
                }
            }
        }
    }
    return order;
}

// The folder of the table that holds `path` (below src/): the longest that prefixes it.
std::string FolderOf(const FolderOrder& order, const std::string& path) {
    std::string best;
    for (const auto& [folder, floor] : order.floorOf) {
        if (path.rfind(folder + "/", 0) == 0 && folder.size() > best.size()) best = folder;
    }
    return best;
}

struct Include {
    std::string file;  // below src/
    int line = 0;
    std::string included;
};

std::vector<Include> IncludesOf(const fs::path& root) {
    std::vector<Include> includes;
    static const std::regex INCLUDE(R"(^\s*#\s*include\s+"([a-z]+/[^"]+)\")");
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
        const std::string file = fs::relative(entry.path(), root).generic_string();
        std::ifstream text(entry.path());
        int number = 0;
        for (std::string line; std::getline(text, line);) {
            ++number;
            std::smatch match;
            if (std::regex_search(line, match, INCLUDE)) includes.push_back({file, number, match[1]});
        }
    }
    std::sort(includes.begin(), includes.end(),
              [](const Include& a, const Include& b) { return std::tie(a.file, a.line) < std::tie(b.file, b.line); });
    return includes;
}

// One line per include the order does not allow, naming the file and line.
std::vector<std::string> Violations(const FolderOrder& order, const std::vector<Include>& includes) {
    std::vector<std::string> found;
    for (const Include& include : includes) {
        const std::string from = FolderOf(order, include.file);
        const std::string to = FolderOf(order, include.included);
        const std::string where = "src/" + include.file + ":" + std::to_string(include.line) + ": ";
        if (from.empty() || to.empty()) {
            found.push_back(where + "#include \"" + include.included + "\": " + (from.empty() ? include.file : include.included) +
                            " lies in no folder of the order");
        } else if (order.floorOf.at(to) > order.floorOf.at(from) &&
                   !order.exceptions.count({include.file, include.included})) {
            found.push_back(where + "#include \"" + include.included + "\": " + from + " may not include " + to +
                            ", a floor above it, and the exceptions do not list it");
        }
    }
    return found;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

FolderOrder TheOrder() {
    std::ifstream page(SOURCE_ROOT / "docs" / "architecture.md");
    return ParseOrder(page);
}

TEST(IncludeDirectionTest, EveryIncludeOfTheSourceFollowsTheFolderOrder) {
    const FolderOrder order = TheOrder();
    ASSERT_FALSE(order.floorOf.empty()) << "docs/architecture.md has no table under \"" << ORDER_HEADING << "\"";
    const std::vector<std::string> found = Violations(order, IncludesOf(SOURCE_ROOT / "src"));
    EXPECT_TRUE(found.empty()) << Joined(found);
}

// An exception no file makes any more would be a line of the page that is no longer true.
TEST(IncludeDirectionTest, EveryExceptionIsStillMade) {
    const FolderOrder order = TheOrder();
    std::set<std::pair<std::string, std::string>> made;
    for (const Include& include : IncludesOf(SOURCE_ROOT / "src")) made.emplace(include.file, include.included);
    for (const auto& [file, included] : order.exceptions) {
        EXPECT_TRUE(made.count({file, included})) << "src/" << file << " no longer includes \"" << included << "\"";
    }
}

// The checker on a small order of its own: a floor above is refused, naming file and line;
// the same floor, a floor below and a listed exception pass; a folder outside the order fails.
TEST(IncludeDirectionTest, TheCheckerRefusesOnlyWhatTheOrderForbids) {
    std::istringstream page(R"(# Page
## Folder order

| floor | folders |
|---|---|
| bottom | `low`, `low/base` |
| top | `high` |

| file | includes | why |
|---|---|---|
| `src/low/Allowed.cpp` | `high/Up.h` | a reason |

## Next
| not | read |
|---|---|
| x | `low` |
)");
    const FolderOrder order = ParseOrder(page);
    const std::vector<Include> includes = {
        {"high/A.cpp", 3, "low/base/B.h"},
        {"low/base/C.h", 4, "low/D.h"},
        {"low/Allowed.cpp", 5, "high/Up.h"},
        {"low/base/Wrong.cpp", 7, "high/Up.h"},
        {"low/E.cpp", 9, "elsewhere/F.h"},
    };
    EXPECT_EQ(Joined(Violations(order, includes)),
              "src/low/base/Wrong.cpp:7: #include \"high/Up.h\": low/base may not include high, a floor above it, "
              "and the exceptions do not list it\n"
              "src/low/E.cpp:9: #include \"elsewhere/F.h\": elsewhere/F.h lies in no folder of the order\n");
}

}  // namespace
