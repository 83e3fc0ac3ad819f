/*
 * Turns a template path into a live node: cached load first, then instantiation under the parent.
 */
#include "config/ResourcesLoader.h"

#include "platform/resources/ViewTemplate.h"

Node* ResourcesLoader::CreateObjFromPrefab(const std::string& path, Node* parent) {
    std::shared_ptr<ViewTemplate> prefab = Load<ViewTemplate>("Prefabs/" + path);
    return prefab ? prefab->Instantiate(parent) : nullptr;
}
