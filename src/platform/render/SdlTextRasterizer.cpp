/*
 * Turns a label's text and style into a picture in two stages. First a plan is made: fonts are
 * chosen, the text is split into lines and each line into runs of one font, and the size is
 * bounded. Measuring ends there; rasterizing goes on to blend the plan's runs into a top-down RGBA
 * buffer, which is then copied upside down into the texture. Opened fonts stay in maps owned by
 * the object until it is destroyed, and runs merely borrow the handles. Failed opens are
 * remembered too, so a broken font file does not flood the log.
 */
#include "platform/render/SdlTextRasterizer.h"

#include "platform/engine/Log.h"
#include "platform/render/LineBreaker.h"
#include "platform/render/Utf8.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

namespace {

constexpr int MIN_PIXEL_SIZE = 1;
constexpr int MAX_PIXEL_SIZE = 512;
// Bounds of one label's picture, whatever a template asks: the text is cut to
// MAX_LABEL_BYTES before it is laid out, a line to MAX_PICTURE_SIDE pixels, and the lines
// to what fits MAX_PICTURE_SIDE and MAX_PICTURE_PIXELS (64 MiB of RGBA).
constexpr size_t MAX_LABEL_BYTES = 16 * 1024;
constexpr int MAX_PICTURE_SIDE = 8192;
constexpr long long MAX_PICTURE_PIXELS = 4096LL * 4096;
constexpr char32_t EMOJI_PRESENTATION = 0xFE0F;
// Full-width forms of the ASCII characters, and how far they are from them.
constexpr char32_t FULL_WIDTH_FIRST = 0xFF01, FULL_WIDTH_LAST = 0xFF5E, FULL_WIDTH_OFFSET = 0xFEE0;

using Utf8::CharacterBoundary;

// Marks that shape the emoji before them: selectors, joiners, skin tones, tags, keycaps.
bool JoinsPrevious(char32_t code) {
    return code == 0xFE0E || code == EMOJI_PRESENTATION || code == 0x200D || code == 0x20E3 ||
           (code >= 0x1F3FB && code <= 0x1F3FF) || (code >= 0xE0020 && code <= 0xE007F);
}

// A value outside the enum also reaches the return after the switch and gets the normal style.
int TtfStyle(Text::FontStyle style) {
    switch (style) {
        case Text::FontStyle::Bold:
            return TTF_STYLE_BOLD;
        case Text::FontStyle::Italic:
            return TTF_STYLE_ITALIC;
        case Text::FontStyle::BoldAndItalic:
            return TTF_STYLE_BOLD | TTF_STYLE_ITALIC;
        case Text::FontStyle::Normal:
            break;
    }
    return TTF_STYLE_NORMAL;
}

// The surface as straight-alpha RGBA bytes, rows top-down.
bool ReadRgba(SDL_Surface* surface, std::vector<std::uint8_t>& rgba, int& width, int& height) {
    // RGBA32 means the bytes lie in the order R, G, B, A on machines of either endianness, which
    // the byte indexing in Shrink and Compose relies on. The converted copy is freed here; the
    // surface passed in stays the caller's to free.
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!converted) return false;
    width = converted->w;
    height = converted->h;
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    rgba.resize(rowBytes * static_cast<size_t>(height));
    SDL_LockSurface(converted);
    // Rows are copied one at a time because a surface's pitch may be larger than width * 4, while
    // the vector is packed without padding.
    for (int row = 0; row < height; ++row) {
        std::memcpy(rgba.data() + row * rowBytes,
                    static_cast<const std::uint8_t*>(converted->pixels) + static_cast<size_t>(row) * converted->pitch,
                    rowBytes);
    }
    SDL_UnlockSurface(converted);
    SDL_FreeSurface(converted);
    return true;
}

