/*
 * Ties a view template to a scene name: the engine gets a callback that shares ownership of the
 * template and instantiates it without a parent.
 */
#include "platform/resources/TemplateScene.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

bool RegisterTemplateScene(Engine& engine, const std::string& sceneName, std::shared_ptr<const ViewTemplate> view) {
    if (!view) {
        Log::Error("Scene '" + sceneName + "' is not registered: its view template could not be loaded");
        return false;
    }
    engine.RegisterScene(sceneName, [view] { view->Instantiate(nullptr); });
    return true;
}
