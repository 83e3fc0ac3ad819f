// TemplateScene: scenes described by view templates. Loading such a scene instantiates its
// template as the root of the new scene.
#pragma once

#include "platform/resources/ViewTemplate.h"

#include <memory>
#include <string>

class Engine;

// Registers `sceneName` with the engine. A null template (its file was missing or bad)
// registers nothing, with an error naming the scene.
bool RegisterTemplateScene(Engine& engine, const std::string& sceneName, std::shared_ptr<const ViewTemplate> view);