// Area-averaged shrink (alpha-weighted, so edges keep their colour) of a straight-alpha
// picture; the emoji font is a bitmap font of one size, drawn far larger than labels are.
std::vector<std::uint8_t> Shrink(const std::vector<std::uint8_t>& source, int width, int height, int toWidth,
                                 int toHeight) {
    std::vector<std::uint8_t> result(static_cast<size_t>(toWidth) * toHeight * 4, 0);
    for (int y = 0; y < toHeight; ++y) {
        // Each target row averages the source rows from y0 up to, not including, y1. Shrinking 10
        // rows to 4 gives the blocks 0-1, 2-4, 5-6 and 7-9, so no source row is skipped or counted
        // twice. The max keeps a block at least one row high when the target is the taller one,
        // where the division would give an empty block and a zero count. Columns work the same
        // way.
        const int y0 = y * height / toHeight;
        const int y1 = std::max(y0 + 1, (y + 1) * height / toHeight);
        for (int x = 0; x < toWidth; ++x) {
            const int x0 = x * width / toWidth;
            const int x1 = std::max(x0 + 1, (x + 1) * width / toWidth);
            double sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy < y1; ++sy) {
                for (int sx = x0; sx < x1; ++sx) {
                    const std::uint8_t* p = &source[(static_cast<size_t>(sy) * width + sx) * 4];
                    for (int c = 0; c < 3; ++c) sum[c] += p[c] * p[3];
                    sum[3] += p[3];
                }
            }
            std::uint8_t* out = &result[(static_cast<size_t>(y) * toWidth + x) * 4];
            const double count = static_cast<double>((y1 - y0) * (x1 - x0));
            // A fully transparent block keeps the zeros it was created with, as dividing by its
            // alpha sum would be 0 / 0. Otherwise colour is divided by the alpha sum and alpha by
            // the pixel count: an opaque red pixel beside a transparent black one gives red 255 at
            // alpha 128, not a darkened red.
            if (sum[3] > 0) {
                for (int c = 0; c < 3; ++c) out[c] = static_cast<std::uint8_t>(std::lround(sum[c] / sum[3]));
            }
            out[3] = static_cast<std::uint8_t>(std::lround(sum[3] / count));
        }
    }
    return result;
}

// Draws `source` (straight alpha) over `target` at (x, y), both rows top-down.
void Compose(const std::uint8_t* source, int width, int height, std::vector<std::uint8_t>& target, int targetWidth,
             int targetHeight, int x, int y) {
    // Pixels that fall outside the target are skipped, so x and y may be negative and the source
    // may overhang any edge.
    for (int row = 0; row < height; ++row) {
        const int ty = y + row;
        if (ty < 0 || ty >= targetHeight) continue;
        for (int column = 0; column < width; ++column) {
            const int tx = x + column;
            if (tx < 0 || tx >= targetWidth) continue;
            const std::uint8_t* s = source + (static_cast<size_t>(row) * width + column) * 4;
            // Besides saving work, this keeps outA above zero for the division below.
            if (s[3] == 0) continue;
            std::uint8_t* d = &target[(static_cast<size_t>(ty) * targetWidth + tx) * 4];
            const float sa = s[3] / 255.0f;
            // The target counts for what the source lets through. White at alpha 128 over opaque
            // black gives sa 0.502 and da 0.498, so grey 128 at alpha 255; over an empty pixel da
            // is 0 and the source's colour and alpha come through unchanged.
            const float da = d[3] / 255.0f * (1.0f - sa);
            const float outA = sa + da;
            for (int c = 0; c < 3; ++c) d[c] = static_cast<std::uint8_t>(std::lround((s[c] * sa + d[c] * da) / outA));
            d[3] = static_cast<std::uint8_t>(std::lround(outA * 255.0f));
        }
    }
}

}  // namespace

SdlTextRasterizer::SdlTextRasterizer(TextFonts fonts) : fonts_(std::move(fonts)) {
    // When this fails the object still exists, but MakePlan and FaceNameFor check started_ and
    // return before they touch a font.
    started_ = TTF_Init() == 0;
    if (!started_) Log::Error(fmt::format("Labels are not drawn: the font library cannot start: {}", TTF_GetError()));
}

