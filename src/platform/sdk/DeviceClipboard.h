// DeviceClipboard: the device's clipboard. Text handed to it is always logged; where a window
// exists its backend installs the writer that puts the text on the desktop's clipboard.
#pragma once

#include <functional>
#include <string>

class DeviceClipboard {
public:
    static void SetText(const std::string& text);
    static std::string lastText();
    static void SetWriter(std::function<void(const std::string&)> writer);
};
