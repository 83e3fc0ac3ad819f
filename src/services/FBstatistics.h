// FBstatistics: the game's door to the app-events analytics service. It starts the
// service at start-up and whenever the app comes back to the foreground, and every screen
// logs its events through LogEvent.
//
// Events the game logs (name: parameters):
//   "gamelevel": "name" ("level" + number), "ispassed", "getstars", "lefttime", "getcoins"
//   "gameend": "action" ("close" or "whatad"), "time"
//   "watchad", "clickreplay", "gamepause", "clickchange", "clickhelp": none
//   "clicktool": "name" ("refresh", "changepicture", "prompt" or "undo")
//   "chooseatlas": "name" (the gallery's name)
//   "clickswitch": "name" ("sound", "music" or "notifs"), "action" ("on" or "off")
// While a level played relaxed is open, every event also carries "mode" = "relaxed"
// (levelParameters, set by the game form).
#pragma once

#include "ui/base/PersistentSingleton.h"

#include <map>
#include <string>

class FBstatistics : public PersistentSingleton<FBstatistics> {
public:
    using Parameters = std::map<std::string, std::string>;

    // Reports an app activation, initialising the service first when it is not yet.
    void Init();
    // The app was paused (true) or resumed (false); the window losing and regaining the
    // focus is the desktop's pause and resume. A resume counts as a new start.
    void OnApplicationPause(bool pauseStatus) override;

    static void LogEvent(const std::string& key, const Parameters& parameters = {});
    // Parameters every event carries while the level that set them is open; an event's own
    // parameter of the same name wins.
    static inline Parameters levelParameters;
};