SdlTextRasterizer::~SdlTextRasterizer() {
    // The maps also hold null for files that failed to open, hence the checks. Fonts have to be
    // closed before TTF_Quit, which is called only to match a TTF_Init that succeeded.
    for (auto& [key, font] : opened_) {
        if (font) TTF_CloseFont(font);
    }
    for (auto& [key, sized] : fallbackFonts_) {
        if (sized.font) TTF_CloseFont(sized.font);
    }
    if (emoji_) TTF_CloseFont(emoji_);
    if (started_) TTF_Quit();
}

std::string SdlTextRasterizer::FontPathFor(const std::string& name) {
    if (name.empty()) return fonts_.defaultFont;
    if (!fonts_.resolve) return name;
    std::string path = fonts_.resolve(name);
    if (path.empty()) {
        // insert reports true just the first time a name is seen, so a label drawn repeatedly
        // warns once.
        if (reportedNames_.insert(name).second) Log::Warning("Font '" + name + "' not found; labels use the default font");
        return fonts_.defaultFont;
    }
    return path;
}

// Size and style are part of the key, so a handle's style is set once and never changed for
// another label. A null result is stored as well, which keeps a failed combination from being
// tried again.
TTF_Font* SdlTextRasterizer::Open(const FontFace& face, int size, int ttfStyle) {
    auto key = std::make_tuple(face.file, face.index, size, ttfStyle);
    auto found = opened_.find(key);
    if (found != opened_.end()) return found->second;
    TTF_Font* font = TTF_OpenFontIndex(face.file.c_str(), size, face.index);
    if (font) TTF_SetFontStyle(font, ttfStyle);
    opened_.emplace(std::move(key), font);
    return font;
}

SdlTextRasterizer::LabelFont SdlTextRasterizer::FontFor(const TextStyle& style) {
    LabelFont label;
    label.size = std::clamp(style.pixelSize, MIN_PIXEL_SIZE, MAX_PIXEL_SIZE);
    label.ttfStyle = TtfStyle(style.fontStyle);
    // A font file that is missing or broken costs the label its look, never its text.
    std::vector<std::string> candidates = {FontPathFor(style.font)};
    // The order is the style's font, the default font, then the system font, without repeats: a
    // label that names no font has just the last two, or one if they are the same file.
    for (const std::string& fallback : {fonts_.defaultFont, std::string(TextFonts::SYSTEM_FONT)}) {
        if (std::find(candidates.begin(), candidates.end(), fallback) == candidates.end()) candidates.push_back(fallback);
    }
    for (size_t i = 0; i < candidates.size() && !label.font; ++i) {
        label.font = Open({candidates[i], 0}, label.size, label.ttfStyle);
        // The path is recorded only after a failure, since the left side is checked first. Open
        // may try a broken file again at another size, but the path is logged once.
        if (label.font || !reportedPaths_.insert(candidates[i]).second) continue;
        if (i + 1 < candidates.size()) {
            Log::Warning(fmt::format("Cannot open the font {}: {}; labels use {} instead", candidates[i], TTF_GetError(),
                                     candidates[i + 1]));
        } else {
            Log::Error(fmt::format("Cannot open the font {}: {}; labels that need it are not drawn", candidates[i],
                                   TTF_GetError()));
        }
    }
    if (!emoji_ && !fonts_.emojiFont.empty() && emojiHeight_ == 0) {
        // Opened once, at the first label; a failure is reported once and never retried.
        emoji_ = TTF_OpenFont(fonts_.emojiFont.c_str(), fonts_.emojiFontSize);
        // The value doubles as a state: 0 is not tried yet, -1 is failed, and above 0 is the
        // font's own line height. The max keeps it from being 0 after a success, because RunWidth
        // and DrawRun divide by it.
        emojiHeight_ = emoji_ ? std::max(1, TTF_FontHeight(emoji_)) : -1;
        if (!emoji_) Log::Warning(fmt::format("Colour emoji are not drawn: cannot open {}: {}", fonts_.emojiFont, TTF_GetError()));
    }
    if (!label.font) return label;
    // The display face is bold by its design, not by its style.
    const char* faceStyle = TTF_FontFaceStyleName(label.font);
    // The match is case-sensitive and finds "Bold" inside longer names such as "SemiBold". The
    // result decides whether OpenFallback looks for a bold face.
    label.bold = (label.ttfStyle & TTF_STYLE_BOLD) || (faceStyle && std::strstr(faceStyle, "Bold"));
    // The first pass takes the fallbacks listed for the hint, the second the rest, each in
    // configured order. With three fallbacks of which the last is listed, the order is 2, 0, 1;
    // with an empty hint it is 0, 1, 2.
    for (bool first : {true, false}) {
        for (size_t i = 0; i < fonts_.fallbacks.size(); ++i) {
            const std::vector<std::string>& hints = fonts_.fallbacks[i].firstFor;
            const bool listed = !style.fallbackHint.empty() &&
                                std::find(hints.begin(), hints.end(), style.fallbackHint) != hints.end();
            if (listed == first) label.fallbackOrder.push_back(i);
        }
    }
    return label;
}

