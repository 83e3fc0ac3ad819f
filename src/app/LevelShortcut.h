// LevelShortcut: a developer aid that opens the game form on a chosen level straight from
// the start (`--play-level N`), without the main menu and the theme chooser in between.
// It runs the loads the start-up sequence makes (configuration, player record), sets the
// player's level to N, stores gallery 1 under "Theme" when no gallery is stored, and opens
// the level as Play would. With the ad services asked for (`--with-ads`) it also makes them
// as the loading screen does, so the result screens' advertisements can be watched.
#pragma once

class LevelShortcut {
public:
    static constexpr const char* SCENE_NAME = "LevelShortcut";
    static constexpr int DEFAULT_THEME = 1;

    // False, logged, when the configuration cannot be loaded.
    static bool Open(int level, bool withAds = false);
};
