// SaveModel: the stored form of the record, start-up with no, good and unreadable stored
// text, migration of the galleries, and the writes of every changing operation.
#include "ProgressFixture.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string_view>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using SaveModelTest = ProgressFixture;

// 32 lower-case hexadecimal digits of a random (version 4, RFC 4122 variant) UUID.
bool IsUuidV4Name(const std::string& name) {
    // The length comes first because the last line reads positions 12 and 16.
    if (name.size() != 32) return false;
    for (char digit : name) {
        if (!((digit >= '0' && digit <= '9') || (digit >= 'a' && digit <= 'f'))) return false;
    }
    // Without hyphens the version digit stands at index 12 and the variant digit at index 16. The
    // variant's top two bits are 10, which leaves only 8, 9, a and b.
    return name[12] == '4' && std::string_view("89ab").find(name[16]) != std::string_view::npos;
}

// Builds the exact text a new record is stored as, so member order and the absence of spaces
// matter as much as the values. Doubled braces are fmt's escape for a single one, and owned and
// selected are pasted in as finished JSON arrays, brackets included.
std::string NewRecordText(const std::string& name, const std::string& owned, const std::string& selected) {
    return fmt::format(R"({{"name":"{}","level":1,"gold":300,"soundSwitch":true,"musicSwitch":true,)"
                       R"("notifySwitch":true,"bobmGuide":false,"guide":false,"currentLevel":{{"level":0,)"
                       R"("itemTypeList":[],"bobmPos":-1,"bobmTime":0,"star":0,"levelRemainTime":-1,"galleryId":-1}},)"
                       R"("galleryIds":{},"currentGalleryIds":{}}})",
                       name, owned, selected);
}

TEST_F(SaveModelTest, FirstStartStoresANewRecordInItsCompactFormWithTheDefaultGalleries) {
    SaveModel::DeSerialize();
    ASSERT_TRUE(SaveModel::player);
    const std::string name = SaveModel::player->name;
    EXPECT_TRUE(IsUuidV4Name(name)) << name;
    // The name is random, so it is taken from the record. The fixture's configuration lists
    // galleries 1, 2 and 3 as defaults and asks for two selected, hence [1,2].
    EXPECT_EQ(StoredText(), NewRecordText(name, "[1,2,3]", "[1,2]"));
    EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
    EXPECT_FALSE(log.Contains(LogLevel::Warning, ""));
}

TEST_F(SaveModelTest, EveryNewRecordGetsItsOwnName) {
    SaveModel::CreateSave();
    // A copy, because the next CreateSave replaces the record this name belongs to.
    std::string first = SaveModel::player->name;
    SaveModel::CreateSave();
    EXPECT_NE(SaveModel::player->name, first);
    EXPECT_TRUE(IsUuidV4Name(SaveModel::player->name));
}

