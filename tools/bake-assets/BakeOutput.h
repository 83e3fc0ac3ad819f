// BakeOutput: the output folder of one bake. It remembers every file the bakers plan to
// write, creates their folders once every recipe has been read, and at the end removes
// files left in those folders by earlier bakes that this bake no longer makes (a renamed
// picture set must not linger).
#pragma once

#include <filesystem>
#include <set>
#include <string>

class BakeOutput {
public:
    explicit BakeOutput(std::filesystem::path outputRoot);

    // The full path of `relative` (for example "Images/Tiles/img_fruit_1.png"), recorded as
    // produced by this bake.
    std::filesystem::path Produce(const std::string& relative);
    // Creates the folders of every produced file; false (and an error logged) when one
    // cannot be made.
    bool CreateFolders() const;
    // Deletes files in the folders written to that were not produced by this bake.
    void RemoveStaleFiles() const;
    size_t ProducedCount() const { return produced.size(); }

private:
    std::filesystem::path root;
    std::set<std::filesystem::path> produced;
    std::set<std::filesystem::path> folders;
};
