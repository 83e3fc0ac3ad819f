// Folders on disk as the packaged store: several roots searched in order, listing, refusal
// of paths that climb out, and fonts resolved to their files.
#include "platform/engine/CapturingLogSink.h"
#include "platform/resources/DirectoryFileSource.h"
#include "platform/resources/ResourceStore.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// Writes two small resource folders into a temporary folder and checks how a file source searches,
// lists and guards them. The fixture hands the source its roots in the order packaged, generated;
// one name exists in both with different contents, so a read shows which root answered. The last
// test puts a resource store on top of the same roots to resolve a font.
void WriteFile(const std::filesystem::path& path, const std::string& contents) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << contents;
}

class DirectoryFileSourceTest : public ::testing::Test {
protected:
    DirectoryFileSourceTest() {
        WriteFile(packaged / "Config/Common.json", "packaged");
        WriteFile(packaged / "Config/Level.json", "levels");
        WriteFile(generated / "Config/Common.json", "generated");
        WriteFile(generated / "Images/img_bg_001.png", "png");
        WriteFile(generated / "Fonts/Body.ttf", "font");
        WriteFile(folder / "secret.txt", "outside");
    }

    TempFolder folder;
    std::filesystem::path packaged = folder / "resources";
    std::filesystem::path generated = folder / "build/resources";
    // Built before the constructor's body writes the files, so the source has to look at the disk
    // when asked.
    DirectoryFileSource source{{packaged, generated}};
    CapturingLogSink log;
};

TEST_F(DirectoryFileSourceTest, TheFirstRootHoldingAFileWins) {
    EXPECT_EQ(source.Read("Config/Common.json").value_or(""), "packaged");
    EXPECT_EQ(source.Read("Images/img_bg_001.png").value_or(""), "png");
    EXPECT_TRUE(source.Exists("Config/Level.json"));
    EXPECT_FALSE(source.Exists("Config/None.json"));
    EXPECT_FALSE(source.Read("Config").has_value()) << "a folder is not a file";
}

TEST_F(DirectoryFileSourceTest, ListingJoinsTheRootsSortedAndOnce) {
    EXPECT_EQ(source.List("Config"), (std::vector<std::string>{"Config/Common.json", "Config/Level.json"}));
    // Five files are written below the roots, but Common.json is in both, so four names remain.
    EXPECT_EQ(source.List("").size(), 4u);
    EXPECT_TRUE(source.List("Nothing").empty());
}

TEST_F(DirectoryFileSourceTest, PathsThatLeaveTheFoldersAreRefused) {
    // From the packaged root the first two paths lead to secret.txt, which does exist, so their
    // failure is a refusal and not a plain miss.
    for (const char* path : {"../secret.txt", "Config/../../secret.txt", "/etc/hostname"}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(source.Read(path).has_value());
        EXPECT_FALSE(source.Exists(path));
    }
    EXPECT_TRUE(source.List("..").empty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "../secret.txt"));
}

TEST_F(DirectoryFileSourceTest, AFontResolvesToItsFile) {
    ResourceStore store(std::make_shared<DirectoryFileSource>(std::vector<std::filesystem::path>{packaged, generated}));
    auto font = store.LoadFont("Fonts/Body");
    ASSERT_TRUE(font);
    EXPECT_EQ(font->name, "Body");
    EXPECT_EQ(std::filesystem::path(font->path), generated / "Fonts/Body.ttf");
    EXPECT_FALSE(store.LoadFont("Fonts/Title"));
}

}  // namespace
