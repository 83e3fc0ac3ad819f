// ViewUtils: small helpers the forms and the board use to reach into their view trees.
//
// Index
//   Templates    CreatePrefab, CreatePrefabAndSetParent
#pragma once

#include <string>

class Node;

class ViewUtils {
public:
    // --- Templates ------------------------------------------------------------------------
    // A new copy, as a root of the active scene, of the template named `path`: a short name
    // goes through the template index, a name with a slash is the path itself. Null when
    // the template cannot be loaded (an unknown name is warned by the index).
    static Node* CreatePrefab(const std::string& path);
    // CreatePrefab, attached under `parent` keeping its local placement; the copy or null.
    static Node* CreatePrefabAndSetParent(Node* parent, const std::string& path);
};
