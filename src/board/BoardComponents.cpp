/*
 * Registers the five board component types under their class names; this has to run before a
 * look-up by one of those names can succeed.
 */
#include "board/BoardComponents.h"

#include "board/Item.h"
#include "board/LineItem.h"
#include "board/Rotate.h"
#include "board/Star.h"
#include "board/TextTimer.h"
#include "platform/engine/ComponentRegistry.h"

void RegisterBoardComponents() {
    ComponentRegistry& registry = ComponentRegistry::Instance();
    registry.Register<Item>("Item");
    registry.Register<LineItem>("LineItem");
    registry.Register<Star>("Star");
    registry.Register<Rotate>("Rotate");
    registry.Register<TextTimer>("TextTimer");
}
