// GameScenes: the game's two scenes, each a view template: the loading screen that every
// run starts with, and the hall, where the start-up sequence runs and the menus live.
#pragma once

class Engine;

namespace GameScenes {

inline constexpr const char* LOADING = "Loading";
inline constexpr const char* HALL = "Hall";

// Registers both scenes with the engine from their templates (named like the scenes in
// the template index); false, with an error, when a template is missing.
bool Register(Engine& engine);

}  // namespace GameScenes
