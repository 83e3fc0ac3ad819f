// Tile pictures from colour emoji.
#include "TileBaker.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

#include "BakeOutput.h"
#include "JobList.h"
#include "Raster.h"
#include "RecipeFile.h"

namespace {

// All sizes are in pixels. With the defaults, a picture of 116 in a square of 128 leaves 6 on each
// side for the shadow to spread into. Each job gets its own copy.
struct TileStyle {
    int pictureSize = 128;
    int fitSize = 116;
    Colour shadowColour;
    int shadowOffset = 3;
    int shadowBlur = 2;
};

// The first byte tells the length of the sequence and the following ones carry 6 bits each. 1F34E
// takes the last branch and becomes F0 9F 8D 8E.
void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// "1F34E" or a sequence "2600 FE0F" to code points; empty when a part is not hex.
std::vector<uint32_t> ParseCodePoints(const std::string& text) {
    std::vector<uint32_t> codePoints;
    std::istringstream parts(text);
    std::string part;
    while (parts >> part) {
        // The digits are checked first because std::stoul throws on text it cannot read and stops
        // quietly at a bad character. Six digits are enough for any code point. One bad part drops
        // the whole sequence, which Plan then reports.
        if (part.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos || part.size() > 6) return {};
        codePoints.push_back(static_cast<uint32_t>(std::stoul(part, nullptr, 16)));
    }
    return codePoints;
}

// The smallest rectangle holding every pixel that is not fully transparent.
SDL_Rect VisibleBounds(const Raster& raster) {
    // The box starts inside out, so the first visible pixel sets all four sides. A `right` still
    // at -1 afterwards means that none was found.
    int left = raster.Width(), top = raster.Height(), right = -1, bottom = -1;
    for (int y = 0; y < raster.Height(); ++y) {
        for (int x = 0; x < raster.Width(); ++x) {
            if (raster.Pixel(x, y)[3] <= 0.0f) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) return {0, 0, 0, 0};
    // Both edges are inclusive, hence the + 1: columns 10 to 19 are 10 wide.
    return {left, top, right - left + 1, bottom - top + 1};
}

// Builds one tile from the bottom up: shadow, blur, then the picture. It depends only on its
// arguments, so it can run in a job after the font is closed.
Raster Compose(const Raster& glyph, const TileStyle& style) {
    const SDL_Rect bounds = VisibleBounds(glyph);
    // Fit the visible part, never enlarging the font's bitmap (that would only blur it).
    const float scale = std::min(1.0f, static_cast<float>(style.fitSize) / static_cast<float>(std::max(bounds.w, bounds.h)));
    // The longer side decides the scale and the shape is kept: 136 by 128 fitted to 116 gives 116
    // by 109. At least one pixel remains, so a very thin picture does not vanish.
    const int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(bounds.w) * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(bounds.h) * scale)));
    const Raster picture = glyph.Resampled(static_cast<float>(bounds.x), static_cast<float>(bounds.y),
                                           static_cast<float>(bounds.w), static_cast<float>(bounds.h), w, h);
    const int x = (style.pictureSize - w) / 2;
    // The shadow falls below, so lift the picture by half the offset to keep the pair centred.
    const int y = (style.pictureSize - h) / 2 - style.shadowOffset / 2;
    Raster shadow(style.pictureSize, style.pictureSize);
    // The silhouette is drawn on a canvas of full tile size, which gives the blur room to spread
    // beyond the glyph's own rectangle. The picture itself is drawn after the blur and stays
    // sharp.
    shadow.Draw(picture.Silhouette(style.shadowColour), x, y + style.shadowOffset);
    Raster tile = shadow.Blurred(style.shadowBlur);
    tile.Draw(picture, x, y);
    return tile;
}

}  // namespace

// Glyphs are rendered here and not in the jobs, because the font is closed before Plan returns. A
// job holds only its own Raster, the style and the path, and does the scaling, shadow and saving.
bool TileBaker::Plan(RecipeFile& recipe, BakeOutput& output, JobList& jobs) {
    const auto& root = recipe.Root();
    const std::string folder = recipe.String(root, "folder", "Images/Tiles");
    const std::string fontPath = recipe.String(root, "font");
    const int fontSize = recipe.Integer(root, "fontSize", 109);
    TileStyle style;
    style.pictureSize = recipe.Integer(root, "pictureSize", 128);
    style.fitSize = recipe.Integer(root, "fitSize", 116);
    // Without a "shadow" object its keys are looked up at the top level of the recipe.
    const auto& shadow = recipe.Has(root, "shadow") ? root["shadow"] : root;
    style.shadowColour = recipe.ColourOf(shadow, "colour");
    style.shadowOffset = recipe.Integer(shadow, "offsetY", 3);
    style.shadowBlur = recipe.Integer(shadow, "blur", 2);
    const auto& sets = recipe.Array(root, "sets");
    // Leaves before the font is opened, so there is nothing to close on this path.
    if (!recipe.Ok()) return false;

    TTF_Font* font = TTF_OpenFont(fontPath.c_str(), fontSize);
    if (font == nullptr) {
        recipe.Fail(fmt::format("cannot open the emoji font {}: {}", fontPath, TTF_GetError()));
        return false;
    }
    std::set<std::string> stems;
    for (const auto& set : sets) {
        const std::string stem = recipe.String(set, "stem");
        // The value is not used here; the call only puts the field through the recipe's string
        // reading.
        recipe.String(set, "theme");
        // Two sets with one stem would write to the same img_<stem>_<n>.png files.
        if (!stems.insert(stem).second) recipe.Fail(fmt::format("stem \"{}\" is used twice", stem));
        int number = 0;
        for (const auto& entry : recipe.Array(set, "pictures")) {
            // Counted before the checks, so a bad entry still uses up its number, and both
            // messages and file names match the place in the list.
            ++number;
            const std::string emoji = recipe.String(entry, "emoji");
            const auto codePoints = ParseCodePoints(emoji);
            // Only the first code point has to be in the font; the rest of a sequence may be a
            // modifier such as FE0F with no picture of its own. The empty test must come first to
            // protect front().
            if (codePoints.empty() || !TTF_GlyphIsProvided32(font, codePoints.front())) {
                recipe.Fail(fmt::format("set \"{}\" picture {}: the font has no emoji \"{}\"", stem, number, emoji));
                continue;
            }
            std::string text;
            for (uint32_t cp : codePoints) AppendUtf8(text, cp);
            SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
            if (surface == nullptr) {
                recipe.Fail(fmt::format("set \"{}\" picture {}: cannot render \"{}\": {}", stem, number, emoji, TTF_GetError()));
                continue;
            }
            Raster glyph = Raster::FromSurface(surface);
            // Plan owns the rendered surface and frees it once the Raster is made, so the job
            // carries no SDL object.
            SDL_FreeSurface(surface);
            const auto path = output.Produce(fmt::format("{}/img_{}_{}.png", folder, stem, number));
            jobs.Add([glyph = std::move(glyph), style, path] { return Compose(glyph, style).SavePng(path, false); });
        }
    }
    // A bad picture only skips its own entry, so the loop always arrives here and the font is
    // closed once. One run thus reports all bad pictures, and false can be returned after jobs for
    // good ones were added.
    TTF_CloseFont(font);
    return recipe.Ok();
}
