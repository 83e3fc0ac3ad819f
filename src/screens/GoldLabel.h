// GoldLabel: keeps the text widget of its node showing the player's stored gold. It looks
// once a frame, after every change the frame made (taps, routines, advertisement rewards),
// so the label follows whatever changed the gold, from that same frame on; `onChanged` runs
// after the label has changed, for what else follows the gold (price colours).
#pragma once

#include "platform/engine/Component.h"

#include <functional>

class GoldLabel : public Component {
public:
    std::function<void()> onChanged;

    // Shows the stored amount now.
    void Refresh();

protected:
    void LateUpdate() override;

private:
    int shown_ = -1;
};
