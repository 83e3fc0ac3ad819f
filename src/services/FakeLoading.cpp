/*
 * Fills a bar over game time, then hides the panel and starts what comes next. OnEnable restarts
 * the fill, Update moves it on each frame, and OnDisable takes the MREC away. The interstitial and
 * the listeners belong to a completed fill, so a panel hidden early by other code triggers
 * neither.
 */
#include "services/FakeLoading.h"

#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/PropertyBag.h"
#include "platform/engine/Time.h"
#include "platform/widgets/Image.h"
#include "services/AD_Wrapper.h"

#include <algorithm>

void FakeLoading::Awake() {
    Node* bar = node()->Find(fillSliderPath_);
    fillSlider = bar ? bar->GetComponent<Image>() : nullptr;
    if (!fillSlider) Log::Warning("FakeLoading on '" + node()->Path() + "': no bar image at '" + fillSliderPath_ + "'");
}

void FakeLoading::OnEnable() {
    initialFillValue = 0.0f;
    if (fillSlider) fillSlider->SetFillAmount(0.0f);
    isFilling = true;
    fillStartTime = Time::time;
}

void FakeLoading::Update() {
    if (!isFilling) return;
    // Without a bar image the fill reads as the start value 0, so the time still runs out and the
    // listeners are still called.
    const float fill = fillSlider ? fillSlider->fillAmount() : initialFillValue;
    if (fill == targetFillValue) return;
    const double elapsed = Time::time - fillStartTime;
    // After 2 of 5 seconds the progress is 0.4. A `fillingTime` of zero or less gives 1 at once
    // and avoids the division.
    const float progress = fillingTime > 0.0f ? std::clamp(static_cast<float>(elapsed / fillingTime), 0.0f, 1.0f) : 1.0f;
    if (fillSlider) fillSlider->SetFillAmount(initialFillValue + (targetFillValue - initialFillValue) * progress);
    // Ends on the progress just drawn, not on the seconds: a frame a hair short of fillingTime
    // rounds the progress to 1 and fills the bar, and a full bar is never looked at again.
    if (progress < 1.0f) return;
    if (fillSlider) fillSlider->SetFillAmount(targetFillValue);
    // Hiding comes first, so the panel is out of the way before the interstitial and the
    // listeners.
    node()->SetActive(false);
    if (ShowInterOnDisable) {
        if (AD_Wrapper* wrapper = AD_Wrapper::instance.Get()) wrapper->ShowInterstitial();
    }
    Action.Invoke(node());
    isFilling = false;
}

void FakeLoading::OnDisable() {
    if (AD_Wrapper* wrapper = AD_Wrapper::instance.Get()) wrapper->HideMREC();
}

void FakeLoading::ReadProperties(const PropertyBag& properties) {
    // The current value serves as the default, so a property left out changes nothing.
    fillSliderPath_ = properties.GetString("fillSlider", fillSliderPath_);
    targetFillValue = properties.GetFloat("targetFillValue", targetFillValue);
    fillingTime = properties.GetFloat("fillingTime", fillingTime);
    if (const auto* bindings = properties.GetRaw("Action")) Action.ReadBindings(*bindings, "FakeLoading Action");
}

void FakeLoading::WriteProperties(PropertyBag& properties) const {
    properties.Set("fillSlider", fillSliderPath_);
    properties.Set("targetFillValue", targetFillValue);
    properties.Set("fillingTime", fillingTime);
    properties.SetRaw("Action", Action.WriteBindings());
}