TTF_Font* SdlTextRasterizer::OpenFallback(const LabelFont& label, size_t fallback) {
    const FallbackFont& chosen = fonts_.fallbacks[fallback];
    const bool boldFace = label.bold && !chosen.bold.file.empty();
    const FontFace& face = boldFace ? chosen.bold : chosen.regular;
    // A bold face is not emboldened again; a regular one is, for a bold label.
    const int ttfStyle = boldFace ? label.ttfStyle & ~TTF_STYLE_BOLD : label.ttfStyle | (label.bold ? TTF_STYLE_BOLD : 0);
    // The key leaves out the size, so labels of different sizes share one handle per face and
    // style, and asking for another size changes that handle in place.
    auto [found, added] = fallbackFonts_.try_emplace(std::make_tuple(face.file, face.index, ttfStyle));
    SizedFont& sized = found->second;
    if (added) {
        sized = {TTF_OpenFontIndex(face.file.c_str(), label.size, face.index), label.size};
        if (sized.font) {
            TTF_SetFontStyle(sized.font, ttfStyle);
        } else {
            Log::Warning(fmt::format("Cannot open the fallback font {} (face {}): {}; characters only it has are not drawn",
                                     face.file, face.index, TTF_GetError()));
        }
    } else if (sized.font && sized.size != label.size && TTF_SetFontSize(sized.font, label.size) == 0) {
        sized.size = label.size;
    }
    return sized.font;
}

// The order of the tests is the order of preference. The emoji font comes first just for a
// character followed by the emoji selector, and otherwise after the fallbacks. A font is returned
// even if none has the character, so a caller that must know has to check the glyph itself, as
// FaceNameFor does.
SdlTextRasterizer::Source SdlTextRasterizer::SourceOf(const LabelFont& label, char32_t code, bool emojiPresentation) {
    if (emojiPresentation && emoji_ && TTF_GlyphIsProvided32(emoji_, code)) return {emoji_, true, false};
    if (TTF_GlyphIsProvided32(label.font, code)) return {label.font, false, false};
    for (size_t fallback : label.fallbackOrder) {
        TTF_Font* font = OpenFallback(label, fallback);
        if (font && TTF_GlyphIsProvided32(font, code)) return {font, false, false};
    }
    if (emoji_ && TTF_GlyphIsProvided32(emoji_, code)) return {emoji_, true, false};
    // A full-width form no font has is drawn as its narrow counterpart, which says the
    // same, rather than as a missing-glyph box.
    return {label.font, false, code >= FULL_WIDTH_FIRST && code <= FULL_WIDTH_LAST};
}

