// BadgePainters: the small coloured pictures of the screens: check mark, star, heart,
// bomb and its fill, gift boxes, coin, light rays and the spinner.
#pragma once

#include "UiPiece.h"

namespace BadgePainters {

void AddTo(UiPainterTable& table);

}  // namespace BadgePainters
