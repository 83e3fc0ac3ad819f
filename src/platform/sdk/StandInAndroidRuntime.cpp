/*
 * Stands in for the Java bridge by comparing class and member names. A caller reads the current
 * activity with GetStatic and passes it to CallStatic, which opens the store page.
 */
#include "platform/sdk/StandInAndroidRuntime.h"

#include "platform/engine/Application.h"
#include "platform/engine/Log.h"

#include <fmt/format.h>

namespace {
constexpr long long ACTIVITY_HANDLE = 1;
}

AndroidJavaObject StandInAndroidRuntime::GetStatic(const std::string& className, const std::string& field) {
    if (className == ENGINE_PLAYER_CLASS && field == CURRENT_ACTIVITY_FIELD) return {ACTIVITY_CLASS, ACTIVITY_HANDLE};
    Log::Error(fmt::format("AndroidRuntime: no static field {}.{}", className, field));
    // An unknown field gives a default-constructed object, along with the error in the log.
    return {};
}

bool StandInAndroidRuntime::CallStatic(const std::string& className, const std::string& method,
                                       const std::vector<AndroidJavaObject>& arguments) {
    if (className != EVALUATE_CLASS || method != EVALUATE_METHOD) {
        Log::Error(fmt::format("AndroidRuntime: no static method {}.{}", className, method));
        return false;
    }
    // The argument is recognised by its class name alone; the handle is not compared.
    if (arguments.size() != 1 || arguments[0].className != ACTIVITY_CLASS) {
        Log::Error(fmt::format("AndroidRuntime: {}.{} takes the current activity", className, method));
        return false;
    }
    // The rating prompt of a phone's store; here, the game's store page.
    if (storePageUrl_.empty()) {
        Log::Warning("AndroidRuntime: no store page address is set (storePage.url); the rating prompt opens nothing");
        // The call still counts as made, because false is kept for an unknown method or wrong
        // arguments.
        return true;
    }
    Application::OpenURL(storePageUrl_);
    return true;
}