std::string SdlTextRasterizer::FaceNameFor(char32_t code, const TextStyle& style) {
    if (!started_) return {};
    const LabelFont label = FontFor(style);
    if (!label.font) return {};
    const Source source = SourceOf(label, code, false);
    // SourceOf's last resort names the label's font without having found the glyph there, so it is
    // looked up again, in the narrow form if that is what would be drawn.
    if (!TTF_GlyphIsProvided32(source.font, source.narrow ? code - FULL_WIDTH_OFFSET : code)) return {};
    const char* family = TTF_FontFaceFamilyName(source.font);
    const char* faceStyle = TTF_FontFaceStyleName(source.font);
    std::string name = family ? family : "";
    if (faceStyle && std::strcmp(faceStyle, "Regular") != 0) name += std::string(" ") + faceStyle;
    return name;
}

std::vector<SdlTextRasterizer::Run> SdlTextRasterizer::SplitRuns(const LabelFont& label, const std::string& text,
                                                                 int lineHeight) {
    std::vector<Run> runs;
    // The loop moves on by the decoded length, so Decode has to return at least 1 for malformed
    // bytes too.
    for (size_t at = 0; at < text.size();) {
        auto [code, length] = Utf8::Decode(text, at);
        Source source;
        if (!runs.empty() && JoinsPrevious(code)) {
            // A joining mark stays in the run before it even if that font lacks it, so an emoji
            // and its skin tone reach SDL_ttf as one string. At the start of a text there is
            // nothing to join, and the mark is looked up like other characters.
            source = {runs.back().font, runs.back().emoji, false};
        } else {
            const bool asEmoji = at + length < text.size() && Utf8::Decode(text, at + length).first == EMOJI_PRESENTATION;
            source = SourceOf(label, code, asEmoji);
        }
        // A run ends where the font changes: a Latin letter, a character from a fallback font and
        // another Latin letter make three runs.
        if (runs.empty() || runs.back().font != source.font) runs.push_back({{}, source.font, source.emoji, 0});
        if (source.narrow) {
            // The narrow form lies between 0x21 and 0x7E, a single byte in UTF-8.
            runs.back().text.push_back(static_cast<char>(code - FULL_WIDTH_OFFSET));
        } else {
            runs.back().text.append(text, at, length);
        }
        at += length;
    }
    // Measured once the runs are complete, because a string's width can differ from the sum of its
    // characters' widths through kerning.
    for (Run& run : runs) run.width = RunWidth(run, lineHeight);
    return runs;
}

int SdlTextRasterizer::RunWidth(const Run& run, int lineHeight) {
    int width = 0;
    int height = 0;
    TTF_SizeUTF8(run.font, run.text.c_str(), &width, &height);
    return run.emoji ? static_cast<int>(std::lround(static_cast<double>(width) * lineHeight / emojiHeight_)) : width;
}

SdlTextRasterizer::Line SdlTextRasterizer::MakeLine(const LabelFont& label, const std::string& text, int lineHeight) {
    Line line;
    line.runs = SplitRuns(label, text, lineHeight);
    for (const Run& run : line.runs) line.width += run.width;
    return line;
}

