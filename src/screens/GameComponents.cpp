#include "screens/GameComponents.h"

#include "platform/audio/AudioComponents.h"
#include "platform/widgets/WidgetComponents.h"
#include "platform/engine/ComponentRegistry.h"
#include "screens/HallController.h"
#include "screens/Loadingsplash.h"
#include "screens/Modes.h"
#include "screens/ThemeSelection.h"
#include "ui/UIComponents.h"

void RegisterGameComponents() {
    RegisterWidgetComponents();
    RegisterAudioComponents();
    RegisterUIComponents();
    ComponentRegistry& registry = ComponentRegistry::Instance();
    registry.Register<Loadingsplash>("Loadingsplash");
    registry.Register<HallController>("HallController");
    registry.Register<Modes>("Modes");
    ThemeSelection::Register();
}
