// SceneManager: the scene calls game code makes, forwarded to the current engine.
#pragma once

#include "platform/engine/AsyncOperation.h"
#include "platform/engine/Scene.h"

#include <functional>
#include <memory>
#include <string>

class SceneManager {
public:
    static void RegisterScene(const std::string& name, std::function<void()> builder);
    static bool LoadScene(const std::string& name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    static Scene& GetActiveScene();
};