std::vector<SdlTextRasterizer::Line> SdlTextRasterizer::LayOut(const LabelFont& label, const std::string& text,
                                                               int wrapWidth, int lineHeight) {
    std::vector<Line> lines;
    size_t paragraphStart = 0;
    // Less-or-equal lets a text that ends in a line feed have its last, empty line: "a\n" gives
    // two lines. After the final paragraph the start is size + 1, which ends the loop.
    while (paragraphStart <= text.size()) {
        size_t paragraphEnd = text.find('\n', paragraphStart);
        if (paragraphEnd == std::string::npos) paragraphEnd = text.size();
        const std::string paragraph = text.substr(paragraphStart, paragraphEnd - paragraphStart);
        if (wrapWidth <= 0) {
            lines.push_back(MakeLine(label, paragraph, lineHeight));
            paragraphStart = paragraphEnd + 1;
            continue;
        }
        // Greedy: each piece between two breaks joins the line while it fits. A line that
        // ends at a space drops it; the pieces with the spaces between them give the
        // paragraph back exactly, runs of spaces included. A piece wider than the line
        // has a line of its own.
        std::vector<LineBreaker::Break> breaks = LineBreaker::Breaks(paragraph);
        // A closing break at the paragraph's end lets the loop handle the last piece like the
        // others.
        breaks.push_back({paragraph.size(), false});
        Line current;
        std::string currentText;
        size_t pieceStart = 0;
        bool spaceBefore = false;
        for (size_t i = 0; i < breaks.size(); ++i) {
            const std::string piece = paragraph.substr(pieceStart, breaks[i].at - pieceStart);
            std::string candidate = i == 0 ? piece : currentText + (spaceBefore ? " " : "") + piece;
            // The joined text is measured whole instead of adding up widths, since the join can
            // change kerning and runs.
            Line measured = MakeLine(label, candidate, lineHeight);
            // The first piece is exempt, or a piece too wide for the line would put an empty line
            // before itself. If "aa bb" fits and "aa bb cc" does not, the line "aa bb" is stored
            // and "cc" starts the next, without the space.
            if (i > 0 && measured.width > wrapWidth) {
                lines.push_back(std::move(current));
                candidate = piece;
                measured = MakeLine(label, piece, lineHeight);
            }
            currentText = std::move(candidate);
            current = std::move(measured);
            spaceBefore = breaks[i].atSpace;
            pieceStart = breaks[i].at + (breaks[i].atSpace ? 1 : 0);
        }
        lines.push_back(std::move(current));
        paragraphStart = paragraphEnd + 1;
    }
    return lines;
}

void SdlTextRasterizer::CutToWidth(const LabelFont& label, Line& line, int lineHeight) {
    std::string text;
    for (const Run& run : line.runs) text += run.text;
    while (line.width > MAX_PICTURE_SIDE && !text.empty()) {
        // Widths grow about in step with the text, so a cut in proportion lands close.
        const auto share = static_cast<size_t>(static_cast<double>(text.size()) * MAX_PICTURE_SIDE / line.width);
        // Limiting the cut to size - 1 makes the text shorter on each turn, so the loop ends,
        // provided CharacterBoundary does not go past its limit. A line of 1000 bytes and 20000
        // pixels is first cut to at most 409 bytes, then measured again.
        text.resize(CharacterBoundary(text, std::min(share, text.size() - 1)));
        line = MakeLine(label, text, lineHeight);
    }
}

int SdlTextRasterizer::RowsAboveAscent(const Run& run) {
    int highest = 0;
    for (size_t at = 0; at < run.text.size();) {
        const auto [code, length] = Utf8::Decode(run.text, at);
        int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
        // maxY is counted upwards from the baseline, as the ascent is, so a glyph reaching 23 in a
        // font of ascent 20 gives 3 rows. Glyphs without metrics are passed over.
        if (TTF_GlyphMetrics32(run.font, code, &minX, &maxX, &minY, &maxY, &advance) == 0) highest = std::max(highest, maxY);
        at += length;
    }
    return std::max(0, highest - TTF_FontAscent(run.font));
}

bool SdlTextRasterizer::DrawRun(const LabelFont& label, const Run& run, RenderColor color, int lineHeight,
                                Picture& target, int x, int y) {
    // Nothing visible counts as success; SDL_ttf reports an error for text of zero width.
    if (run.width <= 0) return true;
    // Colour glyphs bring their own colours, so the label's colour is left out for them. The ink
    // is opaque either way, as the style's alpha is not applied here.
    const SDL_Color ink = run.emoji ? SDL_Color{255, 255, 255, 255} : SDL_Color{color.r, color.g, color.b, 255};
    SDL_Surface* surface = TTF_RenderUTF8_Blended(run.font, run.text.c_str(), ink);
    if (!surface) return false;
    std::vector<std::uint8_t> rgba;
    int width = 0;
    int height = 0;
    const bool read = ReadRgba(surface, rgba, width, height);
    SDL_FreeSurface(surface);
    if (!read) return false;
    if (run.emoji) {
        // The height is scaled by the same ratio as the width in RunWidth, which keeps the emoji's
        // proportions. Its top sits at the line's top, with no baseline shift.
        const int toHeight = std::max(1, static_cast<int>(std::lround(static_cast<double>(height) * lineHeight / emojiHeight_)));
        rgba = Shrink(rgba, width, height, run.width, toHeight);
        width = run.width;
        height = toHeight;
    } else {
        // A fallback font's characters sit on the label font's baseline. SDL_ttf makes the
        // picture of a run taller at the top when a glyph rises above its font's ascent (an
        // accented capital in a display face), so those rows go above the line.
        y += TTF_FontAscent(label.font) - TTF_FontAscent(run.font) - RowsAboveAscent(run);
    }
    Compose(rgba.data(), width, height, target.rgba, target.width, target.height, x, y);
    return true;
}

