// Output folder bookkeeping for the baker.
#include "BakeOutput.h"

#include <fmt/format.h>

#include <system_error>
#include <utility>

#include "platform/engine/Log.h"

// Collects the files a bake will write, then uses that list to make their folders and to clear out
// leftovers. Produce must have been called for every file before CreateFolders or
// RemoveStaleFiles, since both look just at the folders it recorded.
BakeOutput::BakeOutput(std::filesystem::path outputRoot) : root(std::move(outputRoot)) {}

std::filesystem::path BakeOutput::Produce(const std::string& relative) {
    // Normalised so that the same file compares equal to the path found when the folder is listed.
    const std::filesystem::path path = (root / relative).lexically_normal();
    produced.insert(path);
    folders.insert(path.parent_path());
    return path;
}

bool BakeOutput::CreateFolders() const {
    for (const auto& folder : folders) {
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error) {
            Log::Error(fmt::format("bake-assets: cannot create {}: {}", folder.string(), error.message()));
            return false;
        }
    }
    return true;
}

// Anything unrecorded in these folders is deleted, so hand-made files must not be kept there.
// Subfolders are not entered.
void BakeOutput::RemoveStaleFiles() const {
    for (const auto& folder : folders) {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
            if (!entry.is_regular_file() || produced.count(entry.path().lexically_normal()) != 0) continue;
            Log::Info(fmt::format("bake-assets: removing stale {}", entry.path().string()));
            std::filesystem::remove(entry.path(), error);
        }
    }
}
