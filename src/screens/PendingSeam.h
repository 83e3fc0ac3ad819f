// PendingSeam: where the game reaches a form or a service call that is not in it yet. Each
// use logs a warning naming what it wanted, so a tap is never silently lost; each use goes
// when what it names arrives.
#pragma once

#include <string>

namespace PendingSeam {

inline constexpr const char* NOT_YET = " is not in the game yet";

// Logs "<name> is not in the game yet" as a warning.
void Open(const std::string& name);

}  // namespace PendingSeam
