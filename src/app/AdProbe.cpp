/*
 * Passes button presses on to the ad facade and counts the rewards that come back. Each request
 * looks the facade up afresh and, when there is none, logs a warning and does nothing more. A paid
 * reward raises the count in a callback, and Refresh then writes it to the label, as Start does
 * for the initial zero.
 */
#include "app/AdProbe.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/PropertyBag.h"
#include "platform/widgets/ComponentMethods.h"
#include "platform/widgets/Text.h"
#include "services/AD_Wrapper.h"
#include "services/ServiceObjects.h"

#include <fmt/format.h>

namespace {
AD_Wrapper* Facade() {
    AD_Wrapper* wrapper = AD_Wrapper::instance.Get();
    if (!wrapper) Log::Warning("AdProbe: there is no ad facade");
    return wrapper;
}
}  // namespace

void AdProbe::Register() {
    ComponentRegistry::Instance().Register<AdProbe>("AdProbe");
    ComponentMethods& methods = ComponentMethods::Instance();
    methods.RegisterMethod<AdProbe>("ShowRewarded", &AdProbe::ShowRewarded);
    methods.RegisterMethod<AdProbe>("ShowBanner", &AdProbe::ShowBanner);
    methods.RegisterMethod<AdProbe>("ShowFakeLoading", &AdProbe::ShowFakeLoading);
}

void AdProbe::Start() {
    ServiceObjects::Create();
    Refresh();
}

void AdProbe::ShowRewarded() {
    AD_Wrapper* wrapper = Facade();
    if (!wrapper) return;
    // The reward can arrive after this component is gone, so the callback tests a Ref instead of
    // using a raw `this`.
    Ref<AdProbe> self = this;
    wrapper->ShowRewarded([self] {
        if (!self) return;
        ++self->rewards_;
        Log::Info(fmt::format("AdProbe {}: {} reward(s) paid", self->node()->Path(), self->rewards_));
        self->Refresh();
    });
}

void AdProbe::ShowBanner() {
    if (AD_Wrapper* wrapper = Facade()) wrapper->ShowBanner(AdPosition::Bottom, AdSize::Banner());
}

void AdProbe::ShowFakeLoading() {
    if (AD_Wrapper* wrapper = Facade()) wrapper->ShowFakeLoading(true);
}

void AdProbe::Refresh() const {
    // An empty path, a path that finds no node and a node without a Text each leave the screen as
    // it is.
    Node* target = label.empty() ? nullptr : node()->Find(label);
    if (Text* text = target ? target->GetComponent<Text>() : nullptr) text->text = std::to_string(rewards_);
}

void AdProbe::ReadProperties(const PropertyBag& properties) { label = properties.GetString("label", label); }
void AdProbe::WriteProperties(PropertyBag& properties) const { properties.Set("label", label); }
