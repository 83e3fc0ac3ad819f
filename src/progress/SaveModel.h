// SaveModel: the one player record of the game, its loading and migration at start-up, and
// every operation that changes it.
//
// Each changing operation writes the whole record to the preference store ("USER_SAVE",
// flushed) before it returns; the one exception is the NotifySwitch setter, whose change
// travels with the next write of any kind. Code that changes fields of the record directly
// calls ForceStorageSave itself; the level in progress is changed through ChangeCurrentLevel
// only. A write reaches the disk's sync at the checkpoints: gold changes here, the level's
// start and result and leaving it in the game form (LocalSave::SyncPendingNow).
//
// A stored record is never lost. Text that is not a JSON object, or a "USER_SAVE" that is
// not a text at all, is copied byte for byte to "USER_SAVE_UNREADABLE_<n>" (the first free
// n) with an error in the log, and the player starts with a new record. A record with some
// members that cannot be read keeps the others: each unreadable member takes its default
// and is named in the log, and the whole stored text is copied aside the same way.
// keptAside then tells the main menu to tell the player.
//
// A record is written only once the stored one was loaded (DeSerialize): a record made in
// memory before that (by a report at the end of an interrupted run) never replaces it.
// Gold, level and stars saturate at the int range's ends.
#pragma once

#include "progress/Save.h"

#include <functional>
#include <vector>
#include <optional>
#include <string>
#include <type_traits>

class SaveModel {
public:
    static constexpr const char* UNREADABLE_KEY_PREFIX = "USER_SAVE_UNREADABLE_";

    // The record in memory; absent until loaded or created.
    static inline std::optional<Save> player;
    // Something of the stored record could not be read at start-up and was kept aside;
    // the main menu tells the player once and clears it.
    static inline bool keptAside = false;
    // DeSerialize has run: from now on the record in memory replaces the stored one.
    static inline bool loaded = false;

    // How the gold pop-ups open. The forms that own them sit above this layer, so they
    // register themselves here when the screens start.
    static inline std::function<void(int value)> openGoldGainPopup;
    static inline std::function<void()> openGoldShortagePopup;

    // Start-up load: the stored record mapped onto a default one and migrated, or a new
    // record when none is stored (or the stored one is unreadable).
    static void DeSerialize();
    // The record; a new one when none is in memory (stored only when no record is stored or
    // the stored one was loaded).
    static Save& GetPlayer();
    // A new default record with a fresh name, made current and migrated; it replaces the
    // stored one.
    static void CreateSave();
    // Adds the default galleries the record lacks and tops the selection up to
    // "minGalleryCount" from them, rebuilds the gallery lists, and writes the record.
    static void CheckSave();
    // Writes the whole record now.
    static void ForceStorageSave();

    // A result of 0 or less becomes 0. With showAnime the gold-gain pop-up opens.
    static void AddGold(int value, bool showAnime = true);
    // No floor: callers check CheckGold first.
    static void UseGold(int value);
    // Whether the player has at least `value` gold; when not and needTip, the gold-shortage
    // pop-up opens. Changes nothing.
    static bool CheckGold(int value, bool needTip = true);

    static bool SoundSwith();
    static void SoundSwith(bool on);
    static bool MusicSwith();
    static void MusicSwith(bool on);
    static bool NotifySwitch();
    // In memory only; stored with the next write.
    static void NotifySwitch(bool on);

    static void LevelUp();
    // The one door for the level in progress: `change` edits the snapshot, then the record
    // is written. Every change of the snapshot, here and in the game form, comes through it.
    static void ChangeCurrentLevel(const std::function<void(CurrentLevel&)>& change);
    static void ClearCurrentLevel();
    static bool IsGalleryUnlock(int galleryId);

    // Rebuilds the board snapshot from the game form's grid: a list of rows over the whole
    // grid, ring included, of cells (or pointers or Refs to cells) with `itemType`,
    // `hasItem`, `isBomb` and `nowSec`. The bomb's index and seconds are taken from the cell
    // marked as bomb and keep their previous values when none is. Then writes.
    template <typename Grid>
    static void ResetItemList(const Grid& itemList);
    // The same without a grid: the snapshot's board becomes empty.
    static void ResetItemList();


private:
    static void SnapshotCell(CurrentLevel& snapshot, int itemType, bool hasItem, bool isBomb, float nowSec);
    // Keeps unreadable stored text under the first free backup key; returns that key.
    static std::string KeepUnreadable(const std::string& text);
    static void MakeNewRecord();
    // The stored record as far as it can be read; none when nothing of it can be.
    static std::optional<Save> ReadStored(const std::string& text);

    template <typename Cell>
    static const auto* CellOf(const Cell& cell) {
        if constexpr (std::is_pointer_v<Cell> || requires { cell.Get(); } || requires { cell.get(); }) {
            return cell ? &*cell : nullptr;
        } else {
            return &cell;
        }
    }
};

template <typename Grid>
void SaveModel::ResetItemList(const Grid& itemList) {
    ChangeCurrentLevel([&itemList](CurrentLevel& snapshot) {
        snapshot.itemTypeList.clear();
        for (const auto& row : itemList) {
            for (const auto& cell : row) {
                // A cell whose view is gone counts as empty, so the indexes of the others stay put.
                if (const auto* item = CellOf(cell)) {
                    SnapshotCell(snapshot, item->itemType, item->hasItem, item->isBomb, item->nowSec);
                } else {
                    SnapshotCell(snapshot, -1, false, false, 0.0f);
                }
            }
        }
    });
}
