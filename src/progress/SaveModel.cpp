/*
 * Keeps the player's progress in memory as a single record and writes it whole to the preference
 * store. DeSerialize needs the configuration to be ready, since CheckSave takes the default
 * galleries from it; until a load or CreateSave has run, ForceStorageSave refuses to replace a
 * record that is already stored. The operations reach the record through GetPlayer, which makes
 * one on demand, and apart from the notification switch the changes end in ForceStorageSave. Gold
 * changes also ask for a sync afterwards.
 */
#include "progress/SaveModel.h"

#include "config/Config.h"
#include "config/JsonExtention.h"
#include "platform/engine/Log.h"
#include "platform/json/JsonMapper.h"
#include "platform/json/JsonParser.h"
#include "platform/prefs/PlayerPrefs.h"
#include "progress/GalleryModel.h"
#include "progress/LocalSave.h"
#include "util/Saturating.h"
#include "util/ViewUtils.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

bool Contains(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// Opens a pop-up through its registered opener; a missing one is a wiring fault of the
// screens, worth a warning but never a failure of the gold operation.
template <typename Opener, typename... Args>
void OpenPopup(const Opener& opener, const char* what, Args... args) {
    if (opener) {
        opener(args...);
    } else {
        Log::Warning(fmt::format("SaveModel: no {} pop-up is registered", what));
    }
}

} // namespace

void SaveModel::DeSerialize() {
    // Set before anything below writes: with a value under the key, ForceStorageSave would
    // otherwise turn down the writes made from here.
    loaded = true;
    const std::optional<std::string> held = PlayerPrefs::JsonOf(LocalSave::KEY_LOCAL_SAVE_USER);
    std::string text = LocalSave::LoadUser();
    Log::Info(fmt::format("SaveModel: stored player record: {}", text));
    // The key holds a value, yet no text came out of it. A stored empty text, whose JSON is just
    // two quotes, has nothing to keep and falls through to the next branch.
    if (text.empty() && held && *held != "\"\"") {
        // Another version or a hand edit stored something that is not a text at all.
        keptAside = true;
        Log::Error(fmt::format("SaveModel: \"{}\" holds {} rather than a text; kept it under \"{}\" and started a new record",
                               LocalSave::KEY_LOCAL_SAVE_USER, *held, KeepUnreadable(*held)));
        CreateSave();
        return;
    }
    if (text.empty()) {
        // GetPlayer rather than CreateSave, so a record already made in memory before the load
        // survives. The write that follows covers that case, in which GetPlayer itself saves
        // nothing.
        GetPlayer();
        ForceStorageSave();
        return;
    }
    std::optional<Save> stored = ReadStored(text);
    if (!stored) {
        CreateSave();
        return;
    }
    // Takes the place of any record made in memory before the load. It must be set before
    // CheckSave, which fetches the record through GetPlayer.
    player = std::move(stored);
    CheckSave();
}

std::optional<Save> SaveModel::ReadStored(const std::string& text) {
    JsonResult<JsonNodePtr> parsed = JsonParser::Parse(text);
    if (!parsed.Ok() || !parsed.value->IsObject()) {
        keptAside = true;
        const std::string why = parsed.Ok() ? fmt::format("a JSON {}, not an object", JsonKindName(parsed.value->Kind()))
                                            : parsed.error;
        // KeepUnreadable runs while the message is built, so the copy is stored before the caller
        // goes on to CreateSave, which overwrites the original.
        Log::Error(fmt::format("SaveModel: the stored player record is unreadable ({}); kept its text under \"{}\" "
                               "and started a new record",
                               why, KeepUnreadable(text)));
        return std::nullopt;
    }
    // Gathers one entry per problem for the log. A stored level of 0 becomes 1 and adds its own
    // entry, so the text is kept aside just as for a member that could not be read.
    std::vector<std::string> unread;
    Save record = JsonMapper::FromNodeMemberwise<Save>(*parsed.value, unread);
    // Levels count from 1: a lower one has no level to play.
    if (record.level < 1) {
        unread.push_back(fmt::format("level: {} is below the first level", record.level));
        record.level = Save{}.level;
    }
    if (!unread.empty()) {
        keptAside = true;
        Log::Error(fmt::format("SaveModel: {} of the stored player record could not be read and took the default "
                               "({}); kept the stored text under \"{}\"",
                               unread.size() == 1 ? "one member" : fmt::format("{} members", unread.size()),
                               fmt::join(unread, "; "), KeepUnreadable(text)));
    }
    return record;
}

std::string SaveModel::KeepUnreadable(const std::string& text) {
    std::string key;
    int n = 0;
    do {
        // Counting starts at 1 and passes over keys in use, so earlier copies stay: with 1 and 2
        // taken, the text goes under 3.
        key = fmt::format("{}{}", UNREADABLE_KEY_PREFIX, ++n);
    } while (LocalSave::HasKey(key));
    // Flushed here, so the copy is on disk before the new record replaces the old text.
    LocalSave::SaveString(text, key);
    return key;
}

Save& SaveModel::GetPlayer() {
    // Made in memory only: it replaces a stored record once that was loaded, not before.
    if (!player) MakeNewRecord();
    return *player;
}

void SaveModel::CreateSave() {
    // Must precede the write at the end of CheckSave, which may then replace a stored record.
    // GetPlayer makes the same kind of record without setting this.
    loaded = true;
    MakeNewRecord();
}

