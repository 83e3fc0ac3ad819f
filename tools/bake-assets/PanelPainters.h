// PanelPainters: the flat, stretchable pieces of the screens: panels, wells, buttons, the
// tile background and its glow, progress bars, switches, the lock cover and the white pixel.
#pragma once

#include "UiPiece.h"

namespace PanelPainters {

void AddTo(UiPainterTable& table);

}  // namespace PanelPainters
