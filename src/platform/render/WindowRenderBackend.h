// WindowRenderBackend: the desktop window (SDL2): a resizable, high-DPI aware portrait
// window drawn with vsync (paced to 60 frames a second where the driver has none), and its
// input. PollEvents hands the window's input to the engine:
// - the mouse and the first finger on a touch screen drive the event system's pointer,
//   the wheel scrolls;
// - Escape and the Android back key press the back key;
// - closing the window asks the application to quit, so the frame loop ends in order;
// - a resize sets the Screen to the new drawable size in pixels.
#pragma once

#include "platform/engine/Math.h"
#include "platform/render/SdlRendererBackend.h"

#include <chrono>
#include <cstdint>
#include <string>

struct SDL_Window;
union SDL_Event;

struct WindowSettings {
    std::string title = "Quorvane";
    int width = 540;  // window points; a high-DPI screen has more pixels
    int height = 960;
};

class WindowRenderBackend final : public SdlRendererBackend {
public:
    // Opens the window; when that fails (no display), ok() is false and the error logged.
    explicit WindowRenderBackend(const WindowSettings& settings);
    ~WindowRenderBackend() override;

    bool ok() const { return window_ && renderer(); }
    bool vsync() const { return vsync_; }

    std::string_view Name() const override { return "window"; }
    PixelSize OutputSize() const override;
    bool BeginFrame(Color clear) override;
    void EndFrame() override;
    bool OutputLost() const override { return outputLost_; }

    // Handles every window event waiting, as described above.
    void PollEvents();
    // After a frame that drew nothing: waits until the window has input or `seconds` have
    // passed, and at least the rest of a frame's time, so a loop that has something to step
    // every frame keeps the pace of a drawn one. A page never waits: the browser paces it.
    void WaitForInput(double seconds);

private:
    void Handle(const SDL_Event& event);
    void UpdateScreenSize();
    // A window position in points as a screen position in pixels, origin lower-left.
    Vector2 FromWindowPoints(float x, float y) const;

    SDL_Window* window_ = nullptr;
    bool videoStarted_ = false;
    bool vsync_ = false;
    bool minimised_ = false;
    bool outputLost_ = true;
    std::chrono::steady_clock::time_point lastPresent_;
    std::chrono::steady_clock::time_point lastWake_;  // the end of the last frame's wait
};
