/*
 * Checks that a preference store keeps typed values by key, carries them through its JSON file,
 * and loses neither the player's data nor its own working state when the file or the disk is bad.
 * The usual path is to set values, flush, and open a second store on the same file, so that the
 * answer comes from disk and not from the first store's memory. A capturing log beside each store
 * shows what was reported and how often. Where the number of writes and syncs matters, an
 * in-memory storage takes the file's place. The last tests go through the static PlayerPrefs,
 * which must be pointed at a store first and released before that store ends.
 */
#include "platform/engine/CapturingLogSink.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsStore.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes exactly as given. The stream is a temporary, so it is closed and the
// file complete when the function returns.
void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A missing file reads as empty text, so existence has to be checked separately where the
// difference matters.
std::string ReadText(const fs::path& path) {
    std::ifstream stream(path, std::ios::binary);
    std::ostringstream buffer;
    buffer << stream.rdbuf();
    return buffer.str();
}

class PrefsStoreTest : public ::testing::Test {
protected:
    TempFolder folder;
    // Initialized from the folder, which therefore has to be declared before it.
    fs::path file = folder / "prefs.json";
    CapturingLogSink log;
};

TEST_F(PrefsStoreTest, ValuesSurviveANewStoreOnTheSameFileWithTheirKinds) {
    // None of these parent folders exist yet, so the flush has to create them.
    fs::path nestedFile = folder / "not" / "yet" / "there" / "prefs.json";
    {
        PrefsStore store(nestedFile);
        store.SetInt("int", 42);
        store.SetInt("min", INT_MIN);
        store.SetInt("max", INT_MAX);
        // 0.1 has no exact binary form, and the test compares for equality, so the written digits
        // must be enough to read back the very same float.
        store.SetFloat("float", 0.1f);
        store.SetFloat("wholeFloat", 3.0f);
        // Quotes, bytes beyond ASCII and a newline in one value check that the text is escaped on
        // writing and restored byte for byte.
        store.SetString("text", "{\"level\":3,\"name\":\"\xe9\x87\x91\xe5\xb8\x81\"}\n");
        store.SetString("empty", "");
        EXPECT_EQ(store.GetInt("int"), 42); // visible before any flush
        EXPECT_TRUE(store.Flush());
    }
    PrefsStore reopened(nestedFile);
    EXPECT_EQ(reopened.GetInt("int"), 42);
    EXPECT_EQ(reopened.GetInt("min"), INT_MIN);
    EXPECT_EQ(reopened.GetInt("max"), INT_MAX);
    EXPECT_EQ(reopened.GetFloat("float"), 0.1f);
    EXPECT_EQ(reopened.GetFloat("wholeFloat"), 3.0f);
    EXPECT_EQ(reopened.GetString("text"), "{\"level\":3,\"name\":\"\xe9\x87\x91\xe5\xb8\x81\"}\n");
    // A stored empty text is a value, not an absent key, so the default must not take its place.
    EXPECT_TRUE(reopened.HasKey("empty"));
    EXPECT_EQ(reopened.GetString("empty", "default"), "");

    // A whole float must not come back as an int, nor an int as a float or a text.
    EXPECT_EQ(reopened.GetInt("wholeFloat", -1), -1);
    // Reading a key as another kind does not convert the value; it gives the caller's default, as
    // if the key were absent.
    EXPECT_EQ(reopened.GetFloat("int", -1.0f), -1.0f);
    EXPECT_EQ(reopened.GetString("int", "none"), "none");
    EXPECT_EQ(reopened.GetInt("text", -1), -1);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(PrefsStoreTest, AbsentKeysReadTheDefaults) {
    PrefsStore store(file);
    EXPECT_FALSE(store.HasKey("missing"));
    EXPECT_EQ(store.GetInt("missing"), 0);
    EXPECT_EQ(store.GetFloat("missing"), 0.0f);
    EXPECT_EQ(store.GetString("missing"), "");
    EXPECT_EQ(store.GetInt("missing", 7), 7);
    EXPECT_EQ(store.GetFloat("missing", 1.5f), 1.5f);
    EXPECT_EQ(store.GetString("missing", "fallback"), "fallback");
}

TEST_F(PrefsStoreTest, AKeyHoldsOneValueAndSettingAnotherKindReplacesIt) {
    PrefsStore store(file);
    store.SetInt("key", 5);
    store.SetString("key", "five");
    // The integer 5 is gone, so this reads the default 0. The reopened store repeats the check, as
    // the file must hold the new kind alone.
    EXPECT_EQ(store.GetInt("key"), 0);
    EXPECT_EQ(store.GetString("key"), "five");
    store.Flush();
    PrefsStore reopened(file);
    EXPECT_EQ(reopened.GetInt("key"), 0);
    EXPECT_EQ(reopened.GetString("key"), "five");
}

TEST_F(PrefsStoreTest, DeletionsReachTheFile) {
    {
        PrefsStore store(file);
        store.SetInt("kept", 1);
        store.SetInt("deleted", 2);
        // Flushed before the deletion, so that the file really held the key and the second flush
        // has something to take out.
        store.Flush();
        store.DeleteKey("deleted");
        EXPECT_FALSE(store.HasKey("deleted"));
        store.Flush();
    }
    {
        PrefsStore store(file);
        EXPECT_FALSE(store.HasKey("deleted"));
        EXPECT_EQ(store.GetInt("kept"), 1);
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("kept"));
        store.Flush();
    }
    PrefsStore reopened(file);
    EXPECT_FALSE(reopened.HasKey("kept"));
}

