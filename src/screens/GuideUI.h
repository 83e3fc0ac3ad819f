// GuideUI: the spotlight over the board. A copy of one node stands above a dark cover,
// with a tip box above it kept inside the screen; the node itself hides until a tap
// anywhere closes the overlay. The game form shows it once per player on the bomb tile.
#pragma once

#include "platform/engine/Ref.h"
#include "ui/UIBase.h"

#include <functional>
#include <memory>
#include <string>

class GuideUI : public UIBase {
public:
    static constexpr const char* VIEW = "GuideUI";
    // How far above the highlighted node the tip box stands.
    static constexpr float TIP_RISE = 200.0f;

    Ref<Node> oriObj;                // the node highlighted, hidden while the overlay shows
    std::function<void()> callback;  // called when the overlay closes; may be empty
    std::string tip;

    static std::shared_ptr<GuideUI> Create(Node* oriObj, std::function<void()> callback, const std::string& tip);
    void Redisplay() override;
    // The overlay's view is gone: the node shows again and the callback runs.
    void OnDestroyRoot() override;

private:
    // Places "GuideTip" above the copy at `copyPosition`, inside the screen sideways and
    // below its top edge.
    void PlaceTip(const Vector3& copyPosition);
};
