/*
 * Answers both requests with a log line and nothing else.
 */
#include "services/SDKDefault.h"

#include "platform/engine/Log.h"

void SDKDefault::Evaluate() { Log::Info("Not supported"); }
void SDKDefault::Share() { Log::Info("Not supported"); }