TEST_F(PrefsStoreTest, FlushWritesOnlyWhenSomethingChanged) {
    PrefsStore store(file);
    store.SetInt("level", 3);
    ASSERT_TRUE(store.Flush());
    // With the file gone, a store that wrongly wrote again would give itself away by creating it,
    // which needs no timestamps or counters.
    fs::remove(file); // a write from now on shows up as a new file

    // Having nothing to write counts as success, not as failure.
    EXPECT_TRUE(store.Flush());
    store.SetInt("level", 3); // the same value is no change
    store.DeleteKey("absent");
    store.Flush();
    EXPECT_FALSE(fs::exists(file));

    // One real change writes the file anew from memory.
    store.SetInt("level", 4);
    store.Flush();
    EXPECT_EQ(PrefsStore(file).GetInt("level"), 4);
}

TEST_F(PrefsStoreTest, AnUnusableFileIsMovedAsideAndTheStoreStartsEmpty) {
    // Valid JSON is not enough: an array or a bare text at the top level is as unusable as a file
    // cut short, since the store needs an object of keys.
    const std::string contents[] = {"{\"level\": 3,", "", "[1, 2]", "\"just text\"", "\x00\xff garbage"};
    for (const std::string& content : contents) {
        SCOPED_TRACE(content);
        TempFolder caseFolder;
        fs::path caseFile = caseFolder / "prefs.json";
        WriteText(caseFile, content);
        // The first name for a moved file is already taken, so the store has to pick the next
        // number and leave the earlier file as it was.
        WriteText(caseFolder / "prefs.json.corrupt-1", "an earlier casualty");
        // The log is shared by all the cases, so it is cleared for the count of one warning to
        // hold in each.
        log.Clear();

        PrefsStore store(caseFile);
        EXPECT_FALSE(store.HasKey("level"));
        EXPECT_EQ(log.Count(LogLevel::Warning, "prefs.json.corrupt-2"), 1);
        EXPECT_EQ(ReadText(caseFolder / "prefs.json.corrupt-2"), content);
        EXPECT_EQ(ReadText(caseFolder / "prefs.json.corrupt-1"), "an earlier casualty");
        // The bad file was moved, not copied, which leaves its path free for the next flush.
        EXPECT_FALSE(fs::exists(caseFile));

        store.SetInt("level", 1);
        EXPECT_TRUE(store.Flush());
        EXPECT_EQ(PrefsStore(caseFile).GetInt("level"), 1);
    }
}

