// NodeReport: the node tree as outside tools see it: nodes found by path, where a node is
// on the screen, and JSON descriptions of nodes and of the whole active tree.
#pragma once

#include "platform/engine/Math.h"

#include <nlohmann/json.hpp>

#include <string_view>

class Engine;
class Node;

class NodeReport {
public:
    // The node at `path` ("Canvas/Panel/Play"): the first part names a root of a loaded
    // scene (the kept scene's roots first), the rest is a path below it. A step "Name#n"
    // that names no node itself picks the n-th node named "Name" among its siblings,
    // counted from 0 in sibling order ("Board/Tile#7"). Null when absent.
    static Node* Find(Engine& engine, std::string_view path);
    // The node's rectangle on the screen, in screen pixels with the origin at the lower-left
    // corner (as pointer positions are given): the box around its four corners.
    static Rect ScreenRect(const Node& node);
    // Its graphic's alpha times the canvas groups' above it (1 for a node without one).
    static float EffectiveAlpha(const Node& node);

    // {"exists", "path", "activeSelf", "activeInHierarchy", "rect", and where the node has
    // them "text", "sprite", "color", "alpha"}; {"exists": false} for null.
    static nlohmann::ordered_json Describe(const Node* node);
    // Every active node of the loaded scenes: [{"name", "text"?, "children"?}...]; with
    // `detail` each node also has "rect", "sprite" (where it has an image) and "alpha" as
    // Describe gives them.
    static nlohmann::ordered_json ActiveTree(Engine& engine, bool detail = false);
};
