/*
 * Opens an SDL window with a renderer, paces its frames and turns SDL events into calls on the
 * event system, the engine, the application and the screen. The constructor returns early when a
 * step fails, leaving the window or the renderer null; a complete start also installs the link and
 * clipboard handlers. Handle sets the flags the frame calls depend on: minimised_ makes BeginFrame
 * refuse, and outputLost_ stays set until EndFrame has presented. EndFrame and WaitForInput share
 * lastWake_, so drawn and idle frames keep one pace.
 */
#include "platform/render/WindowRenderBackend.h"

#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/sdk/DeviceClipboard.h"
#include "platform/sdk/DeviceVibrator.h"
#include "platform/widgets/EventSystem.h"
#include "platform/widgets/Screen.h"

#include <SDL.h>
#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

#include <fmt/format.h>

#include <string_view>
#include <thread>

#if defined(__EMSCRIPTEN__)
// A browser vibrates through its page; a desktop browser has the call but no motor, so a
// touch screen is asked for too.
EM_JS(int, PageCanVibrate, (), { return typeof navigator.vibrate == 'function' && navigator.maxTouchPoints > 0 ? 1 : 0; });
// HEAP32 is indexed in 32-bit words, so the byte address is divided by four: address 4096 is
// element 1024. Array.from copies the values into an ordinary array before they go to the browser.
EM_JS(void, VibrateThroughPage, (const int* pattern, int count), {
    navigator.vibrate(Array.from(HEAP32.subarray(pattern >> 2, (pattern >> 2) + count)));
});
#endif

namespace {
// Integer division makes this 16666 microseconds. The page build compiles out both waits that use
// it, hence maybe_unused.
[[maybe_unused]] constexpr auto PACED_FRAME = std::chrono::microseconds(1000000 / 60);
constexpr int MIN_WIDTH = 270;
constexpr int MIN_HEIGHT = 480;
}

