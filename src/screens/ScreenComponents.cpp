/*
 * Ties the type names used in templates to their component classes, lets the theme selection
 * register itself, and sets the lobby creator. It must run before a template that names these
 * types is loaded.
 */
#include "screens/ScreenComponents.h"

#include "platform/engine/ComponentRegistry.h"
#include "screens/HallController.h"
#include "screens/Loadingsplash.h"
#include "screens/MainUI.h"
#include "screens/Modes.h"
#include "screens/ThemeSelection.h"
#include "ui/UIManager.h"

void RegisterScreenComponents() {
    ComponentRegistry& registry = ComponentRegistry::Instance();
    registry.Register<Loadingsplash>("Loadingsplash");
    registry.Register<HallController>("HallController");
    registry.Register<Modes>("Modes");
    ThemeSelection::Register();
    UIManager::SetLobbyViewCreator([] { MainUI::Create(); });
}
