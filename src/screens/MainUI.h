// MainUI: the main menu: the gold counter, Play, and the gallery, help and settings
// buttons. Play opens the theme chooser of the hall scene, or the first-play tutorial for a
// player who has not seen it. The gold shown is the stored gold, from the frame it changes
// (a purchase in the gallery over the menu, say).
#pragma once

#include "platform/engine/Ref.h"
#include "ui/UIBase.h"

#include <memory>

class MainUI : public UIBase {
public:
    static constexpr const char* VIEW = "MainUI";

    // Opens a new main menu as a normal form.
    static std::shared_ptr<MainUI> Create();

    void Redisplay() override;
    void Show() override;

    Ref<Text> goldText;

private:
    void Refresh();
    void OnClickPlay();
    void OnClickClear();
    void OnClickGallery();
    void OnClickHelp();
};
