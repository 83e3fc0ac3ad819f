/*
 * Opens the game form on a given level once the configuration and player record are loaded and the
 * level and gallery are stored, since the form is created last.
 */
#include "app/LevelShortcut.h"

#include "board/GameUI.h"
#include "config/Config.h"
#include "platform/engine/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "progress/SaveModel.h"
#include "services/ServiceObjects.h"

#include <fmt/format.h>

bool LevelShortcut::Open(int level, bool withAds) {
    if (!Config::Instance()->Init()) {
        Log::Error("LevelShortcut: the configuration cannot be loaded, so no level opens");
        return false;
    }
    SaveModel::DeSerialize();
    Save& player = SaveModel::GetPlayer();
    // No save is forced when the record already has this level.
    if (player.level != level) {
        player.level = level;
        SaveModel::ForceStorageSave();
    }
    // A gallery the player has already chosen is kept.
    if (!PlayerPrefs::HasKey(GameUI::THEME_KEY)) PlayerPrefs::SetInt(GameUI::THEME_KEY, DEFAULT_THEME);
    Log::Info(fmt::format("LevelShortcut: opening level {} with gallery {}", level,
                          PlayerPrefs::GetInt(GameUI::THEME_KEY, DEFAULT_THEME)));
    if (withAds) ServiceObjects::Create();
    GameUI::Create();
    return true;
}
