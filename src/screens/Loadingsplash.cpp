#include "screens/Loadingsplash.h"

#include "platform/engine/Log.h"
#include "platform/engine/PropertyBag.h"
#include "platform/engine/Time.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"
#include "services/AD_Wrapper.h"
#include "services/ServiceObjects.h"
#include "ui/SceneManagerHelper.h"

#include <algorithm>
#include <cmath>

namespace {

// A missing node and a missing component both give null and one logged error; the callers test the
// refs before use, so the scene still loads without a bar.
template <class T>
T* FindBelow(const Node* node, const std::string& path) {
    Node* found = node->Find(path);
    T* component = found ? found->GetComponent<T>() : nullptr;
    if (!component) Log::Error("Loadingsplash: nothing to show at '" + path + "' below " + node->Path());
    return component;
}

}  // namespace

// A fill of 0.125 makes 12.5 and so "13%", while 0.004 rounds to 0 and leaves a bare "%".
std::string Loadingsplash::PercentText(float fill) {
    // Whole numbers, halves away from zero, and an empty number for zero.
    const long long percent = std::llround(static_cast<double>(fill) * 100.0);
    return (percent == 0 ? std::string() : std::to_string(percent)) + "%";
}

void Loadingsplash::Awake() {
    // The outside services start with the loading screen: they must be alive for its
    // app-open request and stay for the whole run.
    ServiceObjects::Create();
    bar = FindBelow<Image>(node(), barPath_);
    barText = FindBelow<Text>(node(), barTextPath_);
}

void Loadingsplash::Start() {
    StartCoroutine(Load());
    // Set before Fill starts, because Fill steps by it: a duration of 2 seconds gives 0.5 a
    // second, so a frame of 0.02 seconds adds 0.01.
    fillSpeed = 1.0f / fillDuration;
    if (bar) bar->SetFillAmount(0.0f);
    StartCoroutine(Fill());
}

void Loadingsplash::Update() {
    if (bar && barText) barText->text = PercentText(bar->fillAmount());
}

Routine Loadingsplash::Load() {
    co_await Wait::Seconds(loadDelay);
    // The app-open advertisement is loaded only once the player has answered the consent and
    // the service is up: asked for before, it could never be ready.
    for (float waited = 0.0f; waited < APP_OPEN_WAIT; waited += Time::deltaTime) {
        const AD_Wrapper* ads = AD_Wrapper::instance.Get();
        if (!ads || !ads->IsAppOpenPending()) break;
        co_await Wait::NextFrame();
    }
    if (AD_Wrapper* ads = AD_Wrapper::instance.Get()) ads->ShowAppOpen();
    SceneManagerHelper::Instance()->StartLoadScene(sceneName);
}

Routine Loadingsplash::Fill() {
    while (fillAmount < 1.0f) {
        fillAmount += fillSpeed * Time::deltaTime;
        // The last step can overshoot, say from 0.99 to 1.01; the clamp keeps the bar, and with it
        // the label, at 100%.
        if (bar) bar->SetFillAmount(std::clamp(fillAmount, 0.0f, 1.0f));
        co_await Wait::NextFrame();
    }
    if (bar) bar->SetFillAmount(1.0f);
}

// Each field is its own fallback, so a key left out of the template keeps the value the field
// already has.
void Loadingsplash::ReadProperties(const PropertyBag& properties) {
    barPath_ = properties.GetString("bar", barPath_);
    barTextPath_ = properties.GetString("barText", barTextPath_);
    sceneName = properties.GetString("sceneName", sceneName);
    loadDelay = properties.GetInt("loadDelay", loadDelay);
    fillDuration = properties.GetFloat("fillDuration", fillDuration);
}

void Loadingsplash::WriteProperties(PropertyBag& properties) const {
    properties.Set("bar", barPath_);
    properties.Set("barText", barTextPath_);
    properties.Set("sceneName", sceneName);
    properties.Set("loadDelay", loadDelay);
    properties.Set("fillDuration", fillDuration);
}
