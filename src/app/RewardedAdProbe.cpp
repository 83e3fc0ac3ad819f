/*
 * Counts the rewards paid by the ad facade and shows the count in a label. Start makes the
 * services and draws the first count; Show passes a callback that adds one, logs and redraws
 * through Refresh.
 */
#include "app/RewardedAdProbe.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/PropertyBag.h"
#include "platform/widgets/ComponentMethods.h"
#include "platform/widgets/Text.h"
#include "services/AD_Wrapper.h"
#include "services/ServiceObjects.h"

#include <fmt/format.h>

void RewardedAdProbe::Register() {
    ComponentRegistry::Instance().Register<RewardedAdProbe>("RewardedAdProbe");
    ComponentMethods::Instance().RegisterMethod<RewardedAdProbe>("Show", &RewardedAdProbe::Show);
}

void RewardedAdProbe::Start() {
    ServiceObjects::Create();
    Refresh();
}

void RewardedAdProbe::Show() {
    AD_Wrapper* wrapper = AD_Wrapper::instance.Get();
    if (!wrapper) {
        Log::Warning("RewardedAdProbe: there is no ad facade");
        return;
    }
    // The callback may run after this component has gone; the reference then tests false and the
    // reward is not counted.
    Ref<RewardedAdProbe> self = this;
    wrapper->ShowRewarded([self] {
        if (!self) return;
        ++self->rewards_;
        Log::Info(fmt::format("RewardedAdProbe {}: {} reward(s) paid", self->node()->Path(), self->rewards_));
        self->Refresh();
    });
}

// Having no label, or one that is not found, is allowed: the count still grows and can be read
// through rewards().
void RewardedAdProbe::Refresh() const {
    Node* target = label.empty() ? nullptr : node()->Find(label);
    if (Text* text = target ? target->GetComponent<Text>() : nullptr) text->text = std::to_string(rewards_);
}

void RewardedAdProbe::ReadProperties(const PropertyBag& properties) { label = properties.GetString("label", label); }
void RewardedAdProbe::WriteProperties(PropertyBag& properties) const { properties.Set("label", label); }
