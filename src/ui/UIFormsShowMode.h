// UIFormsShowMode: how the forms manager shows a form and how it closes it again.
#pragma once

#include <cstdint>

enum class UIFormsShowMode : std::int32_t {
    Normal = 0,         // a full screen on the normal stack; replaces the other normal views
    ReverseChange = 1,  // showing only drops the old view and applies the clearing flags
    HideOther = 2,      // hides every registered form and goes on the normal stack
    PopUp = 3,          // pushed on the pop-up stack over the current normal form
    Mixed = 4,          // shown beside the others; replaces a registered form of its name
    NoviceGuide = 5,    // tutorial overlay; hides the top pop-up while it shows
    Simple = 6,         // registered and attached only
};
