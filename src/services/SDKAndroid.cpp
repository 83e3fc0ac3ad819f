/*
 * Reaches the Android runtime for the rating prompt and puts the share text on the clipboard.
 */
#include "services/SDKAndroid.h"

#include "config/Strings.h"
#include "platform/engine/Log.h"
#include "platform/sdk/AndroidRuntime.h"
#include "platform/sdk/DeviceClipboard.h"
#include "platform/sdk/SdkServices.h"
#include "progress/SaveModel.h"
#include "services/ServiceSettings.h"
#include "ui/base/CoroutineHelper.h"

void SDKAndroid::Evaluate() {
    // The bridge pointer may be null; the rating request then ends with a logged error.
    AndroidRuntime* android = SdkServices::android;
    if (!android) {
        Log::Error("SDKAndroid: no bridge to the Android runtime");
        return;
    }
    const AndroidJavaObject activity = android->GetStatic(ENGINE_PLAYER_CLASS, CURRENT_ACTIVITY_FIELD);
    android->CallStatic(EVALUATE_CLASS, EVALUATE_METHOD, {activity});
}

void SDKAndroid::Share() {
    // The callback captures nothing, so level and store address are read when the frame ends, not
    // when Share is called.
    CoroutineHelper::Instance()->WaitForEndOfFrame([] {
        const std::string message = ShareMessage(SaveModel::GetPlayer().level, ServiceSettings::Current().storePageUrl);
        DeviceClipboard::SetText(message);
        // The hook may be empty; the message is on the clipboard either way.
        if (showNotice) showNotice(Strings::Get(COPIED_NOTICE));
    });
}

std::string SDKAndroid::ShareMessage(int level, const std::string& storePageUrl) {
    return "I've reached level " + std::to_string(level) + ", so interesting! Come and play Quorvane with me! " + storePageUrl;
}