WindowRenderBackend::WindowRenderBackend(const WindowSettings& settings) {
    // SDL looks at this hint when a texture is created, so it is set before there are any.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Touches and mouse each reach the pointer once, not once more disguised as the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Makes Android's back button arrive as an SDLK_AC_BACK key press, which Handle passes on,
    // instead of closing the activity.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    videoStarted_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    // Without a display SDL settles for a driver that draws where no one can see; a window
    // there would run for ever unseen.
    const char* driver = videoStarted_ ? SDL_GetCurrentVideoDriver() : nullptr;
    // When video did not start, `driver` is null and control falls through to the window check
    // below, which logs SDL's reason. Returning here leaves videoStarted_ true, so the destructor
    // still shuts the subsystem down.
    if (driver && (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy")) {
        Log::Error(fmt::format("Cannot open a window: the video driver '{}' has no display to show it on", driver));
        return;
    }
    if (videoStarted_) {
        window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width,
                                   settings.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    }
    if (!window_) {
        Log::Error(fmt::format("Cannot open a window: {}", SDL_GetError()));
        return;
    }
    SDL_SetWindowMinimumSize(window_, MIN_WIDTH, MIN_HEIGHT);
    SDL_Renderer* renderer = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Falls back to drawing on the CPU when no accelerated renderer can be had.
    if (!renderer) renderer = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        Log::Error(fmt::format("Cannot draw in the window: {}", SDL_GetError()));
        return;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    // Asking for vsync does not guarantee it, so what the renderer reports decides whether
    // EndFrame has to sleep.
    vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    Log::Info(fmt::format("Window of {} x {} points drawn by '{}'{}", settings.width, settings.height, info.name,
                          vsync_ ? " with vsync" : ""));
    // UpdateScreenSize measures through renderer(), so the renderer is adopted first.
    AdoptRenderer(renderer);
    UpdateScreenSize();
    lastPresent_ = std::chrono::steady_clock::now();
    // With a desktop at hand, addresses open in the player's browser.
    Application::SetUrlOpener([](const std::string& url) {
        if (SDL_OpenURL(url.c_str()) != 0) Log::Warning(fmt::format("Cannot open {}: {}", url, SDL_GetError()));
    });
    // ... and what the game copies lands on the desktop's clipboard.
    DeviceClipboard::SetWriter([](const std::string& text) {
        if (SDL_SetClipboardText(text.c_str()) != 0) Log::Warning(fmt::format("Cannot copy to the clipboard: {}", SDL_GetError()));
    });
#if defined(__EMSCRIPTEN__)
    if (PageCanVibrate()) {
        DeviceVibrator::SetMotor([](const std::vector<int>& pattern) {
            VibrateThroughPage(pattern.data(), static_cast<int>(pattern.size()));
        });
    }
#endif
}

// The handlers call into SDL, so they are removed before it shuts down. The rest goes in reverse
// order of creation: the renderer, the window it draws in, then the video subsystem.
WindowRenderBackend::~WindowRenderBackend() {
    Application::SetUrlOpener(nullptr);
    DeviceClipboard::SetWriter(nullptr);
    DeviceVibrator::SetMotor(nullptr);
    DestroyRenderer();
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

PixelSize WindowRenderBackend::OutputSize() const {
    PixelSize size;
    if (renderer()) SDL_GetRendererOutputSize(renderer(), &size.width, &size.height);
    return size;
}

void WindowRenderBackend::UpdateScreenSize() {
    const PixelSize size = OutputSize();
    Screen::SetResolution(size.width, size.height);
}

bool WindowRenderBackend::BeginFrame(Color clear) {
    // Only a window event clears minimised_, so PollEvents has to keep running while nothing is
    // drawn.
    if (minimised_) return false;
    return SdlRendererBackend::BeginFrame(clear);
}

// Without vsync, sleeps until one paced frame after the previous present: if 10 ms have gone by,
// it waits about 6.7 ms more, and a late frame does not wait at all.
void WindowRenderBackend::EndFrame() {
    if (!renderer()) return;
    ClearIfPending();
    SDL_RenderPresent(renderer());
    outputLost_ = false;
#ifndef __EMSCRIPTEN__
    // In a page the browser paces the frames; waiting here would only block it.
    if (!vsync_) std::this_thread::sleep_until(lastPresent_ + PACED_FRAME);
#endif
    // Stamped after the sleep, so the next frame is timed from here and lost time is not made up
    // by shorter frames.
    lastPresent_ = std::chrono::steady_clock::now();
    lastWake_ = lastPresent_;
}

void WindowRenderBackend::WaitForInput([[maybe_unused]] double seconds) {
#ifndef __EMSCRIPTEN__
    using namespace std::chrono;
    const auto now = steady_clock::now();
    // The later of two moments wins. With `seconds` 0 and the last wake 5 ms ago, about 11.7 ms of
    // the frame remain, cut to 11 whole milliseconds; with `seconds` 0.1 the wait is 100 ms.
    const auto until = std::max(now + duration_cast<steady_clock::duration>(duration<double>(seconds)),
                                lastWake_ + duration_cast<steady_clock::duration>(PACED_FRAME));
    const auto milliseconds = duration_cast<std::chrono::milliseconds>(until - now).count();
    // An event that arrives wakes the wait at once; PollEvents then takes it.
    if (window_ && milliseconds > 0) SDL_WaitEventTimeout(nullptr, static_cast<int>(milliseconds));
    lastWake_ = steady_clock::now();
#endif
}

// Scales points to pixels, then flips y, because SDL counts down from the top. In a 540 x 960
// point window with 1080 x 1920 pixels, point (100, 200) becomes (200, 1520). A reported size of
// zero counts as 1 to avoid dividing by zero.
Vector2 WindowRenderBackend::FromWindowPoints(float x, float y) const {
    int pointsWide = 1;
    int pointsHigh = 1;
    SDL_GetWindowSize(window_, &pointsWide, &pointsHigh);
    const PixelSize pixels = OutputSize();
    const float scaleX = static_cast<float>(pixels.width) / static_cast<float>(std::max(1, pointsWide));
    const float scaleY = static_cast<float>(pixels.height) / static_cast<float>(std::max(1, pointsHigh));
    return {x * scaleX, static_cast<float>(pixels.height) - y * scaleY};
}

void WindowRenderBackend::PollEvents() {
    SDL_Event event;
    while (window_ && SDL_PollEvent(&event)) Handle(event);
}

void WindowRenderBackend::Handle(const SDL_Event& event) {
    // May be null; pointer, wheel, touch and back key input is then dropped, while window events
    // and quitting still work.
    EventSystem* events = EventSystem::Current();
    const PixelSize pixels = OutputSize();
    switch (event.type) {
        case SDL_QUIT:
            Application::Quit();
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateScreenSize();
            // What the window showed is gone: the next frame is drawn again, changed or not.
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                event.window.event == SDL_WINDOWEVENT_RESTORED || event.window.event == SDL_WINDOWEVENT_SHOWN) {
                outputLost_ = true;
            }
            if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) minimised_ = true;
            if (event.window.event == SDL_WINDOWEVENT_RESTORED || event.window.event == SDL_WINDOWEVENT_SHOWN) {
                minimised_ = false;
            }
            // Focus drives the pause and minimised_ only stops drawing, so a visible window
            // without focus is paused but can still be drawn.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Engine::Current()->SetApplicationPaused(true);
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Engine::Current()->SetApplicationPaused(false);
            break;
        case SDL_KEYDOWN:
            // Repeats are ignored, so holding the key down counts as one press.
            if (!event.key.repeat && (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK)) {
                if (events) events->PushBackKey();
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (events) {
                const Vector2 at = FromWindowPoints(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
                const PointerAction action = event.type == SDL_MOUSEBUTTONDOWN ? PointerAction::Down : PointerAction::Up;
                // The left button shares the pointer with plain mouse movement. The others become
                // contacts of their own: middle is -2 and right is -3.
                if (event.button.button == SDL_BUTTON_LEFT) {
                    events->PushPointer(action, at.x, at.y);
                } else if (event.button.button == SDL_BUTTON_RIGHT || event.button.button == SDL_BUTTON_MIDDLE) {
                    // Negative ids: they never meet a finger's.
                    events->PushContact(action, -event.button.button, at.x, at.y);
                }
            }
            break;
        case SDL_MOUSEMOTION:
            if (events) {
                const Vector2 at = FromWindowPoints(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
                events->PushPointer(PointerAction::Move, at.x, at.y);
                // The pointer moves with or without a button held, but a contact moves only while
                // `state` shows its button down. The ids must match those used for its press and
                // release.
                for (const int button : {SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE}) {
                    if (event.motion.state & SDL_BUTTON(button)) events->PushContact(PointerAction::Move, -button, at.x, at.y);
                }
            }
            break;
        case SDL_MOUSEWHEEL:
            if (events) {
                int x = 0;
                int y = 0;
                // The position is asked of SDL separately and comes in window points, so it needs
                // the same conversion as a click.
                SDL_GetMouseState(&x, &y);
                const Vector2 at = FromWindowPoints(static_cast<float>(x), static_cast<float>(y));
                // A flipped wheel reports reversed values, so the sign is turned back: -1.5
                // flipped becomes 1.5 notches.
                const float notches = event.wheel.preciseY * (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f);
                events->PushScroll(at.x, at.y, notches);
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            if (!events) break;
            // Finger positions are fractions of the window, not points, so they are scaled by the
            // pixel size directly. A y of 0.25 in 1920 pixels becomes 1440 from the bottom.
            const float x = event.tfinger.x * static_cast<float>(pixels.width);
            const float y = (1.0f - event.tfinger.y) * static_cast<float>(pixels.height);
            const PointerAction action = event.type == SDL_FINGERDOWN ? PointerAction::Down
                                         : event.type == SDL_FINGERUP ? PointerAction::Up
                                                                      : PointerAction::Move;
            events->PushTouch(action, static_cast<int>(event.tfinger.fingerId), x, y);
            break;
        }
        default:
            break;
    }
}
