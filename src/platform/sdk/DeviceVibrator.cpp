/*
 * Holds one motor callback for the whole process and passes it patterns; an empty pattern never
 * reaches it.
 */
#include "platform/sdk/DeviceVibrator.h"

#include <utility>

namespace {
DeviceVibrator::Motor motor;
}  // namespace

bool DeviceVibrator::available() { return static_cast<bool>(motor); }

void DeviceVibrator::Vibrate(const std::vector<int>& pattern) {
    if (motor && !pattern.empty()) motor(pattern);
}

void DeviceVibrator::SetMotor(Motor next) { motor = std::move(next); }
