/*
 * Keeps one level record in memory and mirrors it as JSON text in the preferences. Begin chooses
 * between the stored record and a new one, Current hands it out for changes, and Store writes
 * those changes back.
 */
#include "progress/LevelPlayModel.h"

#include "platform/engine/Log.h"
#include "platform/json/JsonMapper.h"
#include "platform/prefs/PlayerPrefs.h"

#include <fmt/format.h>

#include <optional>

namespace {

// Empty means nothing has been loaded yet. Begin and Current return references into this object,
// so they must not be used after Reset.
std::optional<LevelPlay>& Held() {
    static std::optional<LevelPlay> current;
    return current;
}

LevelPlay Stored() {
    const std::string text = PlayerPrefs::GetString(LevelPlayModel::LEVEL_PLAY_KEY);
    if (text.empty()) return {};
    JsonResult<LevelPlay> mapped = JsonMapper::FromText<LevelPlay>(text);
    if (mapped.Ok()) return mapped.value;
    Log::Warning(fmt::format("LevelPlayModel: the text under \"{}\" is not a level record ({}); the level starts "
                             "a new one",
                             LevelPlayModel::LEVEL_PLAY_KEY, mapped.error));
    return {};
}

}  // namespace

bool LevelPlayModel::RelaxedSwitch() { return PlayerPrefs::GetInt(RELAXED_KEY, 0) == 1; }

void LevelPlayModel::SetRelaxedSwitch(bool on) {
    PlayerPrefs::SetInt(RELAXED_KEY, on ? 1 : 0);
    PlayerPrefs::Save();
}

LevelPlay& LevelPlayModel::Begin(int level, bool resume) {
    LevelPlay stored = Stored();
    // Resuming level 8 with a stored record of level 7 also starts afresh.
    if (!resume || stored.level != level) {
        stored = LevelPlay{};
        stored.level = level;
        stored.relaxed = RelaxedSwitch();
    }
    // Must precede Store, which writes whatever Current returns.
    Held() = stored;
    Store();
    return *Held();
}

LevelPlay& LevelPlayModel::Current() {
    if (!Held()) Held() = Stored();
    return *Held();
}

void LevelPlayModel::Store() { PlayerPrefs::SetString(LEVEL_PLAY_KEY, JsonMapper::ToText(Current())); }

void LevelPlayModel::Reset() { Held().reset(); }
