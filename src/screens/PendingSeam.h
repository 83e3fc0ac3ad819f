// PendingSeam: where a screen opens a form that is not in the game yet. Each use logs a
// warning naming the form, so a tap is never silently lost; each use goes when its form
// arrives.
#pragma once

#include <string>

namespace PendingSeam {

inline constexpr const char* NOT_YET = " is not in the game yet";

// Logs "<formName> is not in the game yet" as a warning.
void Open(const std::string& formName);

}  // namespace PendingSeam
