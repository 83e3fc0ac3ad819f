/*
 * Runs the static LocalSave calls against a real preference store kept in a temporary folder. The
 * tests write through LocalSave or straight into the store, then read back in one of two ways:
 * from the live store, which also shows pending values, or from a second store opened on the same
 * file, which shows what was flushed. Comparing the two views is how a call that flushes is told
 * from one that merely sets. The store in use and the cached id are static state, so the fixture
 * sets both before a test and resets both after it.
 */
#include "platform/engine/CapturingLogSink.h"
#include "platform/prefs/PlayerPrefs.h"
#include "progress/LocalSave.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <optional>
#include <tuple>
#include <vector>

namespace {

// Record for the JSON tests. Its defaults 1 and "new" differ from zero and empty text, so a
// default record can be told from a zeroed one.
struct SampleRecord {
    int level = 1;
    std::string name = "new";
    std::vector<int> ids;
    // The round-trip test compares the written text exactly, so the order of this tuple (level,
    // name, ids) is part of what it expects.
    static constexpr auto JsonMembers() {
        return std::tuple{JsonMember{"level", &SampleRecord::level}, JsonMember{"name", &SampleRecord::name},
                          JsonMember{"ids", &SampleRecord::ids}};
    }
};

class LocalSaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerPrefs::Use(&store);
        // The id is cached in a static member and would otherwise carry over from the test before;
        // 0 stands for "not drawn yet".
        LocalSave::client_id = 0;
    }
    void TearDown() override {
        // Detached here, while the store still exists: the fixture's members are destroyed after
        // TearDown.
        PlayerPrefs::Use(nullptr);
        LocalSave::client_id = 0;
    }
    // What the next start of the game would read: only what was flushed.
    PrefsStore Reopened() const { return PrefsStore(file); }

    // Declaration order matters: the path is built from the folder and the store from the path.
    // Destruction runs backwards, so the store is gone before the folder is.
    TempFolder folder;
    std::filesystem::path file = folder / "prefs.json";
    PrefsStore store{file};
    CapturingLogSink log;
};

TEST_F(LocalSaveTest, AudioOnAcceptsOnlyAbsentEmptyOrExactlyYes) {
    // nullopt leaves the key unset. "YES" and "yes " show that neither case nor a trailing space
    // is forgiven, while absent and empty text both count as on.
    const std::vector<std::pair<std::optional<std::string>, bool>> cases = {
        {std::nullopt, true}, {"", true}, {"yes", true}, {"no", false}, {"YES", false}, {"yes ", false}, {"1", false},
    };
    for (const auto& [stored, expected] : cases) {
        SCOPED_TRACE(stored.value_or("<absent>"));
        store.DeleteAll();
        if (stored) store.SetString("UseAudio", *stored);
        EXPECT_EQ(LocalSave::AudioOn(), expected);
    }
    LocalSave::SetAudio(false);
    EXPECT_FALSE(LocalSave::AudioOn());
    LocalSave::SetAudio(true);
    EXPECT_TRUE(LocalSave::AudioOn());
}

TEST_F(LocalSaveTest, AudioSwitchesStoreYesOrNoUnderTheirOwnKeysWithoutFlushing) {
    LocalSave::SetAudio(false);
    LocalSave::SetSound(true);
    LocalSave::SetMusic(false);
    EXPECT_EQ(store.GetString("UseAudio"), "no");
    EXPECT_EQ(store.GetString("UseSound"), "yes");
    EXPECT_EQ(store.GetString("UseMusic"), "no");

    // Opened after the three setters with no flush in between, so missing keys here mean that the
    // values are still pending in the live store.
    PrefsStore later = Reopened();
    EXPECT_FALSE(later.HasKey("UseAudio"));
    EXPECT_FALSE(later.HasKey("UseSound"));
    EXPECT_FALSE(later.HasKey("UseMusic"));
}

