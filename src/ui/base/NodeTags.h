// NodeTags: finding a node by its tag across the loaded scenes, as the framework finds
// its canvas ("_TagCanvas") and its camera ("_TagUICamera").
#pragma once

#include <string_view>

class Node;

class NodeTags {
public:
    // The first active node carrying `tag`, kept scene first, then depth-first in sibling
    // order; null when there is none or no engine runs.
    static Node* FindWithTag(std::string_view tag);
};
