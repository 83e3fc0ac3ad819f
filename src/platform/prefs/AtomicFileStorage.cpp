#include "platform/prefs/AtomicFileStorage.h"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Reads errno, so it has to run before another call can overwrite it.
std::string ErrnoText() { return std::error_code(errno, std::generic_category()).message(); }

fs::path TempPathFor(const fs::path& filePath) {
    fs::path temp = filePath;
    // Appends to the whole name, so a.json gives a.json.tmp. Staying in the same folder keeps both
    // on one file system, which rename requires.
    temp += ".tmp";
    return temp;
}

std::optional<std::string> WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return ErrnoText();
        }
        // write may accept fewer bytes than asked: if 4 of 10 are taken, the loop continues with
        // the other 6.
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return std::nullopt;
}

// Syncing the folder makes the rename itself durable. Some file systems cannot sync a
// folder; the rename has happened by then, so that is not worth a failure.
void SyncPath(const char* path, int flags) {
    int fd = ::open(path, O_RDONLY | O_CLOEXEC | flags);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The file written last and not synced since, and its folder, ready for a signal handler,
// which may neither allocate nor lock.
constexpr size_t PATH_CAPACITY = 4096;
char unsyncedFile[PATH_CAPACITY];
char unsyncedFolder[PATH_CAPACITY];
volatile std::sig_atomic_t unsynced = 0;

void CopyPath(char* buffer, const fs::path& path) {
    const std::string& text = path.native();
    const size_t length = std::min(text.size(), PATH_CAPACITY - 1);
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
}

void NoteUnsynced(const fs::path& filePath) {
    unsynced = 0;
    if (std::strcmp(unsyncedFile, filePath.c_str()) != 0) {
        CopyPath(unsyncedFile, filePath);
        const fs::path folder = filePath.parent_path();
        CopyPath(unsyncedFolder, folder.empty() ? fs::path(".") : folder);
    }
    unsynced = 1;
}

}  // namespace

std::optional<std::string> AtomicFileStorage::CreateFolderOf(const fs::path& filePath) {
    fs::path folder = filePath.parent_path();
    // A bare file name refers to the current folder, so there is nothing to create.
    if (folder.empty()) return std::nullopt;
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) return fmt::format("cannot create the folder {}: {}", folder.string(), error.message());
    if (!fs::is_directory(folder, error)) return fmt::format("{} is not a folder", folder.string());
    return std::nullopt;
}

// At every moment the path holds either the old or the new bytes.
std::optional<std::string> AtomicFileStorage::Write(const fs::path& filePath, std::string_view content) {
    if (auto error = CreateFolderOf(filePath)) return error;
    fs::path tempPath = TempPathFor(filePath);
    std::error_code folderError;
    if (fs::is_directory(fs::symlink_status(tempPath, folderError))) {
        // Never one of ours: an empty one (left by a tool or a hand) goes, anything in one
        // stays, and the error says what blocks every write.
        if (!fs::remove(tempPath, folderError)) {
            return fmt::format("cannot write {}: the folder {} is in the way of its temporary file ({})", filePath.string(),
                               tempPath.string(), folderError.message());
        }
    }
    int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fmt::format("cannot create {}: {}", tempPath.string(), ErrnoText());
    std::optional<std::string> error = WriteAll(fd, content);
    if (::close(fd) != 0 && !error) error = ErrnoText();
    if (!error && ::rename(tempPath.c_str(), filePath.c_str()) != 0) error = ErrnoText();
    if (error) {
        ::unlink(tempPath.c_str());
        return fmt::format("cannot write {}: {}", filePath.string(), *error);
    }
    NoteUnsynced(filePath);
    return std::nullopt;
}

void AtomicFileStorage::Sync(const fs::path& filePath) {
    SyncPath(filePath.c_str(), 0);
    const fs::path folder = filePath.parent_path();
    SyncPath(folder.empty() ? "." : folder.c_str(), O_DIRECTORY);
    if (std::strcmp(unsyncedFile, filePath.c_str()) == 0) unsynced = 0;
}

void AtomicFileStorage::SyncAfterFault() {
    if (!unsynced) return;
    unsynced = 0;
    SyncPath(unsyncedFile, 0);
    SyncPath(unsyncedFolder, O_DIRECTORY);
}

