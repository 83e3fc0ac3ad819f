/*
 * Records kept nodes and destroys them in reverse order, skipping references that already read
 * null.
 */
#include "ui/base/AllSceneSingletonSet.h"

void AllSceneSingletonSet::Add(Node* node) { _ddolObjects.emplace_back(node); }

void AllSceneSingletonSet::DestroyAll() {
    for (auto it = _ddolObjects.rbegin(); it != _ddolObjects.rend(); ++it) {
        if (Node* node = it->Get()) Destroy(node);
    }
    _ddolObjects.clear();
}
