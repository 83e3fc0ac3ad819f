// AllSceneSingletonSet: the nodes of the singletons kept across scenes, so they can be
// destroyed together.
#pragma once

#include "platform/engine/Node.h"
#include "platform/engine/Ref.h"

#include <vector>

class AllSceneSingletonSet {
public:
    static void Add(Node* node);
    // Destroys every listed node, the last one first, then empties the list.
    static void DestroyAll();
    // Empties the list and destroys nothing: for a reset whose engine took the nodes with it.
    static void Forget() { _ddolObjects.clear(); }
    static const std::vector<Ref<Node>>& Objects() { return _ddolObjects; }

private:
    static inline std::vector<Ref<Node>> _ddolObjects;
};
