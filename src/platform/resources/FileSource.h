// FileSource: where the packaged resource store reads its files from. Paths are relative,
// with forward slashes and their extension ("Prefabs/MainUI.prefab.json"). Implementations:
// DirectoryFileSource (folders on disk) and MemoryFileSource (a table, for tests); the
// browser build adds a packed archive.
#pragma once

#include <optional>
#include <string>
#include <vector>

class FileSource {
public:
    virtual ~FileSource() = default;

    virtual bool Exists(const std::string& relativePath) const = 0;
    // The whole file as bytes, or nothing when it does not exist or cannot be read.
    virtual std::optional<std::string> Read(const std::string& relativePath) const = 0;
    // Relative paths of every file below `folder` ("" for all), sorted, each listed once.
    virtual std::vector<std::string> List(const std::string& folder) const = 0;
    // A path on disk for libraries that open files themselves (fonts); empty when the file
    // has none, as in a memory table.
    virtual std::string RealPath(const std::string& relativePath) const = 0;
};
