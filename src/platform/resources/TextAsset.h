// TextAsset: a text document of the packaged store (.json, .txt), as read.
#pragma once

#include <string>

struct TextAsset {
    std::string name;  // the last part of the resource path
    std::string text;
};
