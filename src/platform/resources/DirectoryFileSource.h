// DirectoryFileSource: files under one or more folders on disk, searched in the order given,
// so generated files (build/resources) can sit beside the checked-in ones (resources/).
// Paths that would leave the folders (absolute, or with "..") are refused.
#pragma once

#include "platform/resources/FileSource.h"

#include <filesystem>
#include <vector>

class DirectoryFileSource final : public FileSource {
public:
    explicit DirectoryFileSource(std::vector<std::filesystem::path> roots);

    bool Exists(const std::string& relativePath) const override;
    std::optional<std::string> Read(const std::string& relativePath) const override;
    std::vector<std::string> List(const std::string& folder) const override;
    std::string RealPath(const std::string& relativePath) const override;

private:
    // The first root holding the file, joined with the path; empty when none does.
    std::filesystem::path Locate(const std::string& relativePath) const;

    std::vector<std::filesystem::path> roots_;
};
