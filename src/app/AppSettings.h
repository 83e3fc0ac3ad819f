// AppSettings: the settings of the executable, read from the packaged store's
// "Settings/Settings" document. A missing document or a missing or ill-typed value keeps
// the default below, with a warning naming it, so a broken settings file never stops the
// game from starting.
#pragma once

#include "platform/render/SdlTextRasterizer.h"
#include "platform/render/WindowRenderBackend.h"

#include <string>

class ResourceStore;

struct AppSettings {
    static constexpr const char* RESOURCE = "Settings/Settings";

    std::string version = "0.1.0";
    WindowSettings window;
    int headlessFps = 60;
    int headlessWidth = 1080;  // the offscreen picture of a headless run, in pixels
    int headlessHeight = 1920;
    TextFonts fonts{TextFonts::SYSTEM_FONT, "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf", 109, nullptr};

    // The settings of `store`, with the fonts' resource names resolved through the game's
    // resource cache: what an SdlTextRasterizer needs to draw as the game does.
    static AppSettings Load(ResourceStore& store);
    // The settings in `text`; `where` names the document in warnings.
    static AppSettings Parse(const std::string& text, const std::string& where);
};
