// MemoryFileSource: a table of files held in memory; tests build their packaged store with it.
#pragma once

#include "platform/resources/FileSource.h"

#include <map>

class MemoryFileSource final : public FileSource {
public:
    MemoryFileSource() = default;

    // Adds or replaces a file.
    void Add(const std::string& relativePath, std::string contents);
    void Remove(const std::string& relativePath);

    bool Exists(const std::string& relativePath) const override;
    std::optional<std::string> Read(const std::string& relativePath) const override;
    std::vector<std::string> List(const std::string& folder) const override;
    std::string RealPath(const std::string&) const override { return {}; }

private:
    std::map<std::string, std::string> files_;
};
