// Vibration: the game's pulses on the device's motor, under the player's "Vibration" switch,
// kept under the preference "UseVibration" (on unless turned off). A device without a motor
// (a desktop) has no switch to show and feels nothing.
#pragma once

#include <vector>

class Vibration {
public:
    static constexpr const char* PREF_KEY = "UseVibration";
    // Milliseconds on, off, on, ...
    static inline const std::vector<int> REMOVAL{25};
    static inline const std::vector<int> MISS{40, 60, 40};
    static inline const std::vector<int> LEVEL_LOST{400};

    // The device can vibrate, so the switch shows.
    static bool available();
    static bool IsOn();
    static void SetOn(bool on);
    // The pattern, when the device can vibrate and the switch is on.
    static void Pulse(const std::vector<int>& pattern);
};
