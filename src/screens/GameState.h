// The game's class-wide state in one place: ResetGameState forgets all of it, and
// StartGameState is where a run of the game (and every form test) begins.
//
// Class-wide state lives in: the forms registry and stacks and the lobby hook (UIManager),
// the message center's listeners, the shared objects (Config, IndexManager, PopUpManager),
// the player record and its pop-up hooks (SaveModel), the device bridge's notice hook, the
// gallery lists, the local id, the resource caches and store, the list of kept singleton
// nodes and the clocks of the waiting panel, the level timer and the app-open expiry, and
// the services' settings. A new class-wide field is forgotten here too.
#pragma once

#include <memory>

class ResourceStore;

// Forgets every class-wide value the game holds; destroys no node (the engine owns those).
void ResetGameState();

// ResetGameState, then reads resources from `store` (the widgets resolve sprites, textures
// and materials through the game's cache), registers every component type and installs the
// screens' openers.
void StartGameState(std::shared_ptr<ResourceStore> store);
