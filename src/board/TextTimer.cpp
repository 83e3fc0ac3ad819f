#include "board/TextTimer.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "util/DateTime.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

constexpr long long TICKS_PER_MINUTE = 60 * TextTimer::TICKS_PER_SECOND;
// The text shows this much more than is left, so that a countdown set to whole seconds a
// moment after the clock was read still shows those whole seconds.
constexpr long long DISPLAY_ROUNDING_TICKS = 1000;

// The device's local time; DateTime counts in the same ticks.
long long DeviceLocalTicks() { return DateTime::Now().Ticks(); }

TextTimer::Clock& CurrentClockSlot() {
    static TextTimer::Clock clock = DeviceLocalTicks;
    return clock;
}

// At least two digits, the sign in front as a time span writes a negative component.
std::string TwoDigits(long long value) {
    return value < 0 ? fmt::format("-{:02}", -value) : fmt::format("{:02}", value);
}

} // namespace

long long TextTimer::Now() { return CurrentClockSlot()(); }

void TextTimer::UseClock(Clock clock) { CurrentClockSlot() = clock ? std::move(clock) : Clock(DeviceLocalTicks); }

void TextTimer::setTimeBySeconds(int IntervalSeconds) {
    // One reading of the clock for the end time and the time left: a slow clock read in
    // between would otherwise show a fresh 2-minute countdown as 01:59.
    const long long now = Now();
    _target = now + IntervalSeconds * TICKS_PER_SECOND;
    _delta = _target - now;
    _updateLabel();
}

void TextTimer::startTimingBySeconds(int IntervalSeconds) {
    setTimeBySeconds(IntervalSeconds);
    _timing = true;
}

void TextTimer::setTime(long long targetTimeTicks) {
    _target = targetTimeTicks * TICKS_PER_SECOND;
    refresh();
}

void TextTimer::startTiming(long long targetTimeTicks) {
    setTime(targetTimeTicks);
    _timing = true;
}

void TextTimer::startTiming() { _timing = true; }

void TextTimer::stopTiming() { _timing = false; }

float TextTimer::getTime() const { return static_cast<float>(_delta / 1000); }

void TextTimer::refresh() {
    _delta = _target - Now();
    _updateLabel();
}

void TextTimer::Update() {
    if (!_timing || _delta <= 0) return;
    _updateLabel();
    if (_updataCallback) _updataCallback();
    if (_real) {
        _delta = _target - Now();
    } else {
        _delta -= static_cast<long long>(static_cast<double>(Time::deltaTime) * TICKS_PER_SECOND) * _timeScale;
    }
    if (_delta > 0) WakeForNextSecond();
    if (_delta > 0 || !_callback) return;
    _timing = false;
    // Last: the end action may restart or destroy this timer.
    _callback();
}

void TextTimer::WakeForNextSecond() const {
    Engine* engine = Engine::Current();
    if (!engine) return;
    // The label changes when the count passes a whole second, and the count ends at 0.
    const long long toNextSecond = (_delta + DISPLAY_ROUNDING_TICKS) % TICKS_PER_SECOND + 1;
    const double ticks = static_cast<double>(std::min(toNextSecond, _delta));
    const double pace = _real ? 1.0 : static_cast<double>(_timeScale) * static_cast<double>(Time::timeScale);
    if (pace > 0.0) engine->WakeWithin(ticks / static_cast<double>(TICKS_PER_SECOND) / pace);
}

void TextTimer::_updateLabel() {
    if (!_label) _label = GetComponent<Text>();
    Text* label = _label.Get();
    if (!label) return;
    if (!showText) {
        label->text.clear();
        return;
    }
    long long shown = _delta + DISPLAY_ROUNDING_TICKS;
    long long minutes = shown / TICKS_PER_MINUTE % 60;
    long long seconds = shown / TICKS_PER_SECOND % 60;
    try {
        label->text = fmt::format(fmt::runtime(format), TwoDigits(minutes), TwoDigits(seconds));
    } catch (const fmt::format_error& error) {
        Log::Error(fmt::format("TextTimer: the format \"{}\" cannot show the time: {}", format, error.what()));
    }
}
