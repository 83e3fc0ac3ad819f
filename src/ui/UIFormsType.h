// UIFormsType: the canvas layer a form's view lives on. The layers are drawn in the order
// of these values; each has its own node under the user-interface canvas.
#pragma once

#include <cstdint>

enum class UIFormsType : std::int32_t {
    Normal = 0,       // "Normal": full screens
    Fixed = 1,        // "Fixed": bars that stay, with a mask of their own
    Middle = 2,       // "Middle"
    PopUp = 3,        // "PopUp": stacked pop-ups over the pop-up mask
    NoviceGuide = 4,  // "Novice": tutorial overlays
    Front = 5,        // "Front"
    Waiting = 6,      // not moved: the "Waiting" node holds the waiting panel only
};
