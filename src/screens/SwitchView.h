// SwitchView: a player switch drawn as a button "<name>/SwitchBtn" with two pictures below
// it, "OnImage" and "OffImage", of which exactly one shows. The settings and pause forms
// share it.
#pragma once

#include <string>

class Node;

class SwitchView {
public:
    // Shows the on picture of the switch `switchName` below `parent` when `on`, the off
    // picture otherwise.
    static void Refresh(const Node* parent, const std::string& switchName, bool on);
    // "<switchName>/SwitchBtn": the button that toggles the switch.
    static std::string ButtonPath(const std::string& switchName);
};
