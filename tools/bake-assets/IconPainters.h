// IconPainters: the one-colour symbols drawn on buttons: pause, play, hint, shuffle,
// change picture, restart, close, plus, settings, home, sound, music and video.
#pragma once

#include "UiPiece.h"

namespace IconPainters {

void AddTo(UiPainterTable& table);

}  // namespace IconPainters
