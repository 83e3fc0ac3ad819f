/*
 * Ties each component class to the string it is looked up by; code and templates that use a name
 * must spell it exactly as here.
 */
#include "ui/UIComponents.h"

#include "platform/engine/ComponentRegistry.h"
#include "ui/base/BehaviourDelegate.h"
#include "ui/LoadingSpinner.h"
#include "ui/WaitingPanel.h"
#include "util/LocalizedText.h"

void RegisterUIComponents() {
    ComponentRegistry& registry = ComponentRegistry::Instance();
    registry.Register<WaitingPanel>("WaitingPanel");
    registry.Register<LoadingSpinner>("LoadingSpinner");
    registry.Register<BehaviourDelegate>("BehaviourDelegate");
    registry.Register<LocalizedText>("LocalizedText");
}