TEST_F(SaveModelTest, ARecordWrittenInOneProcessIsReadBackWholeByTheNext) {
    SaveModel::DeSerialize();
    // A reference to the live record: the two direct assignments below store nothing by themselves
    // and reach the file with the next operation that writes, here AddGold.
    Save& record = SaveModel::GetPlayer();
    record.guide = true;
    record.currentLevel = CurrentLevel{7, {-1, 3, 3, -1}, 2, 17, 12, 45, 2};
    SaveModel::AddGold(55, false);
    SaveModel::LevelUp();
    SaveModel::MusicSwith(false);
    GalleryModel::UnlockGallery(5);
    // Copied by value, since Restart drops the record from memory.
    const Save written = *SaveModel::player;

    Restart();
    // Shows that memory really is empty, so the equality below can only come from the file.
    ASSERT_FALSE(SaveModel::player);
    SaveModel::DeSerialize();
    EXPECT_EQ(*SaveModel::player, written);
    EXPECT_TRUE(GalleryModel::HaveThisGallery(5));
    EXPECT_TRUE(GalleryModel::GalleryUsed(5));
    EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

TEST_F(SaveModelTest, StoredMembersMapByNameOntoDefaultsAndUnknownOnesAreSkipped) {
    // Members come in another order, gold is missing, and "extra" and "future" are unknown at two
    // depths. The gallery lists already hold the defaults and two selected entries, so migration
    // has nothing to add.
    StartWith(R"({"level":9,"soundSwitch":false,"extra":{"a":[1]},"currentLevel":{"star":4,"future":true},)"
              R"("galleryIds":[1,2,3],"currentGalleryIds":[2,3],"name":"abc"})");
    const Save& record = *SaveModel::player;
    EXPECT_EQ(record.name, "abc");
    EXPECT_EQ(record.level, 9);
    EXPECT_EQ(record.gold, 300);
    EXPECT_FALSE(record.soundSwitch);
    EXPECT_TRUE(record.musicSwitch);
    EXPECT_EQ(record.currentLevel.star, 4);
    EXPECT_EQ(record.currentLevel.bobmPos, -1);
    EXPECT_EQ(record.currentLevel.levelRemainTime, -1);
    EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
    EXPECT_FALSE(log.Contains(LogLevel::Warning, ""));
    // Migration writes: the stored text is now the full record in member order.
    EXPECT_EQ(StoredText(), JsonMapper::ToText(record));
}

TEST_F(SaveModelTest, UnreadableStoredTextIsKeptAsideAndANewRecordStarts) {
    // The first two are not valid JSON; the other three are, but none of them is an object.
    const std::vector<std::string> unreadable = {"not json", R"({"level":3,)", "[1,2]", "null", "42"};
    for (const std::string& text : unreadable) {
        SCOPED_TRACE(text);
        // Emptying the store frees the backup names, so each text lands under number 1 again. The
        // log is cleared for the same reason: exactly one error is counted per text.
        store->DeleteAll();
        log.Clear();
        StartWith(text);
        ASSERT_TRUE(SaveModel::player);
        EXPECT_EQ(SaveModel::player->level, 1);
        EXPECT_EQ(SaveModel::player->gold, 300);
        EXPECT_EQ(SaveModel::player->galleryIds, (std::vector<int>{1, 2, 3}));
        // Both outcomes are read from the file: the fresh record under the usual key, and the old
        // text unchanged under the backup key.
        EXPECT_EQ(StoredText(), NewRecordText(SaveModel::player->name, "[1,2,3]", "[1,2]"));
        EXPECT_EQ(PrefsStore(file).GetString("USER_SAVE_UNREADABLE_1"), text);
        EXPECT_EQ(log.Count(LogLevel::Error, "\"USER_SAVE_UNREADABLE_1\""), 1);
        EXPECT_TRUE(SaveModel::keptAside);
    }
}

// One member of the wrong kind (another version, a hand edit) costs only that member: it
// takes its default, the rest of the record plays on, and the stored text is kept whole.
TEST_F(SaveModelTest, AnUnreadableMemberTakesItsDefaultAndTheRestOfTheRecordIsKept) {
    // The stored text, the path of the one member that cannot be read, as the log writes it, and a
    // check of what that member became. Each text must set level to 12 and guide to true, apart
    // from the case about guide itself, because the loop relies on both.
    struct Case {
        std::string text;
        const char* unreadPath;
        std::function<void(const Save&)> check;
    };
    // Gold fails in three ways: a fraction, a quoted number, and 5000000000, which is above the
    // int limit of 2147483647. Each gives the default of 300 rather than a rounded, converted or
    // wrapped value.
    const std::vector<Case> cases = {
        {R"({"level":12,"gold":777.5,"guide":true})", "gold", [](const Save& r) { EXPECT_EQ(r.gold, 300); }},
        {R"({"level":12,"gold":"777","guide":true})", "gold", [](const Save& r) { EXPECT_EQ(r.gold, 300); }},
        {R"({"level":12,"gold":5000000000,"guide":true})", "gold", [](const Save& r) { EXPECT_EQ(r.gold, 300); }},
        {R"({"level":12,"gold":4321,"guide":1,"bobmGuide":true})", "guide",
         [](const Save& r) {
             // The number 1 is not taken as true. Gold and bobmGuide, which stand on either side
             // of it, keep their stored values.
             EXPECT_FALSE(r.guide);
             EXPECT_EQ(r.gold, 4321);
             EXPECT_TRUE(r.bobmGuide);
         }},
        {R"({"level":12,"guide":true,"currentLevel":{"level":12,"bobmPos":1.5,"star":4}})", "currentLevel.bobmPos",
         [](const Save& r) {
             // Inside a nested object the loss is just as narrow: bobmPos falls back to -1 while
             // star and level keep what was stored.
             EXPECT_EQ(r.currentLevel.bobmPos, -1);
             EXPECT_EQ(r.currentLevel.star, 4);
             EXPECT_EQ(r.currentLevel.level, 12);
         }},
        {R"({"level":12,"guide":true,"galleryIds":[5,"2",6],"currentGalleryIds":[6]})", "galleryIds[1]",
         [](const Save& r) {
             // What the player bought stays owned; the defaults come back by migration.
             EXPECT_EQ(r.galleryIds, (std::vector<int>{5, 6, 1, 2, 3}));
             // Gallery 6 is one short of the minimum of two, so the first default, 1, is added
             // after it.
             EXPECT_EQ(r.currentGalleryIds, (std::vector<int>{6, 1}));
         }},
        {R"({"level":12,"guide":true,"currentLevel":[]})", "currentLevel",
         [](const Save& r) { EXPECT_EQ(r.currentLevel, CurrentLevel{}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        store->DeleteAll();
        log.Clear();
        StartWith(c.text);
        ASSERT_TRUE(SaveModel::player);
        EXPECT_EQ(SaveModel::player->level, 12);
        // In the guide case the flag takes its default, so only there may it be false.
        EXPECT_TRUE(SaveModel::player->guide || std::string(c.unreadPath) == "guide");
        c.check(*SaveModel::player);
        EXPECT_EQ(StoredRecord(), *SaveModel::player);
        EXPECT_EQ(PrefsStore(file).GetString("USER_SAVE_UNREADABLE_1"), c.text) << "kept byte for byte";
        // The opening bracket and the text after the path pin the whole path, so a message about
        // bobmGuide would not count as one about guide.
        EXPECT_EQ(log.Count(LogLevel::Error, std::string("(") + c.unreadPath + ": expected"), 1);
        EXPECT_TRUE(SaveModel::keptAside);
    }
    // A level below the first is no level to play.
    store->DeleteAll();
    // This level reads well as a number but is out of range. It is raised to 1 while gold stays at
    // 40, and the original text is kept aside as for an unreadable member.
    StartWith(R"({"level":-5,"gold":40})");
    EXPECT_EQ(SaveModel::player->level, 1);
    EXPECT_EQ(SaveModel::player->gold, 40);
    EXPECT_EQ(PrefsStore(file).GetString("USER_SAVE_UNREADABLE_1"), R"({"level":-5,"gold":40})");
}

// Another version, or a hand edit, may leave the record as JSON that is not a text at all.
TEST_F(SaveModelTest, AStoredRecordThatIsNotATextIsKeptAsideByteForByte) {
    // The uneven spacing in the first value is deliberate: reading the JSON and writing it out
    // again would lose it, so a match proves that the raw text was kept.
    for (const std::string held : {R"({"level": 12,  "gold": 4321})", "12", "true", "1.5", "[1, 2]"}) {
        SCOPED_TRACE(held);
        // The global pointer lets go of the store before the store is destroyed, and both happen
        // before the file is replaced, so no open store stands between the test and the new file.
        ResetGameState();
        PlayerPrefs::Use(nullptr);
        store.reset();
        std::filesystem::remove(file);
        // Written by hand because StartWith stores its argument as a JSON string, while here the
        // value has to stand unquoted. The temporary stream closes at the end of the statement, so
        // the text is on disk before Restart opens it.
        std::ofstream(file, std::ios::binary) << "{\"USER_SAVE\": " << held << "}";
        log.Clear();
        Restart();
        SaveModel::DeSerialize();
        // Even the object that holds level 12 is not adopted; the game starts on a new record.
        EXPECT_EQ(SaveModel::player->level, 1);
        EXPECT_EQ(PrefsStore(file).GetString("USER_SAVE_UNREADABLE_1"), held);
        EXPECT_EQ(StoredRecord(), *SaveModel::player);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "rather than a text; kept it under \"USER_SAVE_UNREADABLE_1\""));
        EXPECT_TRUE(SaveModel::keptAside);
    }
}

// A report at the end of a run that never loaded the record (autoplay stopped on the
// loading screen) asks for the player: that must not replace the stored one.
TEST_F(SaveModelTest, ARecordMadeBeforeTheStoredOneWasLoadedIsNeverWritten) {
    Save stored;
    stored.name = "returning";
    stored.level = 12;
    stored.gold = 4321;
    store->SetString(LocalSave::KEY_LOCAL_SAVE_USER, JsonMapper::ToText(stored));
    store->Flush();
    Restart();
    // Asking for the player before DeSerialize yields a new record with the default 300, not the
    // stored one.
    EXPECT_EQ(SaveModel::GetPlayer().gold, 300);
    // Changes the stand-alone record in memory only; the file must still hold 4321.
    SaveModel::AddGold(5, false);
    EXPECT_EQ(StoredRecord(), stored);
    SaveModel::DeSerialize();
    EXPECT_EQ(SaveModel::player->gold, 4321);
    // Once the stored record is loaded, writing is open again: 4321 + 5 = 4326.
    SaveModel::AddGold(5, false);
    EXPECT_EQ(StoredRecord().gold, 4326);
}

TEST_F(SaveModelTest, ASecondUnreadableRecordDoesNotOverwriteTheFirstBackup) {
    StartWith("first broken");
    StartWith("second broken");
    // A second store opened on the same file sees only what was flushed, not what the running
    // store holds in memory.
    PrefsStore later(file);
    EXPECT_EQ(later.GetString("USER_SAVE_UNREADABLE_1"), "first broken");
    EXPECT_EQ(later.GetString("USER_SAVE_UNREADABLE_2"), "second broken");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"USER_SAVE_UNREADABLE_2\""));
}

