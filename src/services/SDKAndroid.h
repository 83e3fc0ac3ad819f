// SDKAndroid: the device bridge of the Android build. Rating calls the game's Android class
// "com.vestrel.puzzle.game.Evaluate" with the current activity, which shows the store's
// rating prompt. Sharing composes, at the end of the frame, "I've reached level <level>, so
// interesting! Come and play Quorvane with me! <store page>", puts it on the clipboard and
// tells the player so.
#pragma once

#include "services/SDKDefault.h"

#include <string>

class SDKAndroid : public SDKDefault {
public:
    static constexpr const char* EVALUATE_CLASS = "com.vestrel.puzzle.game.Evaluate";
    static constexpr const char* EVALUATE_METHOD = "evaluate";
    static constexpr const char* COPIED_NOTICE = "share.copied";  // a string table id

    void Evaluate() override;
    void Share() override;

    // The message for a player on `level`.
    static std::string ShareMessage(int level, const std::string& storePageUrl);
};
