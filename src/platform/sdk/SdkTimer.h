// SdkTimer: the clock of the outside services' stand-ins. A phone's services go on while the
// game's own time stands still (an advertisement covering the game holds it), so their
// delays count the frames' unscaled time. Actions fall due at the start of a frame, before
// the game's components update, in the order they were scheduled; an action scheduled with
// no delay runs at the start of the next frame.
//
// A timer joins the frame loop of the engine it is made with and must not outlive it.
#pragma once

#include <functional>
#include <vector>

class Engine;

class SdkTimer {
public:
    explicit SdkTimer(Engine& engine);
    ~SdkTimer();
    SdkTimer(const SdkTimer&) = delete;
    SdkTimer& operator=(const SdkTimer&) = delete;

    // Runs `action` once `seconds` of frame time have passed; the id cancels it.
    int After(double seconds, std::function<void()> action);
    void Cancel(int id);
    // Frame time counted since the timer was made.
    double now() const { return now_; }

private:
    void Advance();

    struct Pending {
        int id;
        double due;
        std::function<void()> action;
    };

    Engine& engine_;
    int hook_ = 0;
    int nextId_ = 1;
    double now_ = 0.0;
    std::vector<Pending> pending_;
};
