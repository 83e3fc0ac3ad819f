// Font: a TrueType font of the packaged store. The text renderer opens the file itself, so
// the resource is the file's path on disk.
#pragma once

#include <string>

struct Font {
    std::string name;  // the last part of the resource path
    std::string path;  // the .ttf file on disk
};
