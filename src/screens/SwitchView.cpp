/*
 * Gives the two pictures below one button opposite flags, so that a refresh never leaves both or
 * neither switched on.
 */
#include "screens/SwitchView.h"

#include "util/ViewUtils.h"

std::string SwitchView::ButtonPath(const std::string& switchName) { return switchName + "/SwitchBtn"; }

void SwitchView::Refresh(const Node* parent, const std::string& switchName, bool on) {
    const std::string button = ButtonPath(switchName);
    ViewUtils::SetActive(parent, button + "/OnImage", on);
    ViewUtils::SetActive(parent, button + "/OffImage", !on);
}