bool SdlTextRasterizer::MakePlan(const std::string& fullText, const TextStyle& style, Plan& plan) {
    if (fullText.empty() || !started_) return false;
    plan.label = FontFor(style);
    if (!plan.label.font) return false;
    plan.lineHeight = std::clamp(TTF_FontHeight(plan.label.font), 1, MAX_PICTURE_SIDE);
    // A spacing that is not finite cannot be converted to int, so it counts as 1. The clamp below
    // turns zero or negative spacing into an advance of 1, which keeps the division by advance
    // valid.
    const double spacing = std::isfinite(style.lineSpacing) ? style.lineSpacing : 1.0;
    plan.advance = static_cast<int>(
        std::clamp(std::round(TTF_FontLineSkip(plan.label.font) * spacing), 1.0, double{MAX_PICTURE_SIDE}));
    plan.text = fullText.substr(0, CharacterBoundary(fullText, MAX_LABEL_BYTES));
    plan.cut = plan.text.size() < fullText.size();
    plan.lines = LayOut(plan.label, plan.text, style.wrapWidth, plan.lineHeight);
    for (Line& line : plan.lines) {
        if (line.width > MAX_PICTURE_SIDE) {
            CutToWidth(plan.label, line, plan.lineHeight);
            plan.cut = true;
        }
        // The maximum starts from what the plan already holds, so the plan passed in has to be a
        // fresh one.
        plan.width = std::max(plan.width, line.width);
    }
    plan.width = std::max(1, plan.width);
    // The pixel bound takes over for wide pictures: at a width of 8192 it allows 2048 rows, while
    // up to a width of 2048 the side bound of 8192 rows decides.
    const long long tallest = std::min<long long>(MAX_PICTURE_SIDE, MAX_PICTURE_PIXELS / plan.width);
    // The first line needs lineHeight and each further one an advance. With 2048 rows, a line
    // height of 20 and an advance of 24, that is 1 + 2028 / 24 = 85 lines, 2036 rows high. The
    // result is at least 1, so the size() - 1 below cannot wrap round.
    const size_t fitting = static_cast<size_t>(1 + std::max(0LL, tallest - plan.lineHeight) / plan.advance);
    if (plan.lines.size() > fitting) {
        plan.lines.resize(fitting);
        plan.cut = true;
    }
    plan.height = plan.advance * static_cast<int>(plan.lines.size() - 1) + plan.lineHeight;
    return true;
}

