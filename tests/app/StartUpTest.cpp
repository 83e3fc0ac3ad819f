// The executable started with bad surroundings: broken recipes, odd folders, no display,
// signals. Each case runs the real binary and reads its exit code and standard error.
#include "support/TempFolder.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/wait.h>

namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

class StartUpTest : public ::testing::Test {
protected:
    // Runs `environment quorvane arguments` through the shell; stdin from /dev/null unless
    // the arguments redirect it. Fills `exitCode` and `errors` (standard error).
    void Start(const std::string& arguments, const std::string& environment = "") {
        const std::string line = fmt::format("{} '{}' {} > '{}' 2> '{}'", environment, QUORVANE_EXECUTABLE, arguments,
                                             (folder.path() / "out.txt").string(), (folder.path() / "err.txt").string());
        const int status = std::system(line.c_str());
        exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        errors = ReadFile(folder.path() / "err.txt");
    }
    // Resource folders searched before the packaged ones, so a file written here replaces
    // the packaged file of the same name.
    std::string OverlayResources() const {
        return fmt::format("QUORVANE_RESOURCE_DIRS='{}:{}:{}'", (folder.path() / "overlay").string(), QUORVANE_RESOURCES,
                           QUORVANE_BUILD_RESOURCES);
    }
    void Overlay(const std::string& relativePath, const std::string& contents) const {
        const auto path = folder.path() / "overlay" / relativePath;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << contents;
    }
    std::string DataDir() const { return "--data-dir '" + (folder.path() / "data").string() + "'"; }

    TempFolder folder;
    int exitCode = -1;
    std::string errors;
};

TEST_F(StartUpTest, ABrokenTileRecipeIsNamedAndTheArtPreviewStillStarts) {
    Overlay("art/tiles.json", R"({"sets": [{"stem": 5}, 7]})");
    Start("--headless --frames 2 " + DataDir(), OverlayResources());
    EXPECT_EQ(exitCode, 0) << errors;
    EXPECT_NE(errors.find("Art preview: art/tiles.json: \"sets[0].stem\" must be a text"), std::string::npos) << errors;
    EXPECT_NE(errors.find("Art preview: art/tiles.json: \"sets[1]\" must be an object"), std::string::npos) << errors;
}

}  // namespace
