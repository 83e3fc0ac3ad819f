/*
 * Runs two walks over a subtree, sizes first and places second, both skipping inactive nodes with
 * all their descendants.
 */
#include "platform/widgets/LayoutRebuilder.h"

#include "platform/engine/Node.h"
#include "platform/widgets/ContentSizeFitter.h"
#include "platform/widgets/LayoutGroup.h"

namespace {
void FitSizes(Node& node) {
    if (!node.activeSelf()) return;
    for (Node* child : node.Children()) FitSizes(*child);
    for (ContentSizeFitter* fitter : node.GetComponents<ContentSizeFitter>()) {
        if (fitter->enabled()) fitter->Fit();
    }
}

// A group may resize its children, so it runs before their own groups, which then arrange within
// the final size.
void Arrange(Node& node) {
    if (!node.activeSelf()) return;
    for (LayoutGroup* group : node.GetComponents<LayoutGroup>()) {
        if (group->enabled()) group->ApplyLayout();
    }
    for (Node* child : node.Children()) Arrange(*child);
}
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(Node* root) {
    if (!root) return;
    FitSizes(*root);
    Arrange(*root);
}
