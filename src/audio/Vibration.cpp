/*
 * Passes a pattern to the device's motor when the device reports support and the stored switch,
 * read as 1 when missing, is nonzero.
 */
#include "audio/Vibration.h"

#include "platform/prefs/PlayerPrefs.h"
#include "platform/sdk/DeviceVibrator.h"

bool Vibration::available() { return DeviceVibrator::available(); }

bool Vibration::IsOn() { return PlayerPrefs::GetInt(PREF_KEY, 1) != 0; }

void Vibration::SetOn(bool on) { PlayerPrefs::SetInt(PREF_KEY, on ? 1 : 0); }

void Vibration::Pulse(const std::vector<int>& pattern) {
    if (available() && IsOn()) DeviceVibrator::Vibrate(pattern);
}
