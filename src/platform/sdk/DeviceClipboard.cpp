/*
 * Keeps the last text in memory, logs it and passes it to the installed writer; with no writer,
 * lastText still returns what was set.
 */
#include "platform/sdk/DeviceClipboard.h"

#include "platform/engine/Log.h"

namespace {
std::function<void(const std::string&)> clipboardWriter;
std::string last;
}  // namespace

void DeviceClipboard::SetText(const std::string& text) {
    last = text;
    Log::Info("Clipboard: " + text);
    if (clipboardWriter) clipboardWriter(text);
}

std::string DeviceClipboard::lastText() { return last; }
void DeviceClipboard::SetWriter(std::function<void(const std::string&)> writer) { clipboardWriter = std::move(writer); }
