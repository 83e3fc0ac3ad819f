#include "platform/engine/FrameLoop.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

namespace {

struct BrowserLoop {
    std::function<bool()> frame;
    std::function<void()> finished;
    bool firstFrameShown = false;
};

void RunBrowserFrame(void* state) {
    auto* loop = static_cast<BrowserLoop*>(state);
    const bool goOn = loop->frame();
    if (!loop->firstFrameShown) {
        loop->firstFrameShown = true;
        // The page takes its loading screen away and notes the time of the first frame.
        EM_ASM({ if (Module.onFirstFrame) Module.onFirstFrame(); });
    }
    if (goOn) return;
    emscripten_cancel_main_loop();
    loop->finished();
    delete loop;
    // A page cannot close itself: it says that the game has ended.
    EM_ASM({ if (Module.onLoopEnd) Module.onLoopEnd(); });
}

}  // namespace

void FrameLoop::Run(std::function<bool()> frame, std::function<void()> finished) {
    auto* loop = new BrowserLoop{std::move(frame), std::move(finished)};
    // 0 frames a second: the browser's own pace. Simulating an endless loop leaves this
    // call by unwinding, so the caller's locals are gone from here on.
    emscripten_set_main_loop_arg(RunBrowserFrame, loop, 0, 1);
}

#else

void FrameLoop::Run(std::function<bool()> frame, std::function<void()> finished) {
    while (frame()) {
    }
    finished();
}

#endif
