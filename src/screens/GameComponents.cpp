/*
 * Gives the component registry the name and type of each component a view template can ask for.
 * The widget, audio, forms and service groups register through functions of their own, while the
 * board's and most of the screens' types are listed here directly.
 */
#include "screens/GameComponents.h"

#include "board/Item.h"
#include "board/LineItem.h"
#include "board/Rotate.h"
#include "board/Star.h"
#include "board/TextTimer.h"
#include "platform/audio/AudioComponents.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/widgets/WidgetComponents.h"
#include "screens/HallController.h"
#include "screens/Loadingsplash.h"
#include "screens/Modes.h"
#include "screens/ThemeSelection.h"
#include "services/ServiceObjects.h"
#include "ui/UIComponents.h"

void RegisterGameComponents() {
    RegisterWidgetComponents();
    RegisterAudioComponents();
    RegisterUIComponents();
    ComponentRegistry& registry = ComponentRegistry::Instance();
    // The string is the name templates use, so changing it also means changing the templates that
    // mention it.
    registry.Register<Item>("Item");
    registry.Register<LineItem>("LineItem");
    registry.Register<Star>("Star");
    registry.Register<Rotate>("Rotate");
    registry.Register<TextTimer>("TextTimer");
    ServiceObjects::RegisterComponents();
    registry.Register<Loadingsplash>("Loadingsplash");
    registry.Register<HallController>("HallController");
    registry.Register<Modes>("Modes");
    ThemeSelection::Register();
}