TEST_F(PrefsStoreTest, MembersTheStoreCannotHoldAreSetAsideAndKeptThroughEveryFlush) {
    // Each text is JSON the store has no kind for: lists, objects, true, null, and numbers out of
    // range. 99999999999 is beyond an int, 1e39 beyond a float (about 3.4e38), and -1e400 beyond
    // even a double. The uneven spacing and the line breaks show whether a member is kept as its
    // original text or parsed and printed anew, and the 300 nested brackets do so for depth.
    const std::string keptTexts[][2] = {
        {"list", "[1,  {\"a\" :null}]"}, {"flag", "true"},    {"huge", "99999999999"},
        {"none", "null"},                 {"far", "1e39"},     {"deep", "{\n    \"x\": [ ]\n  }"},
        {"farther", "-1e400"},            {"inside", "[\"1e400\", 2e999]"},
        {"nested", std::string(300, '[') + std::string(300, ']')},
    };
    std::string content = R"({"level": 3, "name": "Ann")";
    for (const auto& [key, text] : keptTexts) content += ",\n  \"" + key + "\": " + text;
    WriteText(file, content + "}");
    {
        PrefsStore store(file);
        EXPECT_EQ(store.GetInt("level"), 3) << "the rest loads";
        EXPECT_EQ(store.GetString("name"), "Ann");
        for (const auto& [key, text] : keptTexts) {
            // A member set aside is not visible as a key, yet it is still carried along and warned
            // about by name.
            EXPECT_FALSE(store.HasKey(key)) << key;
            EXPECT_EQ(log.Count(LogLevel::Warning, "set aside \"" + key + "\""), 1) << key;
        }
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "set aside \"far\" in " + file.string() + " (its number is out of range)"));
        store.SetInt("level", 4);
        store.DeleteKey("name");
        ASSERT_TRUE(store.Flush());
    }
    // One member the store cannot hold does not make the whole file unusable, so nothing was moved
    // aside.
    EXPECT_FALSE(fs::exists(folder / "prefs.json.corrupt-1"));
    // A second store loads and flushes what the first one wrote, so the kept texts have to survive
    // two rounds and not just one.
    PrefsStore again(file);
    again.SetFloat("far", 2.5f);
    again.SetInt("level", 5);
    ASSERT_TRUE(again.Flush());
    const std::string written = ReadText(file);
    for (const auto& [key, text] : keptTexts) {
        // This key was given a real value above, which takes the place of its kept text.
        if (std::string(key) == "far") continue;
        EXPECT_NE(written.find("\"" + key + "\": " + text), std::string::npos) << written;
    }
    EXPECT_EQ(PrefsStore(file).GetFloat("far"), 2.5f) << "a stored value replaces the member set aside";
    EXPECT_EQ(PrefsStore(file).GetInt("level"), 5);
    EXPECT_FALSE(PrefsStore(file).HasKey("name"));
}

// A file of the size limit is read; one byte more is refused before anything is parsed,
// and moved aside like any other unusable file.
TEST_F(PrefsStoreTest, AFileBeyondTheSizeLimitIsMovedAsideUnread) {
    for (const std::size_t size : {PrefsStore::MAX_FILE_BYTES, PrefsStore::MAX_FILE_BYTES + 1}) {
        SCOPED_TRACE(size);
        TempFolder caseFolder;
        const fs::path caseFile = caseFolder / "prefs.json";
        const std::string head = R"({"level": 3, "pad": ")";
        // The padding makes the file exactly the wanted size: the head, then size - head - 2
        // filler characters, then the 2 closing ones. With the 21 characters of the head, a file
        // of 4194304 bytes takes 4194281 fillers.
        WriteText(caseFile, head + std::string(size - head.size() - 2, 'x') + "\"}");
        ASSERT_EQ(fs::file_size(caseFile), size);
        log.Clear();
        PrefsStore store(caseFile);
        const bool fits = size <= PrefsStore::MAX_FILE_BYTES;
        // At the limit the level loads as 3. One byte beyond it the store starts empty and gives
        // the default 0.
        EXPECT_EQ(store.GetInt("level"), fits ? 3 : 0);
        EXPECT_EQ(fs::exists(caseFolder / "prefs.json.corrupt-1"), !fits);
        EXPECT_EQ(log.Contains(LogLevel::Warning, "larger than 4194304 bytes"), !fits);
        EXPECT_EQ(store.MovedAside(), !fits);
    }
    // Nor does the store write a file that the next start would refuse.
    PrefsStore store(file);
    // The value alone is as long as the limit, so with its key and the braces the file would
    // exceed it. The flush must fail and leave no file behind.
    store.SetString("pad", std::string(PrefsStore::MAX_FILE_BYTES, 'x'));
    EXPECT_FALSE(store.Flush());
    EXPECT_TRUE(store.WriteFailing());
    EXPECT_FALSE(fs::exists(file));
}

