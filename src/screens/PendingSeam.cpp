/*
 * Answers a request for a form with a warning in the log.
 */
#include "screens/PendingSeam.h"

#include "platform/engine/Log.h"

namespace PendingSeam {

void Open(const std::string& formName) { Log::Warning(formName + NOT_YET); }

}  // namespace PendingSeam
