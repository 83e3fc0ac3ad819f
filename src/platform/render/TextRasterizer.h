// TextRasterizer: turns a label's string into a picture. The Renderer asks for one only
// when a label's look changes (see LabelCache), so this may be slow. The SDL_ttf one is
// SdlTextRasterizer; a browser backend brings its own. Measure lays a text out as Rasterize
// would, without drawing it, to check that it fits where it goes.
#pragma once

#include "platform/render/RenderBackend.h"
#include "platform/resources/Texture.h"
#include "platform/widgets/Text.h"

#include <memory>
#include <string>

// Everything that decides a label's picture. Sizes are output pixels.
struct TextStyle {
    std::string font;  // resource name of the font; empty for the default font
    int pixelSize = 14;
    Text::FontStyle fontStyle = Text::FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;  // its column aligns the lines
    float lineSpacing = 1.0f;
    int wrapWidth = 0;  // lines are broken at spaces (and between CJK characters) to fit; 0 never breaks them
    RenderColor color;  // alpha is ignored: the Renderer applies it when drawing
    // Characters the font lacks come from the fallback fonts; those listed for this hint
    // are tried first (see TextFonts::fallbacks). Empty keeps the fallbacks' own order.
    std::string fallbackHint;
    // When above 0, the text shrinks from pixelSize, no further than minPixelSize, to the
    // largest size at which its lines fit wrapWidth by fitHeight pixels.
    int fitHeight = 0;
    int minPixelSize = 0;

    friend bool operator==(const TextStyle& a, const TextStyle& b) {
        return a.font == b.font && a.pixelSize == b.pixelSize && a.fontStyle == b.fontStyle &&
               a.alignment == b.alignment && a.lineSpacing == b.lineSpacing && a.wrapWidth == b.wrapWidth &&
               a.color.r == b.color.r && a.color.g == b.color.g && a.color.b == b.color.b &&
               a.fallbackHint == b.fallbackHint && a.fitHeight == b.fitHeight && a.minPixelSize == b.minPixelSize;
    }
};

// How a text lays out: the size of the picture Rasterize makes of it, in pixels.
struct TextLayout {
    int lineCount = 0;
    int width = 0;   // the widest line
    int height = 0;  // every line, with the style's line spacing
    bool operator==(const TextLayout&) const = default;
};

class TextRasterizer {
public:
    virtual ~TextRasterizer() = default;
    // The text drawn in `style`: RGBA pixels, rows bottom-up, as small as the lines are
    // (`width` the longest line, `height` the lines); null when there is nothing to draw
    // or the font cannot be opened (logged once a font).
    virtual std::shared_ptr<Texture> Rasterize(const std::string& text, const TextStyle& style) = 0;
    // The lines Rasterize would draw, laid out the same way but not drawn; all zero when
    // there is nothing to draw.
    virtual TextLayout Measure(const std::string& text, const TextStyle& style) = 0;
};