TEST_F(LocalSaveTest, EverySaveOperationFlushesItsValueWithItsKind) {
    struct Case {
        const char* name;
        std::function<void()> save;
        std::function<void(const PrefsStore&)> check;
    };
    // The bool checks read with a fallback of -1, so a stored 0 for false cannot be confused with
    // a key that never reached the file.
    const std::vector<Case> cases = {
        {"SaveUser", [] { LocalSave::SaveUser(R"({"level":2})"); },
         [](const PrefsStore& s) { EXPECT_EQ(s.GetString("USER_SAVE"), R"({"level":2})"); }},
        {"SaveInt", [] { LocalSave::SaveInt(-5, "Theme"); }, [](const PrefsStore& s) { EXPECT_EQ(s.GetInt("Theme"), -5); }},
        {"SaveString", [] { LocalSave::SaveString("abc", "text"); },
         [](const PrefsStore& s) { EXPECT_EQ(s.GetString("text"), "abc"); }},
        {"SaveFloat", [] { LocalSave::SaveFloat(0.25f, "volume"); },
         [](const PrefsStore& s) { EXPECT_EQ(s.GetFloat("volume"), 0.25f); }},
        {"SaveBool true", [] { LocalSave::SaveBool(true, "GDPRConsent"); },
         [](const PrefsStore& s) { EXPECT_EQ(s.GetInt("GDPRConsent", -1), 1); }},
        {"SaveBool false", [] { LocalSave::SaveBool(false, "FirstTimeUser"); },
         [](const PrefsStore& s) { EXPECT_EQ(s.GetInt("FirstTimeUser", -1), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.save();
        // The check gets a store newly read from the file, so a save that changed just the live
        // store would fail it.
        c.check(Reopened());
    }
}

TEST_F(LocalSaveTest, ReadsGiveFixedDefaultsForAbsentKeys) {
    EXPECT_EQ(LocalSave::LoadUser(), "");
    EXPECT_EQ(LocalSave::GetInt("absent"), 0);
    EXPECT_EQ(LocalSave::GetString("absent"), "");
    EXPECT_EQ(LocalSave::LoadString("absent"), "");
    EXPECT_EQ(LocalSave::GetFloat("absent"), 0.0f);
    EXPECT_FALSE(LocalSave::GetBool("absent"));
    EXPECT_FALSE(LocalSave::HasKey("absent"));
}

TEST_F(LocalSaveTest, GetBoolIsTrueOnlyForTheInt1) {
    const std::vector<std::pair<PrefsValue, bool>> cases = {
        {1, true}, {0, false}, {2, false}, {-1, false}, {1.0f, false}, {std::string("1"), false},
    };
    for (const auto& [stored, expected] : cases) {
        // This prints which alternative the variant holds, not its value, so the four int cases
        // share one trace text.
        SCOPED_TRACE(testing::PrintToString(stored.index()));
        store.DeleteAll();
        // Unpacks the variant so that each value goes through the setter of its own kind: 1.0f is
        // stored as a float and "1" as text, and neither may read as true.
        std::visit([this](const auto& value) {
            using Held = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<Held, int>) store.SetInt("flag", value);
            else if constexpr (std::is_same_v<Held, float>) store.SetFloat("flag", value);
            else store.SetString("flag", value);
        }, stored);
        EXPECT_EQ(LocalSave::GetBool("flag"), expected);
    }
}

TEST_F(LocalSaveTest, DeleteOperationsRemoveTheKeyWhateverItHoldsAndClearSaveRemovesAll) {
    store.SetString("a", "text");
    store.SetInt("b", 1);
    store.SetFloat("c", 1.0f);
    // The kinds are crossed on purpose: DeleteInt meets text, DeleteFloat an int and DeleteString
    // a float.
    LocalSave::DeleteInt("a");
    LocalSave::DeleteFloat("b");
    LocalSave::DeleteString("c");
    EXPECT_FALSE(LocalSave::HasKey("a"));
    EXPECT_FALSE(LocalSave::HasKey("b"));
    EXPECT_FALSE(LocalSave::HasKey("c"));

    LocalSave::SaveInt(3, "Theme");
    LocalSave::SaveUser("{}");
    // Both saves above have flushed, so the file still holds the two keys when the live store is
    // emptied.
    LocalSave::ClearSave();
    EXPECT_FALSE(LocalSave::HasKey("Theme"));
    EXPECT_EQ(LocalSave::LoadUser(), "");
    EXPECT_TRUE(Reopened().HasKey("USER_SAVE")); // clearing alone does not flush
}

TEST_F(LocalSaveTest, LocalIdIsDrawnOnceStoredAndKeptAcrossProcessesAfterAFlush) {
    int id = LocalSave::GetLocalID();
    EXPECT_GE(id, 1);
    EXPECT_EQ(LocalSave::client_id, id);
    EXPECT_EQ(store.GetInt("LocalID"), id);
    EXPECT_FALSE(Reopened().HasKey("LocalID")); // stored, not flushed
    EXPECT_EQ(LocalSave::GetLocalID(), id);

    PlayerPrefs::Save();
    PrefsStore nextProcess(file);
    PlayerPrefs::Use(&nextProcess);
    // With a new store in use and the cache back at 0, the id can come from nowhere but the
    // flushed file.
    LocalSave::client_id = 0;
    EXPECT_EQ(LocalSave::GetLocalID(), id);
}

TEST_F(LocalSaveTest, LocalIdPrefersTheCachedThenTheStoredNonZeroValue) {
    store.SetInt("LocalID", INT_MAX);
    EXPECT_EQ(LocalSave::GetLocalID(), INT_MAX);

    // The expectations below hold only if an id read from the store is not cached. If INT_MAX had
    // been kept, the next call would return it and the store would still hold 0.
    store.SetInt("LocalID", 0); // 0 means none yet
    int drawn = LocalSave::GetLocalID();
    EXPECT_GE(drawn, 1);
    EXPECT_EQ(store.GetInt("LocalID"), drawn);

    store.SetInt("LocalID", 12345);
    EXPECT_EQ(LocalSave::GetLocalID(), drawn); // the cached one wins
}

TEST_F(LocalSaveTest, SaveBaseObjStoresOnlyInt32TextAndFloatButAlwaysFlushes) {
    struct Case {
        const char* name;
        std::any value;
        std::function<void(const PrefsStore&)> check;
    };
    // std::any keeps the exact type and converts nothing, so a literal arrives as a const char*
    // and true is not taken for an int. The last four cases must leave the key unset.
    const std::vector<Case> cases = {
        {"int", std::any(7), [](const PrefsStore& s) { EXPECT_EQ(s.GetInt("obj", -1), 7); }},
        {"string", std::any(std::string("seven")), [](const PrefsStore& s) { EXPECT_EQ(s.GetString("obj"), "seven"); }},
        {"literal", std::any("seven"), [](const PrefsStore& s) { EXPECT_EQ(s.GetString("obj"), "seven"); }},
        {"float", std::any(7.5f), [](const PrefsStore& s) { EXPECT_EQ(s.GetFloat("obj"), 7.5f); }},
        {"double", std::any(7.5), [](const PrefsStore& s) { EXPECT_FALSE(s.HasKey("obj")); }},
        {"long long", std::any(7LL), [](const PrefsStore& s) { EXPECT_FALSE(s.HasKey("obj")); }},
        {"bool", std::any(true), [](const PrefsStore& s) { EXPECT_FALSE(s.HasKey("obj")); }},
        {"no value", std::any(), [](const PrefsStore& s) { EXPECT_FALSE(s.HasKey("obj")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, "obj" from the case before would still be there and the cases that expect
        // no key would fail.
        store.DeleteAll();
        LocalSave::SetMusic(false); // pending until something flushes
        LocalSave::SaveBaseObj(c.value, "obj");
        PrefsStore later = Reopened();
        // The pending music switch is the witness: it reaches the file even when the value itself
        // is of a kind that is not stored.
        EXPECT_EQ(later.GetString("UseMusic"), "no");
        c.check(later);
    }
}

TEST_F(LocalSaveTest, SomethingRoundTripsAsFlushedJsonText) {
    LocalSave::SaveSomething(SampleRecord{4, "ann", {3, 1}}, "record");
    EXPECT_EQ(Reopened().GetString("record"), R"({"level":4,"name":"ann","ids":[3,1]})");

    SampleRecord back = LocalSave::LoadSomething<SampleRecord>("record");
    EXPECT_EQ(back.level, 4);
    EXPECT_EQ(back.name, "ann");
    EXPECT_EQ(back.ids, (std::vector<int>{3, 1}));
}

TEST_F(LocalSaveTest, LoadSomethingFillsMissingMembersWithDefaultsAndSkipsUnknownOnes) {
    store.SetString("record", R"({"level":9,"extra":true})");
    SampleRecord loaded = LocalSave::LoadSomething<SampleRecord>("record");
    EXPECT_EQ(loaded.level, 9);
    EXPECT_EQ(loaded.name, "new");
    EXPECT_TRUE(loaded.ids.empty());
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(LocalSaveTest, LoadSomethingGivesADefaultRecordForAbsentOrUnmappableText) {
    EXPECT_EQ(LocalSave::LoadSomething<SampleRecord>("absent").level, 1);
    EXPECT_TRUE(log.Entries().empty());

    // The second one maps its first member before failing: no half-mapped record comes back.
    for (const char* text : {"not json", R"({"name":"ann","ids":[1,"x"]})", "[1,2]"}) {
        SCOPED_TRACE(text);
        // Emptied for each text, so the count of exactly one warning below belongs to this load
        // alone.
        log.Clear();
        store.SetString("record", text);
        SampleRecord loaded = LocalSave::LoadSomething<SampleRecord>("record");
        EXPECT_EQ(loaded.level, 1);
        // For the second text a half-filled record would show "ann" here, as the name is read
        // before "x" fails in the id list.
        EXPECT_EQ(loaded.name, "new");
        EXPECT_TRUE(loaded.ids.empty());
        EXPECT_EQ(log.Count(LogLevel::Warning, "\"record\""), 1);
    }
}

} // namespace
