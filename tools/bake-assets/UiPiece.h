// UiPiece: one UI picture of the recipe "ui.json" as the painters see it, and the table
// that maps a recipe's "kind" to the painter that draws it.
#pragma once

#include <map>
#include <string>

#include "Colour.h"

class Raster;

struct UiPiece {
    std::string name;
    std::string kind;
    std::string variant;  // a painter's own choice within its kind ("on", "tall", ...); may be empty
    int width = 0;
    int height = 0;
    Colour colour;  // the main colour
    Colour accent;  // the second colour: edges, ribbons, the lit part
};

using UiPainter = void (*)(Raster&, const UiPiece&);
using UiPainterTable = std::map<std::string, UiPainter>;
