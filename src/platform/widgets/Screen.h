// Screen: the size of the drawing surface in pixels. The window backend sets it when the
// window opens or is resized; headless runs keep the portrait default of the reference
// resolution.
#pragma once

#include "platform/engine/Math.h"

class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    static Vector2 size() { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    // Sizes below one pixel are raised to one, so scale factors stay finite.
    static void SetResolution(int width, int height);

private:
    static int width_;
    static int height_;
};
