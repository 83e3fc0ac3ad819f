// ViewTemplate: a ready-made node tree read from a .prefab.json file (format in
// resources/Prefabs/README.md) that can be copied into the scene any number of times.
//
// Instantiating builds the whole tree off-scene first and attaches it only when every
// component exists, so Awake and OnEnable run once, on a complete tree, and a template
// that names an unknown component type leaves no trace but an error naming its file.
#pragma once

#include "platform/resources/TemplateNode.h"

#include <memory>
#include <string>
#include <string_view>

class Node;

class ViewTemplate {
public:
    ViewTemplate(std::string fileName, TemplateNode root);

    // Parses template text; null (with an error naming `fileName`) when it is not a template.
    static std::shared_ptr<ViewTemplate> Parse(std::string_view text, std::string fileName);

    const std::string& fileName() const { return fileName_; }
    const TemplateNode& root() const { return root_; }
    int NodeCount() const;

    // A copy of the tree outside every scene, its components asleep; null (error logged)
    // when a component type is unknown.
    std::unique_ptr<Node> BuildDetached() const;
    // Builds and attaches the copy under `parent` (null: a root of the active scene), which
    // wakes its components. Null when building fails.
    Node* Instantiate(Node* parent = nullptr) const;

private:
    bool BuildNode(const TemplateNode& source, Node& target, const std::string& path) const;

    std::string fileName_;
    TemplateNode root_;
    // Unknown property names are reported at the first instantiation only; a tile template
    // copied for every cell would otherwise repeat the same warning many times.
    mutable bool propertiesReported_ = false;
};
