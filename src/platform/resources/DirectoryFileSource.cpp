/*
 * Finds files by trying the root folders in order, so a file in an earlier root hides one of the
 * same path in a later root. Exists, Read and RealPath all go through Locate, which refuses paths
 * that climb out, while List makes the same check itself and merges the roots.
 */
#include "platform/resources/DirectoryFileSource.h"

#include "platform/engine/Log.h"

#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {
// Resource names come from data files; one that climbs out of the store is refused
// rather than followed.
bool StaysInside(const std::string& relativePath) {
    const fs::path path(relativePath);
    // Joining a root with an absolute path, or on Windows with one that names another drive, would
    // drop the root.
    if (path.is_absolute() || path.has_root_name()) return false;
    for (const auto& part : path) {
        if (part == "..") return false;
    }
    return true;
}

bool CheckPath(const std::string& relativePath) {
    if (StaysInside(relativePath)) return true;
    Log::Warning("Resource path '" + relativePath + "' leaves the resource folders and is refused");
    return false;
}
}

DirectoryFileSource::DirectoryFileSource(std::vector<fs::path> roots) : roots_(std::move(roots)) {}

fs::path DirectoryFileSource::Locate(const std::string& relativePath) const {
    // An empty path is simply not found, without the warning a refused one gets.
    if (relativePath.empty() || !CheckPath(relativePath)) return {};
    std::error_code error;
    for (const auto& root : roots_) {
        fs::path candidate = root / relativePath;
        if (fs::is_regular_file(candidate, error)) return candidate;
    }
    return {};
}

bool DirectoryFileSource::Exists(const std::string& relativePath) const { return !Locate(relativePath).empty(); }

std::optional<std::string> DirectoryFileSource::Read(const std::string& relativePath) const {
    const fs::path file = Locate(relativePath);
    if (file.empty()) return std::nullopt;
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        Log::Warning("Resource file '" + file.string() + "' cannot be opened");
        return std::nullopt;
    }
    std::ostringstream contents;
    // An empty file sets the fail bit on `contents`, not on `stream`, so it is returned as an
    // empty string rather than as a failure.
    contents << stream.rdbuf();
    if (stream.bad()) {
        Log::Warning("Resource file '" + file.string() + "' cannot be read");
        return std::nullopt;
    }
    return std::move(contents).str();
}

std::vector<std::string> DirectoryFileSource::List(const std::string& folder) const {
    if (!folder.empty() && !CheckPath(folder)) return {};
    // The set sorts the paths and keeps one entry for a file that several roots hold.
    std::set<std::string> paths;
    for (const auto& root : roots_) {
        std::error_code error;
        const fs::path start = folder.empty() ? root : root / folder;
        if (!fs::is_directory(start, error)) continue;
        for (fs::recursive_directory_iterator it(start, error), end; !error && it != end; it.increment(error)) {
            // Paths are relative to the root, not to `folder`, so they can be handed straight to
            // Read.
            if (it->is_regular_file(error)) paths.insert(fs::relative(it->path(), root, error).generic_string());
        }
    }
    return {paths.begin(), paths.end()};
}

std::string DirectoryFileSource::RealPath(const std::string& relativePath) const {
    return Locate(relativePath).string();
}