void SaveModel::MakeNewRecord() {
    // Assigned before CheckSave is called: that calls GetPlayer, which would come back here
    // without end if there were still no record.
    player = Save{};
    player->name = ViewUtils::GenerateUUID();
    CheckSave();
}

// Can run on every load, because ids already present are not added again. With defaults 1, 2, 3
// and a minimum of 2, a new record owns 1, 2, 3 and selects 1, 2. A record with enough selected
// galleries keeps its selection, and without a default array both lists stay as they are.
void SaveModel::CheckSave() {
    Save& record = GetPlayer();
    JsonNodePtr common = Config::Instance()->commonNode();
    JsonNodePtr defaultGallery = JsonExtention::GetNode(common, "defaultGallery", true);
    int minGalleryCount = JsonExtention::GetInt(common, "minGalleryCount", true, 0);
    if (defaultGallery && defaultGallery->IsArray()) {
        for (const JsonNodePtr& element : defaultGallery->Elements()) {
            int id = JsonExtention::ToInt(element);
            if (!Contains(record.galleryIds, id)) record.galleryIds.push_back(id);
            if (static_cast<int>(record.currentGalleryIds.size()) < minGalleryCount &&
                !Contains(record.currentGalleryIds, id)) {
                record.currentGalleryIds.push_back(id);
            }
        }
    }
    GalleryModel::RebuildLists();
    ForceStorageSave();
}

void SaveModel::ForceStorageSave() {
    // Any value under the key counts as a stored record here, even one that is not a text. With
    // nothing stored there is nothing to lose, so the write goes ahead before a load too.
    if (!loaded && PlayerPrefs::JsonOf(LocalSave::KEY_LOCAL_SAVE_USER)) {
        Log::Warning("SaveModel: the stored player record has not been loaded, so it is not replaced");
        return;
    }
    LocalSave::SaveUser(JsonMapper::ToText(GetPlayer()));
}

void SaveModel::AddGold(int value, bool showAnime) {
    Save& record = GetPlayer();
    // The sum is clamped to the int range, then raised to 0 if negative: 50 gold with a value of
    // -80 gives 0, not -30.
    record.gold = SaturatingAdd(record.gold, value);
    if (record.gold <= 0) record.gold = 0;
    // The pop-up gets the amount asked for, which can differ from the real change when the sum was
    // clamped.
    if (showAnime) OpenPopup(openGoldGainPopup, "gold-gain", value);
    ForceStorageSave();
    LocalSave::SyncPendingNow();
}

void SaveModel::UseGold(int value) {
    Save& record = GetPlayer();
    // Widened before the minus sign, because the negative of the lowest int does not fit in an
    // int.
    record.gold = SaturatingAdd(record.gold, -static_cast<std::int64_t>(value));
    if (record.gold <= 0) Log::Info("金币为负数");
    ForceStorageSave();
    LocalSave::SyncPendingNow();
}

bool SaveModel::CheckGold(int value, bool needTip) {
    bool enough = GetPlayer().gold >= value;
    if (!enough && needTip) OpenPopup(openGoldShortagePopup, "gold-shortage");
    return enough;
}

bool SaveModel::SoundSwith() { return GetPlayer().soundSwitch; }

void SaveModel::SoundSwith(bool on) {
    GetPlayer().soundSwitch = on;
    ForceStorageSave();
}

bool SaveModel::MusicSwith() { return GetPlayer().musicSwitch; }

void SaveModel::MusicSwith(bool on) {
    GetPlayer().musicSwitch = on;
    ForceStorageSave();
}

bool SaveModel::NotifySwitch() { return GetPlayer().notifySwitch; }

void SaveModel::NotifySwitch(bool on) { GetPlayer().notifySwitch = on; }

void SaveModel::LevelUp() {
    Save& record = GetPlayer();
    record.level = SaturatingAdd(record.level, 1);
    ForceStorageSave();
}

// The callback edits the live record, and a single write follows however many fields it touched.
// If it throws, no write happens here, but the edits it already made stay in memory.
void SaveModel::ChangeCurrentLevel(const std::function<void(CurrentLevel&)>& change) {
    change(GetPlayer().currentLevel);
    ForceStorageSave();
}

void SaveModel::ClearCurrentLevel() {
    ChangeCurrentLevel([](CurrentLevel& snapshot) { snapshot = CurrentLevel{}; });
}

bool SaveModel::IsGalleryUnlock(int galleryId) { return Contains(GetPlayer().galleryIds, galleryId); }

// Empties only the cell list; the bomb's index and seconds stay, whereas ClearCurrentLevel resets
// the whole snapshot.
void SaveModel::ResetItemList() {
    ChangeCurrentLevel([](CurrentLevel& snapshot) { snapshot.itemTypeList.clear(); });
}

void SaveModel::SnapshotCell(CurrentLevel& snapshot, int itemType, bool hasItem, bool isBomb, float nowSec) {
    // Empty cells are stored as -1 instead of being skipped, so a list index equals the cell's
    // place in the grid. A bomb in the third cell of the second row of a 6-column grid is pushed
    // ninth and gets index 8; a time of 12.7 is stored as 12.
    snapshot.itemTypeList.push_back(hasItem ? itemType : -1);
    if (isBomb) {
        snapshot.bobmPos = static_cast<int>(snapshot.itemTypeList.size()) - 1;
        snapshot.bobmTime = static_cast<int>(std::floor(nowSec));
    }
}

