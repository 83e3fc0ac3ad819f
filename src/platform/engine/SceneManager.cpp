/*
 * Forwards each scene call to the current engine and keeps no state itself, so an engine must be
 * current before any of these functions is called.
 */
#include "platform/engine/SceneManager.h"

#include "platform/engine/Engine.h"

void SceneManager::RegisterScene(const std::string& name, std::function<void()> builder) {
    Engine::Current()->RegisterScene(name, std::move(builder));
}

bool SceneManager::LoadScene(const std::string& name) { return Engine::Current()->LoadScene(name); }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    return Engine::Current()->LoadSceneAsync(name);
}

Scene& SceneManager::GetActiveScene() { return Engine::Current()->ActiveScene(); }