// One returning player: the configuration, the owned and selected galleries as stored, and both
// lists after migration. Order counts, because the lists are compared as vectors.
struct MigrationCase {
    const char* name;
    const char* common;
    std::vector<int> owned, selected;
    std::vector<int> expectedOwned, expectedSelected;
};

TEST_F(SaveModelTest, MigrationAddsMissingDefaultsAndTopsUpTheSelectionFromThemOnly) {
    const char* defaults123min2 = R"({"defaultGallery": [1, 2, 3], "minGalleryCount": 2})";
    // Missing defaults go to the end of the owned list in configuration order. The selection then
    // takes defaults it lacks until the minimum is met: [5] gains 1, and [2] also gains 1, the
    // first default not yet in it. Without a minimum it stays empty, and the owned list follows
    // the configured order 2, 1.
    const std::vector<MigrationCase> cases = {
        {"one foreign gallery selected", defaults123min2, {5}, {5}, {5, 1, 2, 3}, {5, 1}},
        {"enough selected stays", defaults123min2, {5, 6, 7}, {5, 6, 7}, {5, 6, 7, 1, 2, 3}, {5, 6, 7}},
        {"a selected default is not added twice", defaults123min2, {1, 2, 3}, {2}, {1, 2, 3}, {2, 1}},
        {"nothing selected", defaults123min2, {}, {}, {1, 2, 3}, {1, 2}},
        {"a default added in a later release", R"({"defaultGallery": [1, 2, 3, 4], "minGalleryCount": 2})",
         {1, 2, 3}, {3, 1}, {1, 2, 3, 4}, {3, 1}},
        {"nothing is removed", R"({"defaultGallery": [1], "minGalleryCount": 1})", {9, 2}, {9, 2}, {9, 2, 1},
         {9, 2}},
        {"no minimum selects nothing", R"({"defaultGallery": [2, 1]})", {}, {}, {2, 1}, {}},
    };
    for (const MigrationCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to come before StartWith, whose Restart loads the configuration from these
        // documents.
        SetCommon(c.common);
        Save old;
        old.name = "returning";
        old.galleryIds = c.owned;
        old.currentGalleryIds = c.selected;
        StartWith(JsonMapper::ToText(old));
        EXPECT_EQ(SaveModel::player->galleryIds, c.expectedOwned);
        EXPECT_EQ(SaveModel::player->currentGalleryIds, c.expectedSelected);
        EXPECT_EQ(StoredRecord(), *SaveModel::player);
    }
}

