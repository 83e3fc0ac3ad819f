#include "screens/PendingSeam.h"

#include "platform/engine/Log.h"

namespace PendingSeam {

void Open(const std::string& name) { Log::Warning(name + NOT_YET); }

}  // namespace PendingSeam
