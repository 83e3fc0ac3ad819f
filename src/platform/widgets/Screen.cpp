/*
 * Stores one drawing-surface size for the whole program, clamping each side separately.
 */
#include "platform/widgets/Screen.h"

#include <algorithm>

int Screen::width_ = 1080;
int Screen::height_ = 1920;

void Screen::SetResolution(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
}
