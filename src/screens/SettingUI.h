// SettingUI: the settings pop-up of the main menu. It toggles the music, sound and
// notification switches of the player record and the "Relaxed" switch (the mode of levels
// started from now on), opens the language list, the statistics, the privacy and terms
// pages in the browser, asks for a store rating and shares the game.
#pragma once

#include "ui/UIBase.h"

#include <memory>
#include <string>

class SettingUI : public UIBase {
public:
    static constexpr const char* VIEW = "SettingUI";

    static std::shared_ptr<SettingUI> Create();
    void Redisplay() override;

private:
    void OnClickSound();
    void OnClickMusic();
    void OnClickNotify();
    void OnClickRelaxed();
    void OnClickVibrate();
    void OnClickPrivacy();
    void OnClickTerms();
    // Logs "clickswitch" naming the state the switch is being set to.
    static void LogSwitch(const std::string& name, bool onBeforeTap);
    static void OpenPage(const std::string& address, const char* page);
};
