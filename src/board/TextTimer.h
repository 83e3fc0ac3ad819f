// TextTimer: a countdown shown in the text widget of its node as minutes and seconds,
// with an action called every counting frame and one when the time is used up.
//
// Times are ticks of 100 nanoseconds on the device's local clock (date and time of day).
// By default the countdown advances by the engine's frame time, so it holds while its node
// is hidden or the frames stop; with setReal(true) the remaining time is the end time minus
// the clock. The text shows the time before the frame is subtracted, so it reads "01:30"
// during the whole first second of a 90-second countdown.
#pragma once

#include "platform/engine/Component.h"
#include "platform/widgets/Text.h"

#include <functional>
#include <string>

class TextTimer : public Component {
public:
    using Action = std::function<void()>;
    // Ticks of the local clock since the first day of year 1.
    using Clock = std::function<long long()>;

    static constexpr long long TICKS_PER_SECOND = 10'000'000;

    // The local clock now.
    static long long Now();
    // Replaces the local clock (tests); an empty clock restores the device's.
    static void UseClock(Clock clock);

    void setCallback(Action action) { _callback = std::move(action); }
    void setUpdataCallback(Action action) { _updataCallback = std::move(action); }
    void setTimeScale(int timeScale) { _timeScale = timeScale; }
    void setReal(bool real) { _real = real; }
    void setTextShow(bool show) { showText = show; }
    void setFormat(std::string textFormat) { format = std::move(textFormat); }

    // End time = now + the seconds; the remaining time is recomputed and shown. Counting is
    // left as it was.
    void setTimeBySeconds(int IntervalSeconds);
    void startTimingBySeconds(int IntervalSeconds);
    // End time = the given whole seconds of the local clock (its ticks divided by
    // TICKS_PER_SECOND); the remaining time is recomputed and shown.
    void setTime(long long targetTimeTicks);
    void startTiming(long long targetTimeTicks);
    // Starts or resumes counting; the remaining time is kept.
    void startTiming();
    void stopTiming();
    // Remaining time in units of 1/10,000 second.
    float getTime() const;
    // Shows the remaining time now, counting or not.
    void showTime() { _updateLabel(); }

    // Where the time is shown; the node's own text widget when not set.
    Ref<Text> _label;
    long long _target = 0;
    long long _delta = 0;
    Action _callback;
    Action _updataCallback;
    bool _timing = false;
    bool _real = false;
    int _timeScale = 1;
    bool showText = true;
    // {0}: minutes, {1}: seconds, each of at least two digits.
    std::string format = "{0}:{1}";

protected:
    void Update() override;

private:
    void refresh();
    void _updateLabel();
    // Tells an idle loop when the label next changes.
    void WakeForNextSecond() const;
};
