// UIFormsLucencyType: the mask a pop-up or fixed form puts under itself.
#pragma once

#include <cstdint>

enum class UIFormsLucencyType : std::int32_t {
    Lucency = 0,       // invisible, but it catches input
    Translucence = 1,  // black at alpha 180/255
    Impenetrable = 2,  // black at alpha 200/255
    Penetrate = 3,     // no mask: input reaches what lies below
    OpaqueBlack = 4,   // solid black
};
