// MarkedStorage: another storage's writes, each bracketed by one byte on a file descriptor
// the process inherited: '(' before the write starts and ')' once it has finished; each sync
// is marked '!' once it has finished. A test that kills the game reads them to tell whether
// the kill fell inside a write, a benchmark to count writes and syncs. Nothing else about
// the write changes; a mark that cannot be written is dropped.
#pragma once

#include "platform/prefs/PrefsStorage.h"

class MarkedStorage : public PrefsStorage {
public:
    // The variable that names the descriptor, a decimal number above 2; unset in ordinary runs.
    static constexpr const char* FD_VARIABLE = "QUORVANE_WRITE_MARKS_FD";
    static constexpr char WRITE_BEGUN = '(';
    static constexpr char WRITE_FINISHED = ')';
    static constexpr char SYNCED = '!';

    MarkedStorage(std::unique_ptr<PrefsStorage> inner, int markFd);

    // `inner` wrapped when FD_VARIABLE names a descriptor, else `inner` itself.
    static std::unique_ptr<PrefsStorage> WrapWhenAsked(std::unique_ptr<PrefsStorage> inner);

    std::optional<std::string> Write(const std::filesystem::path& filePath, std::string_view content) override;
    void Sync(const std::filesystem::path& filePath) override;

private:
    void Mark(char mark) const;

    std::unique_ptr<PrefsStorage> inner_;
    int markFd_;
};
