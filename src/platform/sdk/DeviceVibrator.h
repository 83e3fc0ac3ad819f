// DeviceVibrator: the device's vibration motor. A pattern is milliseconds on, off, on, and so
// on. Where the device has a motor its backend installs it (the browser's page, when it has a
// vibration call and a touch screen); elsewhere there is none, and a pattern does nothing.
#pragma once

#include <functional>
#include <vector>

class DeviceVibrator {
public:
    using Motor = std::function<void(const std::vector<int>& pattern)>;

    static bool available();
    static void Vibrate(const std::vector<int>& pattern);
    // Null: no motor.
    static void SetMotor(Motor motor);
};
