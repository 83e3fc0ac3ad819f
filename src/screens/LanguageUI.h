// LanguageUI: the settings' list of the game's languages, each in its own name, the current
// one marked. A tap on one makes it the player's language (stored, and every open screen
// shows its words from the next frame) and closes the list.
#pragma once

#include "ui/UIBase.h"

#include <memory>
#include <string>

class LanguageUI : public UIBase {
public:
    static constexpr const char* VIEW = "LanguageUI";
    // The list's one entry in the template, copied for every language and named by its code.
    static constexpr const char* ITEM = "Item";
    // From one entry's centre to the next one's, downwards.
    static constexpr float ITEM_STEP = 150.0f;

    static std::shared_ptr<LanguageUI> Create();
    void Redisplay() override;

private:
    void OnChoose(const std::string& code);
    // Draws an entry as the current language (green, checked) or as another one.
    static void MarkEntry(Node* entry, bool current);
};
