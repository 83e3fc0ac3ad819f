// AppIconPainters: the game's icon as a phone's home screen shows it: two matching tiles
// joined by a path of three straight segments, on the game's purple.
#pragma once

#include "UiPiece.h"

namespace AppIconPainters {

void AddTo(UiPainterTable& table);

}  // namespace AppIconPainters
