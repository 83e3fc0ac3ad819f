// Every view template the game indexes builds with the registered components and only the
// properties they read; a later screen's template joins the check by joining the index.
#include "config/IndexManager.h"
#include "config/iResourceManager.h"
#include "platform/json/JsonParser.h"
#include "platform/resources/TextAsset.h"
#include "platform/resources/ViewTemplate.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ViewTemplatesTest : public GameFixture {
protected:
    std::vector<std::filesystem::path> FrontFolders() const override {
        return {std::string(QUORVANE_FIXTURES) + "/screens"};
    }

    // What went wrong copying the template at `path`: each error and warning it logged, or
    // why it could not be copied at all.
    std::vector<std::string> ProblemsOf(const std::string& path) {
        const long long mark = log.Entries().empty() ? 0 : log.Entries().back().sequence;
        std::vector<std::string> problems;
        const std::shared_ptr<ViewTemplate> view = iResourceManager::LoadPrefab(path);
        if (!view) return {"no template at " + path};
        const bool built = view->Instantiate() != nullptr;
        for (const LogEntry& entry : log.EntriesAfter(mark)) {
            if (entry.level == LogLevel::Error || entry.level == LogLevel::Warning) problems.push_back(entry.message);
        }
        if (!built) problems.push_back("not instantiated");
        return problems;
    }
};

TEST_F(ViewTemplatesTest, EveryIndexedTemplateBuildsWithKnownComponentsAndProperties) {
    const std::shared_ptr<TextAsset> index = iResourceManager::LoadTextAsset(IndexManager::PREFAB_INDEX_PATH);
    ASSERT_TRUE(index);
    JsonResult<JsonNodePtr> parsed = JsonParser::Parse(index->text);
    ASSERT_TRUE(parsed.Ok()) << parsed.error;
    const auto& entries = parsed.value->Members();
    ASSERT_FALSE(entries.empty());
    for (const auto& [name, path] : entries) {
        EXPECT_EQ(ProblemsOf(path->AsString()), std::vector<std::string>{}) << "template " << name;
    }
}

TEST_F(ViewTemplatesTest, AnUnknownComponentOrAMisspeltPropertyIsCaught) {
    const std::vector<std::string> problems = ProblemsOf("Prefabs/Miswritten");
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_NE(problems[0].find("unknown property 'raycastTraget'"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("unknown component type 'NoSuchComponent'"), std::string::npos) << problems[1];
    EXPECT_EQ(problems[2], "not instantiated");
}

}  // namespace
