// NoviceGuideUI: the first-play tutorial ("HOW TO PLAY"). Tapping any of its demonstration
// tiles moves its animation one step on (a straight link, one turn, two turns beside the
// forbidden third); OK starts the first level with the first gallery. It counts as seen
// from the moment it shows.
#pragma once

#include "platform/engine/Ref.h"
#include "ui/UIBase.h"

#include <memory>

class Animator;

class NoviceGuideUI : public UIBase {
public:
    static constexpr const char* VIEW = "NoviceGuide";
    // The animation parameter that selects the step shown.
    static constexpr const char* STATE_PARAMETER = "State";
    // The gallery the tutorial's level is skinned with.
    static constexpr int FIRST_THEME = 1;

    int state = 0;
    Ref<Animator> ani;

    static std::shared_ptr<NoviceGuideUI> Create();
    void Redisplay() override;

private:
    void OnClickStep();
    void OnClickOK();
};
