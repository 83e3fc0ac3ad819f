// ThemeSelection: the theme chooser of the hall scene, the panel the main menu's Play
// opens. Each of its theme buttons is bound in the packaged view to OnClickPlay with a
// gallery id:
//   {"type": "Button", "onClick": [{"component": "ThemeSelection", "method": "OnClickPlay", "argument": 3}]}
// Whenever the panel opens, only the buttons of galleries the player owns show, each with
// the gallery's name in its "Name" label and its first picture in its "Preview" image; a
// button bound to OnClickBack (Back, and the dimmed area around the panel) closes it.
#pragma once

#include "platform/engine/Component.h"

class Button;

class ThemeSelection : public Component {
public:
    static constexpr const char* PLAY_METHOD = "OnClickPlay";

    // Stores gallery `i` under "Theme" as the next level's gallery and starts the level
    // behind the fake loading panel (the first-play tutorial instead, for a player who has
    // not finished it). The chooser closes.
    void OnClickPlay(int i);
    // Closes the chooser, back to the main menu.
    void OnClickBack();
    // Shows the buttons of owned galleries with their names and pictures.
    void Refresh();

    // Makes the type and its methods known to templates.
    static void Register();

protected:
    void OnEnable() override { Refresh(); }

private:
    // The gallery id a theme button passes; false for any other button.
    static bool BoundGallery(const Button& button, int& galleryId);
    void ClosePanel();
};
