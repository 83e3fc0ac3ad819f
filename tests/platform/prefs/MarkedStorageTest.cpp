// The write marks a kill test reads: one bracket pair per write the store really makes,
// also around a write that fails, and none at all unless the process was asked for them.
#include "platform/engine/CapturingLogSink.h"
#include "platform/prefs/MarkedStorage.h"
#include "platform/prefs/PrefsStore.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Everything written to the pipe so far; the writer's end stays open.
std::string Drain(int readFd) {
    std::string marks;
    char buffer[64];
    for (ssize_t got; (got = ::read(readFd, buffer, sizeof buffer)) > 0;) marks.append(buffer, static_cast<size_t>(got));
    return marks;
}

TEST(MarkedStorageTest, EveryWriteOfTheStoreIsBracketedOnTheNamedDescriptor) {
    TempFolder folder;
    CapturingLogSink log;
    int marks[2];
    ASSERT_EQ(::pipe2(marks, O_NONBLOCK), 0);
    ::setenv(MarkedStorage::FD_VARIABLE, std::to_string(marks[1]).c_str(), 1);
    {
        PrefsStore store(folder / "prefs.json");
        store.SetInt("Taps", 1);
        EXPECT_TRUE(store.Flush());
        EXPECT_TRUE(store.Flush()) << "nothing changed, nothing written";
        store.SetInt("Taps", 2);
        EXPECT_TRUE(store.Flush());
        EXPECT_EQ(Drain(marks[0]), "()()");

        // A folder in the file's place: the write fails and is still bracketed.
        std::filesystem::create_directory(folder / "prefs.json.tmp");
        std::ofstream(folder / "prefs.json.tmp" / "keep") << "x";
        store.SetInt("Taps", 3);
        EXPECT_FALSE(store.Flush());
        EXPECT_EQ(Drain(marks[0]), "()");
    }

    ::setenv(MarkedStorage::FD_VARIABLE, "not a number", 1);
    PrefsStore unmarked(folder / "other.json");
    unmarked.SetInt("Taps", 1);
    EXPECT_TRUE(unmarked.Flush());
    ::unsetenv(MarkedStorage::FD_VARIABLE);
    EXPECT_EQ(Drain(marks[0]), "");
    ::close(marks[0]);
    ::close(marks[1]);
}

}  // namespace
