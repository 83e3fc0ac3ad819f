/*
 * Finds each scene's template through the index, loads it and registers it with the engine; a
 * scene without an index path is passed on with a null template.
 */
#include "screens/GameScenes.h"

#include "config/IndexManager.h"
#include "config/iResourceManager.h"
#include "platform/resources/TemplateScene.h"

namespace GameScenes {

bool Register(Engine& engine) {
    bool ok = true;
    for (const char* scene : {LOADING, HALL}) {
        const std::string path = IndexManager::Instance()->getPrefabPath(scene);
        // The call stands left of "&& ok", so the second scene is registered even after the first
        // has failed.
        ok = RegisterTemplateScene(engine, scene, path.empty() ? nullptr : iResourceManager::LoadPrefab(path)) && ok;
    }
    return ok;
}

}  // namespace GameScenes
