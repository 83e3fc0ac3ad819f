/*
 * Makes new nodes from prefabs: the index turns a path into a resource path, whose loaded template
 * is instantiated.
 */
#include "util/ViewUtils.h"

#include "config/IndexManager.h"
#include "config/iResourceManager.h"
#include "platform/engine/Node.h"

Node* ViewUtils::CreatePrefab(const std::string& path) {
    const std::string resourcePath = IndexManager::Instance()->getPrefabPath(path);
    if (resourcePath.empty()) return nullptr;
    std::shared_ptr<ViewTemplate> prefab = iResourceManager::LoadPrefab(resourcePath);
    return prefab ? prefab->Instantiate(nullptr) : nullptr;
}

Node* ViewUtils::CreatePrefabAndSetParent(Node* parent, const std::string& path) {
    Node* copy = CreatePrefab(path);
    // A failed creation passes through as null, and without a parent the copy stays where
    // CreatePrefab left it.
    if (copy && parent) copy->transform()->SetParent(parent, false);
    return copy;
}
