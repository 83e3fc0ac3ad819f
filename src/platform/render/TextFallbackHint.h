// TextFallbackHint: the fallback hint every label is drawn with (TextStyle::fallbackHint).
// The game sets it when what decides the order of the fallback fonts changes (in a game of
// several languages, the language: its code names the faces to try first), and the
// Renderer draws every label again in the new order at its next frame.
#pragma once

#include <string>

class TextFallbackHint {
public:
    static void Use(std::string hint);
    static const std::string& Current();

private:
    static std::string& CurrentSlot();
};
