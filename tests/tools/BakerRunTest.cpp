// Running the baker: two bakes give the same bytes, files an earlier bake made and this one
// does not are removed, and a broken recipe fails the bake before anything is written.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <string>

#include "support/TempFolder.h"
#include "tools/BakedFiles.h"

namespace {

const std::filesystem::path ART = std::filesystem::path(QUORVANE_RESOURCES) / "art";

// The parent folders come first because a file stream does not create them. The temporary stream
// closes at the end of its statement, so the text is on disk before the baker starts.
void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

TEST(BakerRun, BakesAreByteIdenticalAndRetiredFilesGo) {
    TempFolder first;
    TempFolder second;
    // Left over in the second folder: a picture of a set that no longer exists, and a file in
    // a folder the baker does not write to.
    WriteFile(second / "Images/Tiles/img_retired_1.png", "old");
    WriteFile(second / "Config/Keep.json", "{}");
    ASSERT_EQ(BakedFiles::RunBaker(ART, first.path()), 0);
    // The first folder began empty and this one with leftovers, so the comparison below also shows
    // that earlier contents do not influence a bake.
    ASSERT_EQ(BakedFiles::RunBaker(ART, second.path()), 0);

    EXPECT_FALSE(std::filesystem::exists(second / "Images/Tiles/img_retired_1.png"));
    EXPECT_TRUE(std::filesystem::exists(second / "Config/Keep.json"));
    // Keep.json exists in this folder alone, so it has to go before the two file lists can match.
    std::filesystem::remove_all(second / "Config");

    const auto files = BakedFiles::FilesBelow(first.path());
    // FilesBelow returns sorted relative paths, so the lists compare directly although the roots
    // differ.
    ASSERT_EQ(files, BakedFiles::FilesBelow(second.path()));
    // Two bakes that produced nothing would also be identical; the minimum rules that out.
    EXPECT_GT(files.size(), 200u);
    for (const auto& file : files) {
        // Comparing inside EXPECT_TRUE keeps the raw file bytes out of the failure message.
        EXPECT_TRUE(BakedFiles::ReadBytes(first / file) == BakedFiles::ReadBytes(second / file)) << file << " differs";
    }
}

// One case: breakIt edits the parsed form of the named recipe in place, and what labels the
// failure.
struct BrokenRecipe {
    const char* what;
    const char* file;
    std::function<void(nlohmann::json&)> breakIt;
};

TEST(BakerRun, BrokenRecipeFailsAndWritesNothing) {
    // Each edit replaces one value by position and leaves the rest as shipped, so the failure can
    // be put down to that value. The recipes must keep the entries addressed here, such as a
    // second tile set and a third background.
    const BrokenRecipe cases[] = {
        {"emoji missing from the font", "tiles.json", [](nlohmann::json& r) { r["sets"][0]["pictures"][3]["emoji"] = "E000"; }},
        {"two sets with one stem", "tiles.json", [](nlohmann::json& r) { r["sets"][1]["stem"] = r["sets"][0]["stem"]; }},
        {"unknown background pattern", "backgrounds.json", [](nlohmann::json& r) { r["backgrounds"][2]["pattern"] = "plaid"; }},
        {"unknown UI kind", "ui.json", [](nlohmann::json& r) { r["pieces"][0]["kind"] = "teapot"; }},
        {"slice borders leaving no middle", "ui.json", [](nlohmann::json& r) { r["pieces"][0]["slice"] = {64, 10, 64, 10}; }},
        {"bad colour", "ui.json", [](nlohmann::json& r) { r["pieces"][1]["colour"] = "#12345"; }},
        {"note that is not a note", "sounds.json", [](nlohmann::json& r) { r["tunes"][0]["chords"][0] = "C3 H3"; }},
        {"unknown instrument", "sounds.json", [](nlohmann::json& r) { r["effects"][0]["notes"][0]["instrument"] = "kazoo"; }},
    };
    for (const BrokenRecipe& broken : cases) {
        SCOPED_TRACE(broken.what);
        // New folders for each case keep one broken recipe from reaching the next, and the shipped
        // recipes are never edited.
        TempFolder recipes;
        TempFolder out;
        for (const auto& entry : std::filesystem::directory_iterator(ART)) {
            // The copy does not descend into subfolders, and copy_file accepts only regular files,
            // so the art folder has to stay flat.
            std::filesystem::copy_file(entry.path(), recipes / entry.path().filename());
        }
        auto recipe = nlohmann::json::parse(BakedFiles::ReadBytes(recipes / broken.file));
        broken.breakIt(recipe);
        WriteFile(recipes / broken.file, recipe.dump(2));
        EXPECT_NE(BakedFiles::RunBaker(recipes.path(), out.path()), 0);
        // TempFolder has already created the output folder, so it can be listed even when the
        // baker wrote nothing. Only regular files count; an empty subfolder would pass.
        EXPECT_TRUE(BakedFiles::FilesBelow(out.path()).empty());
    }
}

}  // namespace
