// ResourcesLoader: a simpler cached loader for view templates under "Prefabs/". Unlike
// iResourceManager it caches successful loads only and reports a miss every time, so a
// template that appears later (or a typo fixed in a test) is found on the next call.
#pragma once

#include "config/iResourceManager.h"
#include "platform/engine/Log.h"

#include <memory>
#include <string>
#include <unordered_map>

class Node;

class ResourcesLoader {
public:
    static inline std::unordered_map<std::string, Resource> resourceDic;

    template <class T>
    static std::shared_ptr<T> Load(const std::string& path) {
        if (auto cached = resourceDic.find(path); cached != resourceDic.end()) {
            const auto* typed = std::get_if<std::shared_ptr<T>>(&cached->second);
            return typed ? *typed : nullptr;
        }
        Resource loaded = iResourceManager::CurrentStore().Load(path, ResourceKindOf<T>::KIND);
        const auto* typed = std::get_if<std::shared_ptr<T>>(&loaded);
        if (!typed || !*typed) {
            Log::Error("Can't find resouces: " + path);
            return nullptr;
        }
        std::shared_ptr<T> resource = *typed;
        resourceDic.emplace(path, std::move(loaded));
        return resource;
    }

    // A new copy of the template "Prefabs/" + path under `parent` (null: a root of the
    // active scene); null when there is no such template.
    static Node* CreateObjFromPrefab(const std::string& path, Node* parent = nullptr);
};
