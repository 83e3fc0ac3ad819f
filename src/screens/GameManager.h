// GameManager: the state of the whole run that outlives every scene and form, and the input
// every screen shares.
//
// Init is the start-up sequence, run once per process when the hall scene is entered: the
// configuration, the player record, the main menu, analytics, the bottom banner and the
// music, in that order; when something of the stored progress had to be kept aside, the
// main menu says so. Every frame it plays the click sound when a press lands on a button
// and quits at once on the back key, whatever screen is showing, and the first time in the
// run that the player's values cannot be stored it tells the player.
//
// gameNum and showInterstitial live only as long as the process: levels won since the
// lucky reward was last offered, and an interstitial owed at the next level start.
#pragma once

#include "ui/base/PersistentSingleton.h"

class GameManager : public PersistentSingleton<GameManager> {
public:
    static constexpr const char* BGM_PATH = "Sound/bg";
    static constexpr const char* CLICK_SOUND_PATH = "Sound/click";
    static constexpr const char* KEPT_ASIDE_NOTICE = "notice.kept_aside";  // string table ids
    static constexpr const char* CANNOT_SAVE_NOTICE = "notice.cannot_save";

    bool init = false;
    int gameNum = 0;
    bool showInterstitial = false;

    // The start-up sequence; does nothing once it has run in this process. A step that
    // throws ends the sequence there, and it is not tried again.
    void Init();

protected:
    void Update() override;

private:
    bool cannotSaveShown_ = false;
    double noticeShownUntil_ = 0.0;
};
