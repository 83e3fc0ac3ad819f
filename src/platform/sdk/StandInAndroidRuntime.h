// StandInAndroidRuntime: the Android side of the app on this machine. It knows the engine's
// player class with its current activity and the game's own rating class, whose "evaluate"
// opens the store page in the browser (the window backend opens addresses; headless, the
// address is logged). Anything else is reported as missing, as the real bridge would.
#pragma once

#include "platform/sdk/AndroidRuntime.h"

class StandInAndroidRuntime final : public AndroidRuntime {
public:
    static constexpr const char* ACTIVITY_CLASS = "com.vestrel.puzzle.engine.GameActivity";
    static constexpr const char* EVALUATE_CLASS = "com.vestrel.puzzle.game.Evaluate";
    static constexpr const char* EVALUATE_METHOD = "evaluate";

    explicit StandInAndroidRuntime(std::string storePageUrl) : storePageUrl_(std::move(storePageUrl)) {}

    AndroidJavaObject GetStatic(const std::string& className, const std::string& field) override;
    bool CallStatic(const std::string& className, const std::string& method,
                    const std::vector<AndroidJavaObject>& arguments) override;

private:
    std::string storePageUrl_;
};