// Opened in a child process under an alarm, so that a hang fails the test in seconds.
TEST_F(PrefsStoreTest, APathThatIsNotARegularFileIsNeitherReadNorWritten) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
    };
    // Each of these would trap or break a plain read: opening a fifo waits for a writer, the
    // device never reaches an end, and a folder has no content to read.
    const Case cases[] = {
        {"fifo", [](const fs::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
        {"endless device", [](const fs::path& path) { fs::create_symlink("/dev/zero", path); }},
        {"folder", [](const fs::path& path) { fs::create_directory(path); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder caseFolder;
        const fs::path caseFile = caseFolder / "prefs.json";
        c.make(caseFile);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child reports by its exit status alone, 0 when everything held. If the store hangs,
        // the alarm's signal kills the child after 5 seconds. Leaving through _exit skips the
        // destructors, so the child does not remove the temporary folder that the parent still has
        // to look at.
        if (child == 0) {
            ::alarm(5);
            CapturingLogSink childLog;
            PrefsStore store(caseFile);
            store.SetInt("level", 2);
            // The flush fails and says so in the log, but the value stays readable in memory.
            const bool held = !store.Flush() && store.WriteFailing() && store.GetInt("level") == 2 &&
                              childLog.Contains(LogLevel::Error, "is not a regular file, so it is left as it is");
            ::_exit(held ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // A child killed by a signal, the alarm's included, did not exit normally, which is how a
        // hang shows up here.
        ASSERT_TRUE(WIFEXITED(status)) << "the store hung or crashed on the " << c.name;
        EXPECT_EQ(WEXITSTATUS(status), 0);
        // The status is taken of the link itself, without following it, so a link replaced by a
        // regular file would be noticed.
        EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(caseFile))) << "left as it was";
        EXPECT_FALSE(fs::exists(caseFolder / "prefs.json.corrupt-1"));
    }
}

// A kill after the temporary file was written but before the rename leaves the temporary
// file behind, possibly half written, beside the intact store.
TEST_F(PrefsStoreTest, AStrayTemporaryFileFromAKilledWriteIsIgnoredAndReplaced) {
    // The two files hold different levels, 4 and 5, so the value read tells which of them was
    // loaded.
    WriteText(file, R"({"level": 4, "name": "old"})");
    WriteText(folder / "prefs.json.tmp", R"({"level": 5, "na)");

    PrefsStore store(file);
    EXPECT_EQ(store.GetInt("level"), 4);
    EXPECT_EQ(store.GetString("name"), "old");
    // The leftover is an expected state and is not even worth a warning.
    EXPECT_TRUE(log.Entries().empty());

    store.SetInt("level", 6);
    EXPECT_TRUE(store.Flush());
    EXPECT_FALSE(fs::exists(folder / "prefs.json.tmp"));
    PrefsStore reopened(file);
    EXPECT_EQ(reopened.GetInt("level"), 6);
    EXPECT_EQ(reopened.GetString("name"), "old");
}

TEST_F(PrefsStoreTest, AFolderThatCannotBeCreatedLogsOneErrorAndKeepsValuesInMemory) {
    // A regular file stands where a parent folder is needed, so creating the folder fails whatever
    // the user's rights.
    WriteText(folder / "occupied", "a file where the data folder should be");
    PrefsStore store(folder / "occupied" / "data" / "prefs.json");

    store.SetInt("level", 2);
    EXPECT_FALSE(store.Flush());
    // The value changes between the flushes, so the second is a fresh attempt that fails again,
    // and still only one error is logged.
    store.SetInt("level", 3);
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(store.GetInt("level"), 3);
    EXPECT_EQ(log.Count(LogLevel::Error, "PlayerPrefs"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "occupied"), 1);
}

TEST_F(PrefsStoreTest, AFailedWriteKeepsTheOldFileLogsOnceAndALaterFlushRetries) {
    {
        PrefsStore store(file);
        store.SetInt("level", 1);
        store.Flush();
    }
    // Opened before the obstacle is put in place, so it has loaded level 1 and only its writes are
    // blocked.
    PrefsStore store(file);
    // A folder with something in it, in the way of the temporary file, blocks every write,
    // even for root.
    fs::create_directories(folder / "prefs.json.tmp" / "kept");
    store.SetInt("level", 2);
    EXPECT_FALSE(store.Flush());
    store.SetInt("level", 3);
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(log.Count(LogLevel::Error, "PlayerPrefs"), 1);
    // A separate store reads the file itself: the failed writes have left the old content whole.
    EXPECT_EQ(PrefsStore(file).GetInt("level"), 1);

    EXPECT_TRUE(log.Contains(LogLevel::Error, "the folder " + (folder / "prefs.json.tmp").string() + " is in the way"));
    // Only the inner folder is removed; the one in the temporary file's place remains, now empty.
    fs::remove(folder / "prefs.json.tmp" / "kept");
    // No value was set since the last failure, so the flush succeeds in writing level 3 only
    // because the failed change was still pending.
    EXPECT_TRUE(store.Flush()) << "an empty folder in the way is removed";
    EXPECT_EQ(PrefsStore(file).GetInt("level"), 3);
    // The recovery is logged once, to match the single error.
    EXPECT_EQ(log.Count(LogLevel::Info, "again"), 1);
}

// A platform's own storage: keeps what it is given in memory, counts syncs, and can refuse.
class MemoryStorage final : public PrefsStorage {
public:
    // An empty result means success; a text is the reason of the failure, which the store puts in
    // its log. A refused write is not recorded. The content is only a view, so it is copied into a
    // string that lasts beyond the call.
    std::optional<std::string> Write(const fs::path& filePath, std::string_view content) override {
        if (refuse) return "refused";
        writes.emplace_back(filePath, content);
        return std::nullopt;
    }
    void Sync(const fs::path& filePath) override { syncs.push_back(filePath); }
    std::vector<std::pair<fs::path, std::string>> writes;
    std::vector<fs::path> syncs;
    bool refuse = false;
};

TEST_F(PrefsStoreTest, FlushesGoThroughTheStorageItWasGiven) {
    auto storage = std::make_unique<MemoryStorage>();
    // Taken before the ownership moves into the store, as the pointer is empty afterwards. The
    // reference is good only while the store keeps the storage.
    MemoryStorage& written = *storage;
    PrefsStore store(file, std::move(storage));
    store.SetInt("level", 4);
    written.refuse = true;
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(log.Count(LogLevel::Error, "refused"), 1);
    written.refuse = false;
    // The refused change is still pending, so this flush writes it without another set.
    EXPECT_TRUE(store.Flush());
    EXPECT_TRUE(store.Flush()) << "nothing changed: nothing written";
    // Three flushes, one write: the first was refused and the last had nothing new.
    ASSERT_EQ(written.writes.size(), 1u);
    EXPECT_EQ(written.writes[0].first, file);
    EXPECT_NE(written.writes[0].second.find("\"level\": 4"), std::string::npos) << written.writes[0].second;
    EXPECT_FALSE(fs::exists(file)) << "the file is the storage's business";
}

// A flush writes at once; the sync waits for a checkpoint or for the interval, and covers
// every write made since the last one.
TEST_F(PrefsStoreTest, WritesAreSyncedAtCheckpointsOrOnceTheyHaveWaitedTheInterval) {
    auto storage = std::make_unique<MemoryStorage>();
    MemoryStorage& written = *storage;
    PrefsStore store(file, std::move(storage));
    // Taken before any write, so that half an interval later is less than a full interval after
    // either of them, however slowly the test runs.
    const auto before = PrefsStore::Clock::now();
    store.SetInt("level", 1);
    store.Flush();
    store.SetInt("level", 2);
    store.Flush();
    store.SyncWhenDue(before + PrefsStore::SYNC_INTERVAL / 2);
    EXPECT_EQ(written.writes.size(), 2u);
    EXPECT_TRUE(written.syncs.empty()) << "not due yet";
    // The current time is no earlier than the last write, so adding a whole interval makes the
    // sync due.
    store.SyncWhenDue(PrefsStore::Clock::now() + PrefsStore::SYNC_INTERVAL);
    ASSERT_EQ(written.syncs.size(), 1u) << "one sync for both writes";
    EXPECT_EQ(written.syncs[0], file);
    // Time alone is no reason to sync: the writes so far are covered already, and the checkpoint
    // below still reports success.
    store.SyncWhenDue(PrefsStore::Clock::now() + 2 * PrefsStore::SYNC_INTERVAL);
    EXPECT_TRUE(store.SyncPendingNow());
    EXPECT_EQ(written.syncs.size(), 1u) << "nothing written since: nothing to sync";

    store.SetInt("level", 3);
    EXPECT_TRUE(store.SyncPendingNow()) << "a checkpoint writes what is pending, then syncs it";
    EXPECT_EQ(written.writes.size(), 3u);
    EXPECT_EQ(written.syncs.size(), 2u);

    written.refuse = true;
    store.SetInt("level", 4);
    EXPECT_FALSE(store.SyncPendingNow());
    // The count stays at 2 because the refused write put nothing new in the storage.
    EXPECT_EQ(written.syncs.size(), 2u) << "a failed write leaves nothing to sync";
}

// A checkpoint inside changes that must hold together waits for them: one write, then its sync.
TEST_F(PrefsStoreTest, ACheckpointInsideAWriteTogetherWaitsForItsEnd) {
    auto storage = std::make_unique<MemoryStorage>();
    MemoryStorage& written = *storage;
    PrefsStore store(file, std::move(storage));
    // PlayerPrefs is static and does not own the store, so it has to be released at the end,
    // before the local store is destroyed.
    PlayerPrefs::Use(&store);
    {
        PlayerPrefs::WriteTogether together;
        PlayerPrefs::SetInt("gold", 10);
        // Held back, since a write here would put the gold in the file without the tools.
        PlayerPrefs::SyncPendingNow();
        PlayerPrefs::SetInt("tools", 1);
        PlayerPrefs::Save();
        EXPECT_TRUE(written.writes.empty());
        EXPECT_TRUE(written.syncs.empty());
    }
    // The write happens as the scope ends. It includes the tools, which were set after the
    // checkpoint was asked for, so both changes reach the storage together.
    ASSERT_EQ(written.writes.size(), 1u);
    EXPECT_NE(written.writes[0].second.find("\"tools\": 1"), std::string::npos) << written.writes[0].second;
    EXPECT_EQ(written.syncs.size(), 1u);
    PlayerPrefs::Use(nullptr);
}

TEST_F(PrefsStoreTest, PlayerPrefsWorksOnTheStoreInUse) {
    PrefsStore store(file);
    PlayerPrefs::Use(&store);
    PlayerPrefs::SetInt("level", 9);
    PlayerPrefs::SetFloat("volume", 0.5f);
    PlayerPrefs::SetString("name", "ab");
    // Values go straight into the store in use and are visible there before any save.
    EXPECT_EQ(store.GetInt("level"), 9);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetString("missing", "x"), "x");
    PlayerPrefs::Save();
    EXPECT_EQ(PrefsStore(file).GetString("name"), "ab");

    PlayerPrefs::DeleteKey("name");
    EXPECT_FALSE(PlayerPrefs::HasKey("name"));
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(store.HasKey("level"));

    // With no store in use, the calls must still work but no longer touch the earlier store.
    PlayerPrefs::Use(nullptr);
    PlayerPrefs::SetInt("elsewhere", 1);
    PlayerPrefs::Save();
    EXPECT_FALSE(store.HasKey("elsewhere"));
    // Clears the value set outside the store, so that it does not linger for a later test in the
    // same process.
    PlayerPrefs::DeleteAll();
}

} // namespace
