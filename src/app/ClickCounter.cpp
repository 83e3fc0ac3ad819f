/*
 * Keeps a number that goes up by one with each call of Count and writes it into a text label.
 * Register must run before templates can name the type or bind its method; Start then loads a
 * stored count and shows it.
 */
#include "app/ClickCounter.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/PropertyBag.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/widgets/ComponentMethods.h"
#include "platform/widgets/Text.h"

#include <fmt/format.h>

void ClickCounter::Register() {
    ComponentRegistry::Instance().Register<ClickCounter>("ClickCounter");
    ComponentMethods::Instance().RegisterMethod<ClickCounter>("Count", &ClickCounter::Count);
}

void ClickCounter::Start() {
    // A count kept from an earlier run carries on.
    if (!prefsKey.empty()) count_ = PlayerPrefs::GetInt(prefsKey, 0);
    Show();
}

void ClickCounter::Count() {
    // Stored on every call, so the next Start with the same key continues from here.
    ++count_;
    if (!prefsKey.empty()) PlayerPrefs::SetInt(prefsKey, count_);
    Log::Info(fmt::format("ClickCounter {}: {}", node()->Path(), count_));
    Show();
}

void ClickCounter::Show() const {
    // An empty label means the count is not shown, without a warning; a path that finds no Text is
    // logged.
    if (label.empty()) return;
    Node* target = node()->Find(label);
    Text* text = target ? target->GetComponent<Text>() : nullptr;
    if (!text) {
        Log::Warning(fmt::format("ClickCounter {}: no label at '{}'", node()->Path(), label));
        return;
    }
    text->text = std::to_string(count_);
}

void ClickCounter::ReadProperties(const PropertyBag& properties) {
    // The current value is the fallback, so a missing property leaves the field unchanged.
    label = properties.GetString("label", label);
    prefsKey = properties.GetString("prefsKey", prefsKey);
}

void ClickCounter::WriteProperties(PropertyBag& properties) const {
    properties.Set("label", label);
    properties.Set("prefsKey", prefsKey);
}
