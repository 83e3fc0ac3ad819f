// PauseUI: the pause pop-up over a level. It answers the game form with a result code
// (continue, home, restart), always after it has closed, and toggles the music and sound
// switches of the player record and the "Relaxed" switch, which also changes the mode of
// the level under it at once.
#pragma once

#include "ui/UIBase.h"

#include <functional>
#include <memory>
#include <string>

class PauseUI : public UIBase {
public:
    static constexpr const char* VIEW = "PauseUI";

    // Where the pause form sends its result code: the game form's BackToGame.
    std::function<void(const std::string&)> callBack;

    static std::shared_ptr<PauseUI> Create(std::function<void(const std::string&)> cb);
    void Redisplay() override;

private:
    // Closes the form, then sends `code`, so the game form acts with the pause form gone.
    void Answer(const std::string& code);
    void OnClickSound();
    void OnClickMusic();
    void OnClickRelaxed();
};
