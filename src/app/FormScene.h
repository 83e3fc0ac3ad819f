// FormScene: a developer's scene that opens one form of the main menu on its own, over the
// player's record as start-up loads it, so the form can be looked at, screenshotted and
// driven through automation without going through the menu (`--open-form NAME`).
#pragma once

#include <string>
#include <vector>

class FormScene {
public:
    static constexpr const char* SCENE_NAME = "FormScene";

    // The forms it can open, by view name.
    static std::vector<std::string> FormNames();
    static bool Knows(const std::string& formName);
    // Makes the service objects (ads, consent: on a first run the consent dialog shows over
    // the form), loads the configuration and the player record, starts the analytics
    // service and opens the form as the menu would.
    static void Build(const std::string& formName);
};