TEST_F(SaveModelTest, GoldCreditFloorsAtZeroAndSpendingDoesNot) {
    struct Case {
        const char* name;
        std::function<void()> change;
        int expectedGold;
        bool logsNegative;
    };
    // Each change starts from 300. AddGold(-500) stops at 0, while UseGold(500) goes on to -200.
    // The logged message says that gold is negative, and spending logs it from zero downward: at
    // -200 and at 0, but not at 200. A credit that ends at 0 does not log it.
    const std::vector<Case> cases = {
        {"credit", [] { SaveModel::AddGold(50, false); }, 350, false},
        {"negative credit below zero", [] { SaveModel::AddGold(-500, false); }, 0, false},
        {"negative credit above zero", [] { SaveModel::AddGold(-100, false); }, 200, false},
        {"overspend", [] { SaveModel::UseGold(500); }, -200, true},
        {"spend to exactly zero", [] { SaveModel::UseGold(300); }, 0, true},
        {"spend", [] { SaveModel::UseGold(100); }, 200, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new record per case brings gold back to 300, and clearing the log leaves only the
        // messages of the change under test.
        SaveModel::CreateSave();
        log.Clear();
        c.change();
        EXPECT_EQ(SaveModel::player->gold, c.expectedGold);
        EXPECT_EQ(StoredRecord().gold, c.expectedGold);
        EXPECT_EQ(log.Contains(LogLevel::Info, "金币为负数"), c.logsNegative);
    }
}

// Gold and level saturate at the int range's ends rather than wrap (a wrapped gold of a
// rich player would read 0 or less and be floored there).
TEST_F(SaveModelTest, GoldAndLevelHoldAtTheIntRangesEnds) {
    SaveModel::CreateSave();
    Save& record = SaveModel::GetPlayer();
    // Set directly in the record; the operations below then start from the limit, and their writes
    // carry the value to the file.
    record.gold = INT_MAX;
    record.level = INT_MAX;
    SaveModel::AddGold(13, false);
    SaveModel::LevelUp();
    EXPECT_EQ(StoredRecord().gold, INT_MAX);
    EXPECT_EQ(StoredRecord().level, INT_MAX);
    // Spending has no floor at zero, so its lower limit is INT_MIN. Taking INT_MAX from INT_MIN +
    // 5 would pass it by far and must stop there.
    record.gold = INT_MIN + 5;
    SaveModel::UseGold(INT_MAX);
    EXPECT_EQ(StoredRecord().gold, INT_MIN);
}

TEST_F(SaveModelTest, GoldPopupsOpenOnlyWhenAskedFor) {
    std::vector<int> gains;
    int shortages = 0;
    SaveModel::openGoldGainPopup = [&](int value) { gains.push_back(value); };
    SaveModel::openGoldShortagePopup = [&] { ++shortages; };
    SaveModel::CreateSave();

    // 300 - 201 = 99, without a popup because the second argument is false. The next call leaves
    // that argument out, reports its 40 and brings gold to 139.
    SaveModel::AddGold(-201, false);
    SaveModel::AddGold(40);
    EXPECT_EQ(gains, (std::vector<int>{40}));
    EXPECT_EQ(SaveModel::player->gold, 139);

    SaveModel::UseGold(40);
    // After spending 40 the player has 99, one too few for 100. The shortage popup opens only for
    // the call that does not pass false.
    EXPECT_FALSE(SaveModel::CheckGold(100, false));
    EXPECT_EQ(shortages, 0);
    EXPECT_FALSE(SaveModel::CheckGold(100));
    EXPECT_EQ(shortages, 1);
    // Exactly enough counts as enough. The last line of the test confirms that checking never
    // spends anything.
    EXPECT_TRUE(SaveModel::CheckGold(99));
    EXPECT_EQ(shortages, 1);
    EXPECT_EQ(SaveModel::player->gold, 99);
}

TEST_F(SaveModelTest, EveryChangingOperationIsStoredBeforeItReturns) {
    struct Case {
        // Prepare brings the record into a state where the change will be visible, change runs the
        // operation, and changed recognises its effect in any record, live or stored.
        const char* name;
        std::function<void(Save&)> prepare;
        std::function<void()> change;
        std::function<bool(const Save&)> changed;
    };
    const auto nothing = [](Save&) {};
    const std::vector<Case> cases = {
        {"SoundSwith", nothing, [] { SaveModel::SoundSwith(false); }, [](const Save& s) { return !s.soundSwitch; }},
        {"MusicSwith", nothing, [] { SaveModel::MusicSwith(false); }, [](const Save& s) { return !s.musicSwitch; }},
        {"LevelUp", nothing, [] { SaveModel::LevelUp(); }, [](const Save& s) { return s.level == 2; }},
        {"AddGold", nothing, [] { SaveModel::AddGold(1, false); }, [](const Save& s) { return s.gold == 301; }},
        {"UseGold", nothing, [] { SaveModel::UseGold(1); }, [](const Save& s) { return s.gold == 299; }},
        {"ClearCurrentLevel", [](Save& s) { s.currentLevel = CurrentLevel{1, {4}, 0, 9, 3, 20, 1}; },
         [] { SaveModel::ClearCurrentLevel(); }, [](const Save& s) { return s.currentLevel == CurrentLevel{}; }},
        {"ResetItemList without a grid", [](Save& s) { s.currentLevel.itemTypeList = {1, 2}; },
         [] { SaveModel::ResetItemList(); }, [](const Save& s) { return s.currentLevel.itemTypeList.empty(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveModel::CreateSave();
        c.prepare(SaveModel::GetPlayer());
        // Puts the prepared state in the file first. The assertion that follows needs it: if the
        // effect were already stored, finding it there later would prove nothing.
        SaveModel::ForceStorageSave();
        ASSERT_FALSE(c.changed(StoredRecord()));
        c.change();
        EXPECT_TRUE(c.changed(*SaveModel::player));
        // Read through a new store on the file with no flush in between, so the operation itself
        // must have written it.
        EXPECT_TRUE(c.changed(StoredRecord()));
    }
}

TEST_F(SaveModelTest, NotifySwitchReachesTheStoreOnlyWithTheNextWrite) {
    SaveModel::DeSerialize();
    // With an argument NotifySwitch sets the flag, without one it reads it. The setter changes
    // only the record in memory, so after Restart the stored true is back.
    SaveModel::NotifySwitch(false);
    EXPECT_FALSE(SaveModel::NotifySwitch());
    Restart();
    SaveModel::DeSerialize();
    EXPECT_TRUE(SaveModel::NotifySwitch());

    SaveModel::NotifySwitch(false);
    // Any later write stores the whole record and takes the waiting switch along with it.
    SaveModel::AddGold(10, false);
    Restart();
    SaveModel::DeSerialize();
    EXPECT_FALSE(SaveModel::NotifySwitch());
}

TEST_F(SaveModelTest, IsGalleryUnlockAsksTheOwnedIds) {
    SaveModel::DeSerialize();
    EXPECT_TRUE(SaveModel::IsGalleryUnlock(3));
    EXPECT_FALSE(SaveModel::IsGalleryUnlock(4));
}

// ResetItemList accepts this type although it is local to the test, so it relies on the member
// names and not on a particular class. An itemType of -1 marks an empty cell.
struct Cell {
    int itemType = -1;
    bool hasItem = false;
    bool isBomb = false;
    float nowSec = 0.0f;
};

// A grid of `row` x `col` tiles inside its empty ring, tiles numbered 1, 2, ... row-major.
std::vector<std::vector<Cell>> Board(int row, int col) {
    // Two extra rows and columns form the ring; the default cells there hold no item.
    std::vector<std::vector<Cell>> grid(row + 2, std::vector<Cell>(col + 2));
    int type = 1;
    for (int x = 1; x <= row; ++x) {
        for (int y = 1; y <= col; ++y) grid[x][y] = Cell{type++, true};
    }
    return grid;
}

TEST_F(SaveModelTest, BoardSnapshotCoversTheRingRowByRowAndRecordsTheBomb) {
    SaveModel::CreateSave();
    auto grid = Board(2, 2);
    grid[2][1].hasItem = false;    // removed: its type no longer counts
    grid[2][2].isBomb = true;
    grid[2][2].nowSec = 17.9f;
    SaveModel::ResetItemList(grid);
    // Four rows of four, ring included, so a cell's index is row × 4 + column. Tile 1 at (1, 1) is
    // entry 5, the removed tile 3 at (2, 1) leaves -1 at entry 9, and tile 4 is entry 10.
    const std::vector<int> expected = {-1, -1, -1, -1, -1, 1, 2, -1, -1, -1, 4, -1, -1, -1, -1, -1};
    EXPECT_EQ(SaveModel::player->currentLevel.itemTypeList, expected);
    // The bomb's position uses the same index, 2 × 4 + 2 = 10, and its 17.9 seconds are cut to 17,
    // not rounded up.
    EXPECT_EQ(SaveModel::player->currentLevel.bobmPos, 10);
    EXPECT_EQ(SaveModel::player->currentLevel.bobmTime, 17);
    EXPECT_EQ(StoredRecord().currentLevel, SaveModel::player->currentLevel);

    // The game form keeps its grid as pointers to the cells; a board without a bomb mark
    // keeps the bomb values recorded before.
    auto plain = Board(1, 3);
    // The pointers refer to cells inside plain, which therefore has to stay alive and keep its
    // size until the snapshot is taken.
    std::vector<std::vector<const Cell*>> pointers;
    for (const auto& row : plain) {
        pointers.emplace_back();
        for (const Cell& cell : row) pointers.back().push_back(&cell);
    }
    SaveModel::ResetItemList(pointers);
    // One row of three tiles with its ring is 3 × 5 = 15 entries, and the first tile is at 1 × 5 +
    // 1 = 6.
    EXPECT_EQ(SaveModel::player->currentLevel.itemTypeList,
              (std::vector<int>{-1, -1, -1, -1, -1, -1, 1, 2, 3, -1, -1, -1, -1, -1, -1}));
    EXPECT_EQ(SaveModel::player->currentLevel.bobmPos, 10);
    EXPECT_EQ(SaveModel::player->currentLevel.bobmTime, 17);
}

// The writer process of one attempt: killed and reaped whichever way the attempt ends, so a
// failed assertion never leaves it writing on after the test.
class Writer {
public:
    explicit Writer(pid_t pid) : pid_(pid) {}
    ~Writer() { Stop(); }
    // Two copies would both signal and reap the same process id, which the system may have given
    // to another process by then.
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;
    // Kills the writer (if it still runs) and waits for it; its wait status.
    int Stop() {
        // The guard matters because kill treats -1 as every process it may signal. Setting pid_ to
        // -1 after the wait makes a second Stop harmless, so the destructor can follow an explicit
        // call, which then returns the remembered status.
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            // A signal can interrupt the wait before the child is reaped, so only that error is
            // tried again.
            while (::waitpid(pid_, &status_, 0) < 0 && errno == EINTR) {
            }
            pid_ = -1;
        }
        return status_;
    }

private:
    pid_t pid_;
    int status_ = 0;
};

// A process killed at any moment while it keeps writing leaves a record that the next
// start reads, holding at least every write the writer finished. The writer reports each
// finished write through a pipe, and each attempt kills it right after a different number
// of them, so the kill lands in the middle of a later write whatever the disk's speed. A
// write the store could not make is not a finished one: the writer then stops with status 2.
TEST_F(SaveModelTest, AKillBetweenAnyTwoWritesLeavesALoadableRecord) {
    // The record must be loaded before the fork, since a record made without loading is not
    // written and the child's AddGold would store nothing.
    SaveModel::DeSerialize();
    constexpr int WRITE_FAILED = 2;
    for (int attempt = 0; attempt < 12; ++attempt) {
        SCOPED_TRACE(attempt);
        int finished[2];
        ASSERT_EQ(::pipe(finished), 0);
        const pid_t child = ::fork();
        // Saved at once, because the close calls before the assertion may change errno.
        const int forkError = errno;
        if (child == 0) {
            ::close(finished[0]);
            const char done = 1;
            for (;;) {
                // The report is sent only after AddGold has returned, so a byte in the pipe stands
                // for a write that is already finished. The child leaves through _exit, which
                // skips the destructors and exit handlers it inherited from the test process.
                SaveModel::AddGold(1, false);
                if (log.Contains(LogLevel::Error, "")) ::_exit(WRITE_FAILED);
                if (::write(finished[1], &done, 1) != 1) ::_exit(1);
            }
        }
        ::close(finished[1]);
        // Without a child there is nothing to read, and the assertion below returns from the test,
        // so the read end is closed before it.
        if (child < 0) ::close(finished[0]);
        ASSERT_GT(child, 0) << "fork: " << std::strerror(forkError);
        Writer writer(child);
        // Gives 1, 3, 5 and so on up to 23 finished writes before the kill.
        const int awaited = 1 + attempt * 2;
        int reported = 0;
        char reports[64];
        while (reported < awaited) {
            // Asks for no more than is still missing: with 5 awaited and 3 reported it takes at
            // most 2 bytes, so the count cannot run past the target.
            const ssize_t got =
                ::read(finished[0], reports, std::min<size_t>(sizeof reports, static_cast<size_t>(awaited - reported)));
            if (got < 0 && errno == EINTR) continue;
            // Zero means the child has ended. The parent has closed its own write end, otherwise
            // this read would wait forever for a writer that is gone.
            if (got <= 0) break;
            reported += static_cast<int>(got);
        }
        // Killed while the read end is still open, because a write to a closed pipe would end the
        // child with SIGPIPE instead.
        const int status = writer.Stop();
        ::close(finished[0]);
        ASSERT_EQ(reported, awaited) << "the writer stopped before finishing " << awaited << " writes"
                                     << (WIFEXITED(status) && WEXITSTATUS(status) == WRITE_FAILED
                                             ? ": the store could not write"
                                             : "");
        // The child must have died by a signal; an exit of its own would mean that the attempt
        // never tested a kill.
        ASSERT_TRUE(WIFSIGNALED(status));

        // The child changed its own copy of memory, so the parent still holds the gold from before
        // this attempt.
        const int goldBefore = SaveModel::player->gold;
        log.Clear();
        Restart();
        SaveModel::DeSerialize();
        EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
        EXPECT_FALSE(log.Contains(LogLevel::Warning, ""));
        EXPECT_FALSE(PrefsStore(file).HasKey("USER_SAVE_UNREADABLE_1"));
        // At least, not exactly: the child may finish more writes between its last awaited report
        // and the kill. In the first attempt 301 is the least allowed. The next attempt continues
        // from whatever was loaded here.
        EXPECT_GE(SaveModel::player->gold, goldBefore + awaited) << "a finished write was lost";
    }
}

} // namespace
