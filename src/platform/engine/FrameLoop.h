// FrameLoop: runs frames until one of them says to stop, then calls `finished`.
//
// On the desktop the loop is an ordinary loop and Run returns after `finished`. A browser
// page must get control back between frames, so there the loop is handed to the browser
// (one frame per animation frame) and Run never returns: whatever the frames use must live
// on the heap, not in the caller's stack.
#pragma once

#include <functional>

namespace FrameLoop {

// `frame` runs one frame and answers whether another should follow.
void Run(std::function<bool()> frame, std::function<void()> finished);

}  // namespace FrameLoop
