// GetGoldUI: the gold-gain pop-up that every gold credit asking for it opens: the amount
// credited ("x" and the number) on a coin with light rays turning slowly behind it. A tap
// anywhere on it closes it.
#pragma once

#include "ui/UIBase.h"

#include <memory>

class GetGoldUI : public UIBase {
public:
    // Seconds the rays take for one full turn.
    static constexpr float RAY_TURN_SECONDS = 3.0f;

    // The amount shown.
    int gold = 0;

    static std::shared_ptr<GetGoldUI> Create(int gold);

    void Redisplay() override;
};