bool SdlTextRasterizer::MakeFittedPlan(const std::string& fullText, const TextStyle& style, Plan& plan) {
    if (!MakePlan(fullText, style, plan)) return false;
    const auto fits = [&style](const Plan& tried) {
        // Without a wrap width, the height alone decides.
        return (style.wrapWidth <= 0 || tried.width <= style.wrapWidth) && tried.height <= style.fitHeight;
    };
    if (style.fitHeight <= 0 || fits(plan)) return true;
    // The largest size that fits, by halving the sizes between the smallest and the one asked.
    TextStyle sized = style;
    int fitting = std::max(MIN_PIXEL_SIZE, std::min(style.minPixelSize, style.pixelSize));
    int tooLarge = style.pixelSize;
    // The plan of the largest size found to fit, kept rather than made again.
    std::optional<Plan> largestFitting;
    // tooLarge is a size known not to fit; fitting is one that fits or the untested minimum.
    // Between 10 and 20 the sizes tried might be 15 (fits), 17 (does not) and 16 (fits), which
    // ends the search at 16. It relies on larger sizes not fitting once a smaller one does not.
    // When the minimum is not below the asked size, the loop does not run.
    while (tooLarge - fitting > 1) {
        sized.pixelSize = (fitting + tooLarge) / 2;
        Plan tried;
        if (MakePlan(fullText, sized, tried) && fits(tried)) {
            fitting = sized.pixelSize;
            largestFitting = std::move(tried);
        } else {
            tooLarge = sized.pixelSize;
        }
    }
    if (largestFitting) {
        plan = std::move(*largestFitting);
        return true;
    }
    // Nothing between fitted: the smallest size, fitting or not.
    sized.pixelSize = fitting;
    // Cleared because MakePlan widens the width it finds, and the larger plan's width would
    // remain.
    plan = {};
    return MakePlan(fullText, sized, plan);
}

TextLayout SdlTextRasterizer::Measure(const std::string& text, const TextStyle& style) {
    Plan plan;
    if (!MakeFittedPlan(text, style, plan)) return {};
    // These are the numbers after any cutting, which is not logged here.
    return {static_cast<int>(plan.lines.size()), plan.width, plan.height};
}

std::shared_ptr<Texture> SdlTextRasterizer::Rasterize(const std::string& fullText, const TextStyle& style) {
    Plan plan;
    if (!MakeFittedPlan(fullText, style, plan)) return nullptr;
    // Warning here and not in MakePlan keeps measuring and the sizes tried while fitting out of
    // the log.
    if (plan.cut) {
        Log::Warning(fmt::format("The label \"{}\" is too large to draw whole; it is cut to {} x {} pixels",
                                 fullText.substr(0, CharacterBoundary(fullText, 40)) + (fullText.size() > 40 ? "..." : ""),
                                 plan.width, plan.height));
    }
    Picture picture;
    picture.width = plan.width;
    picture.height = plan.height;
    // Starts fully transparent, so Compose copies the first ink on a pixel as it is. Lines closer
    // together than their height overlap, and later ones are blended over earlier ones.
    picture.rgba.assign(static_cast<size_t>(picture.width) * picture.height * 4, 0);
    const float column = AnchorFraction(style.alignment).x;
    for (size_t i = 0; i < plan.lines.size(); ++i) {
        const Line& line = plan.lines[i];
        // The fraction is applied to the space left over: a 60-pixel line in a 100-pixel picture
        // starts at 20 for a fraction of 0.5.
        int x = static_cast<int>(std::lround((picture.width - line.width) * column));
        for (const Run& run : line.runs) {
            // A run that fails is logged and leaves a gap; x still moves on by its width, so the
            // rest of the line keeps its place.
            if (!DrawRun(plan.label, run, style.color, plan.lineHeight, picture, x, static_cast<int>(i) * plan.advance)) {
                Log::Error(fmt::format("Cannot draw the text \"{}\": {}", run.text, TTF_GetError()));
            }
            x += run.width;
        }
    }

    auto texture = std::make_shared<Texture>();
    texture->name = plan.text;
    texture->width = picture.width;
    texture->height = picture.height;
    texture->pixels.resize(picture.rgba.size());
    const size_t rowBytes = static_cast<size_t>(picture.width) * 4;
    for (int row = 0; row < picture.height; ++row) {
        // The picture is top-down and the texture bottom-up, so in a picture 3 rows high row 0
        // goes to row 2.
        std::memcpy(texture->pixels.data() + static_cast<size_t>(picture.height - 1 - row) * rowBytes,
                    picture.rgba.data() + static_cast<size_t>(row) * rowBytes, rowBytes);
    }
    return texture;
}
