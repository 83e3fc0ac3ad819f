// LayoutRebuilder: lays out a subtree at once, rather than at the end of the frame: first
// every ContentSizeFitter from the leaves up (so a list's content has its size before its
// parent places it), then every LayoutGroup from the top down.
#pragma once

class Node;

class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(Node* root);
};
