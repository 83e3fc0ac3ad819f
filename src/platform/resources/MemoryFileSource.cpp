/*
 * Serves files from a map keyed by their exact relative path, so lookups do no path clean-up and a
 * second Add replaces the first.
 */
#include "platform/resources/MemoryFileSource.h"

namespace {
// The added slash makes the match stop at a folder's end: "Images" covers "Images/a.png" but not
// "Images2/a.png".
bool IsUnder(const std::string& path, const std::string& folder) {
    if (folder.empty()) return true;
    const bool slashEnded = folder.back() == '/';
    const std::string prefix = slashEnded ? folder : folder + "/";
    return path.compare(0, prefix.size(), prefix) == 0;
}
}

void MemoryFileSource::Add(const std::string& relativePath, std::string contents) {
    files_[relativePath] = std::move(contents);
}

void MemoryFileSource::Remove(const std::string& relativePath) { files_.erase(relativePath); }

bool MemoryFileSource::Exists(const std::string& relativePath) const { return files_.count(relativePath) > 0; }

std::optional<std::string> MemoryFileSource::Read(const std::string& relativePath) const {
    auto found = files_.find(relativePath);
    if (found == files_.end()) return std::nullopt;
    return found->second;
}

std::vector<std::string> MemoryFileSource::List(const std::string& folder) const {
    std::vector<std::string> paths;
    // The map iterates in key order with unique keys, which gives the sorted list without
    // duplicates.
    for (const auto& [path, contents] : files_) {
        if (IsUnder(path, folder)) paths.push_back(path);
    }
    return paths;
}
