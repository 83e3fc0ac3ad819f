// ViewUtils: red-dot badges.
#include "util/ViewUtils.h"

#include <string>

namespace {

// The name marks a badge that CreateAndSetRedSpot placed, and both it and RemoveRedSpot look a
// badge up by it, so a parent keeps one reusable badge.
constexpr const char* BADGE_NAME = "RedSpot";
constexpr const char* BADGE_PLACE_NAME = "RedSpotNode";
// Squared length, so an offset shorter than 0.00001 counts as zero and lets the "RedSpotNode"
// child decide the place.
constexpr float ZERO_POSITION_SQR = 1e-10f;

float SqrMagnitude(Vector3 v) { return v.x * v.x + v.y * v.y + v.z * v.z; }

}  // namespace

Node* ViewUtils::CreateRedSpot(const std::string& text, bool showPattern) {
    Node* badge = CreatePrefab(RED_SPOT_TEMPLATE);
    if (!badge) return nullptr;
    // Named as a fresh copy, so RemoveRedSpot finds badges placed without CreateAndSetRedSpot.
    badge->name = std::string(RED_SPOT_TEMPLATE) + "(Clone)";
    // The marker wins over the text: with `showPattern` set, `text` is ignored and the label stays
    // as the template has it.
    if (showPattern) {
        SetActive(badge, "Pattern", true);
    } else if (text.empty()) {
        SetActive(badge, "Label", false);
    } else {
        SetText(badge, "Label", text);
    }
    return badge;
}

Node* ViewUtils::CreateAndSetRedSpot(Node* parent, Vector3 position) {
    if (!parent) return nullptr;
    // An existing badge is only shown again; `position` is not applied to it.
    if (Node* existing = parent->Find(BADGE_NAME)) {
        existing->SetActive(true);
        return existing;
    }
    Node* badge = CreateRedSpot();
    if (!badge) return nullptr;
    badge->transform()->SetParent(parent, false);
    // Replaces the "(Clone)" name, without which the next call would miss this badge and add a
    // second one.
    badge->name = BADGE_NAME;
    if (SqrMagnitude(position) >= ZERO_POSITION_SQR) {
        badge->transform()->SetLocalPosition(position);
    } else if (Node* place = parent->Find(BADGE_PLACE_NAME)) {
        badge->transform()->SetLocalPosition(place->transform()->localPosition());
    }
    return badge;
}

Node* ViewUtils::CreateAndSetRedSpot(Node* parent) { return CreateAndSetRedSpot(parent, Vector3::zero()); }

void ViewUtils::RemoveRedSpot(Node* parent) {
    if (!parent) return;
    if (Node* badge = parent->Find(BADGE_NAME)) {
        // Hidden rather than destroyed, so the next CreateAndSetRedSpot can show the same node
        // again.
        badge->SetActive(false);
    } else if (Node* copy = parent->Find(std::string(BADGE_NAME) + "(Clone)")) {
        Destroy(copy);
    }
}

void ViewUtils::RefreshRedSpot(Node* parent, bool isShow) {
    if (isShow) {
        CreateAndSetRedSpot(parent);
    } else {
        RemoveRedSpot(parent);
    }
}
