/*
 * Draws a label's text into a new RGBA texture, mixing an ordinary font with a colour emoji font.
 * Rasterize picks a font through FontFor, has LayOut break the text into lines, and sizes the
 * picture within fixed bounds before DrawRun renders each piece into it. A line is a row of runs,
 * each drawn with one of the two fonts, and the run widths measured during layout are the ones
 * used to place them. Opened fonts, including failed attempts, are kept until destruction, so
 * trouble with a font is reported once and not at every label.
 */
#include "platform/render/SdlTextRasterizer.h"

#include "platform/engine/Log.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr int MIN_PIXEL_SIZE = 1;
constexpr int MAX_PIXEL_SIZE = 512;
// Bounds of one label's picture, whatever a template asks: the text is cut to
// MAX_LABEL_BYTES before it is laid out, a line to MAX_PICTURE_SIDE pixels, and the lines
// to what fits MAX_PICTURE_SIDE and MAX_PICTURE_PIXELS (64 MiB of RGBA).
constexpr size_t MAX_LABEL_BYTES = 16 * 1024;
constexpr int MAX_PICTURE_SIDE = 8192;
constexpr long long MAX_PICTURE_PIXELS = 4096LL * 4096;
constexpr char32_t REPLACEMENT = 0xFFFD;
constexpr char32_t EMOJI_PRESENTATION = 0xFE0F;

// The code point starting at `text[at]` and its length in bytes; a broken sequence is one
// replacement character per byte.
std::pair<char32_t, size_t> DecodeUtf8(const std::string& text, size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    // The top bits of the first byte give the length; 0 marks a byte that cannot start a
    // character, such as a stray continuation byte.
    size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || at + length > text.size()) return {REPLACEMENT, 1};
    // The shifted mask strips the length bits, leaving 0x0F for three bytes. E2 82 AC starts as
    // 0x2, becomes 0x82 with the second byte's six bits and 0x20AC with the third's.
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        // Only one byte is given up, so a valid character that starts right after the broken one
        // is still found.
        if ((next & 0xC0) != 0x80) return {REPLACEMENT, 1};
        code = (code << 6) | (next & 0x3F);
    }
    return {code, length};
}

// The longest start of `text` of at most `bytes` bytes that ends between two characters.
size_t CharacterBoundary(const std::string& text, size_t bytes) {
    // The byte tested below is the first one left out: if it continues a character, the cut would
    // split that character and moves back to its start. For the bytes 61 E2 82 AC and a limit of
    // 3, the cut moves to 1 and keeps just the first letter.
    if (bytes >= text.size()) return text.size();
    while (bytes > 0 && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80) --bytes;
    return bytes;
}

// Marks that shape the emoji before them: selectors, joiners, skin tones, tags, keycaps.
bool JoinsPrevious(char32_t code) {
    return code == 0xFE0E || code == EMOJI_PRESENTATION || code == 0x200D || code == 0x20E3 ||
           (code >= 0x1F3FB && code <= 0x1F3FF) || (code >= 0xE0020 && code <= 0xE007F);
}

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
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!converted) return false;
    width = converted->w;
    height = converted->h;
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    rgba.resize(rowBytes * static_cast<size_t>(height));
    SDL_LockSurface(converted);
    for (int row = 0; row < height; ++row) {
        // Copied row by row because the surface's pitch can include padding, while the result is
        // tightly packed.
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
        const int y0 = y * height / toHeight;
        // Neighbouring output rows share their borders, so no source row is skipped: shrinking 100
        // rows to 40, output row 1 averages source rows 2 to 4. The maximum guarantees at least
        // one source row when the target is larger than the source.
        const int y1 = std::max(y0 + 1, (y + 1) * height / toHeight);
        for (int x = 0; x < toWidth; ++x) {
            const int x0 = x * width / toWidth;
            const int x1 = std::max(x0 + 1, (x + 1) * width / toWidth);
            double sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy < y1; ++sy) {
                for (int sx = x0; sx < x1; ++sx) {
                    const std::uint8_t* p = &source[(static_cast<size_t>(sy) * width + sx) * 4];
                    // Colours are summed by weight of alpha. An opaque pixel of 200 beside a fully
                    // transparent one averages to colour 200 with alpha 128; a plain average would
                    // pull the colour toward whatever the transparent pixel holds.
                    for (int c = 0; c < 3; ++c) sum[c] += p[c] * p[3];
                    sum[3] += p[3];
                }
            }
            std::uint8_t* out = &result[(static_cast<size_t>(y) * toWidth + x) * 4];
            const double count = static_cast<double>((y1 - y0) * (x1 - x0));
            // A block that is wholly transparent has no colour to divide out and keeps the zeros
            // it was created with.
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
    for (int row = 0; row < height; ++row) {
        const int ty = y + row;
        // Parts that fall outside the target are left out, so a run may stick out of the picture
        // without writing past its buffer.
        if (ty < 0 || ty >= targetHeight) continue;
        for (int column = 0; column < width; ++column) {
            const int tx = x + column;
            if (tx < 0 || tx >= targetWidth) continue;
            const std::uint8_t* s = source + (static_cast<size_t>(row) * width + column) * 4;
            // Besides saving work, this keeps the combined alpha above zero for the division
            // below.
            if (s[3] == 0) continue;
            std::uint8_t* d = &target[(static_cast<size_t>(ty) * targetWidth + tx) * 4];
            const float sa = s[3] / 255.0f;
            const float da = d[3] / 255.0f * (1.0f - sa);
            const float outA = sa + da;
            // Dividing by the combined alpha keeps the result straight: over an empty pixel the
            // source's colour comes through unchanged, whatever its alpha.
            for (int c = 0; c < 3; ++c) d[c] = static_cast<std::uint8_t>(std::lround((s[c] * sa + d[c] * da) / outA));
            d[3] = static_cast<std::uint8_t>(std::lround(outA * 255.0f));
        }
    }
}

}  // namespace

SdlTextRasterizer::SdlTextRasterizer(TextFonts fonts) : fonts_(std::move(fonts)) {
    // When the library does not start, the object remains usable: Rasterize returns null for each
    // label, and the destructor leaves out TTF_Quit.
    started_ = TTF_Init() == 0;
    if (!started_) Log::Error(fmt::format("Labels are not drawn: the font library cannot start: {}", TTF_GetError()));
}

SdlTextRasterizer::~SdlTextRasterizer() {
    // Fonts must be closed before TTF_Quit. The map also holds null entries for fonts that could
    // not be opened.
    for (auto& [key, font] : opened_) {
        if (font) TTF_CloseFont(font);
    }
    if (emoji_) TTF_CloseFont(emoji_);
    if (started_) TTF_Quit();
}

std::string SdlTextRasterizer::FontPathFor(const std::string& name) {
    if (name.empty()) return fonts_.defaultFont;
    // Without a resolver the name itself is taken as the font's path.
    if (!fonts_.resolve) return name;
    std::string path = fonts_.resolve(name);
    if (path.empty()) {
        // The set remembers which names have been reported, so a missing font gives one warning
        // and not one for each label that uses it.
        if (reportedNames_.insert(name).second) Log::Warning("Font '" + name + "' not found; labels use the default font");
        return fonts_.defaultFont;
    }
    return path;
}

TTF_Font* SdlTextRasterizer::Open(const std::string& path, int size, int ttfStyle) {
    auto key = std::make_tuple(path, size, ttfStyle);
    auto found = opened_.find(key);
    if (found != opened_.end()) return found->second;
    TTF_Font* font = TTF_OpenFont(path.c_str(), size);
    if (font) TTF_SetFontStyle(font, ttfStyle);
    // A failure is stored as null as well, so a broken file is not tried again for the same path,
    // size and style. The cache has no limit; each distinct size or style keeps its own open font.
    opened_.emplace(std::move(key), font);
    return font;
}

TTF_Font* SdlTextRasterizer::FontFor(const TextStyle& style) {
    const int size = std::clamp(style.pixelSize, MIN_PIXEL_SIZE, MAX_PIXEL_SIZE);
    // A font file that is missing or broken costs the label its look, never its text.
    std::vector<std::string> candidates = {FontPathFor(style.font)};
    for (const std::string& fallback : {fonts_.defaultFont, std::string(TextFonts::SYSTEM_FONT)}) {
        // Duplicates are left out so that a failed file is not listed as its own replacement in
        // the warning.
        if (std::find(candidates.begin(), candidates.end(), fallback) == candidates.end()) candidates.push_back(fallback);
    }
    TTF_Font* font = nullptr;
    for (size_t i = 0; i < candidates.size() && !font; ++i) {
        font = Open(candidates[i], size, TtfStyle(style.fontStyle));
        // The path is recorded only after a failed open, and the report is skipped if it was
        // recorded before, even at another size or style.
        if (font || !reportedPaths_.insert(candidates[i]).second) continue;
        if (i + 1 < candidates.size()) {
            Log::Warning(fmt::format("Cannot open the font {}: {}; labels use {} instead", candidates[i], TTF_GetError(),
                                     candidates[i + 1]));
        } else {
            Log::Error(fmt::format("Cannot open the font {}: {}; labels that need it are not drawn", candidates[i],
                                   TTF_GetError()));
        }
    }
    // The height doubles as the state: 0 means not tried yet, -1 means the open failed, and a
    // positive value is the emoji font's line height. Since it is at least 1 whenever the font is
    // open, the scaling code can divide by it.
    if (!emoji_ && !fonts_.emojiFont.empty() && emojiHeight_ == 0) {
        // Opened once, at the first label; a failure is reported once and never retried.
        emoji_ = TTF_OpenFont(fonts_.emojiFont.c_str(), fonts_.emojiFontSize);
        emojiHeight_ = emoji_ ? std::max(1, TTF_FontHeight(emoji_)) : -1;
        if (!emoji_) Log::Warning(fmt::format("Colour emoji are not drawn: cannot open {}: {}", fonts_.emojiFont, TTF_GetError()));
    }
    return font;
}

// Cuts a text into stretches that one font can draw. The order matters: a joining mark stays with
// the character before it, and only then are the fonts asked for their glyphs.
std::vector<SdlTextRasterizer::Run> SdlTextRasterizer::SplitRuns(TTF_Font* font, const std::string& text,
                                                                 int lineHeight) {
    std::vector<Run> runs;
    for (size_t at = 0; at < text.size();) {
        auto [code, length] = DecodeUtf8(text, at);
        bool emoji = false;
        // Splitting before a joiner or skin tone would hand its font a lone mark, and the combined
        // emoji would fall apart.
        if (!runs.empty() && JoinsPrevious(code)) {
            emoji = runs.back().emoji;
        } else if (emoji_) {
            const bool asEmoji = at + length < text.size() && DecodeUtf8(text, at + length).first == EMOJI_PRESENTATION;
            // The ordinary font wins when both have the glyph, unless the presentation selector
            // follows. A plain digit thus stays text even if the emoji font has one, and a
            // character missing from both also stays with the ordinary font.
            emoji = (asEmoji || !TTF_GlyphIsProvided32(font, code)) && TTF_GlyphIsProvided32(emoji_, code);
        }
        if (runs.empty() || runs.back().emoji != emoji) runs.push_back({{}, emoji, 0});
        // A full-width form the font lacks is drawn as its narrow counterpart, which says
        // the same, rather than as a missing-glyph box.
        constexpr char32_t FULL_WIDTH_FIRST = 0xFF01, FULL_WIDTH_LAST = 0xFF5E, FULL_WIDTH_OFFSET = 0xFEE0;
        if (!emoji && code >= FULL_WIDTH_FIRST && code <= FULL_WIDTH_LAST && !TTF_GlyphIsProvided32(font, code)) {
            // U+FF21, the full-width A, becomes 0xFF21 - 0xFEE0 = 0x41, the plain letter. The
            // whole range lands between 0x21 and 0x7E, so one char holds the result.
            runs.back().text.push_back(static_cast<char>(code - FULL_WIDTH_OFFSET));
        } else {
            runs.back().text.append(text, at, length);
        }
        at += length;
    }
    for (Run& run : runs) run.width = RunWidth(font, run, lineHeight);
    return runs;
}

int SdlTextRasterizer::RunWidth(TTF_Font* font, const Run& run, int lineHeight) {
    int width = 0;
    int height = 0;
    TTF_SizeUTF8(run.emoji ? emoji_ : font, run.text.c_str(), &width, &height);
    // Emoji are measured at their font's own size and scaled to the label's line height: a width
    // of 136 at an emoji height of 128 becomes 34 on a line of 32. DrawRun shrinks the picture to
    // this same width.
    return run.emoji ? static_cast<int>(std::lround(static_cast<double>(width) * lineHeight / emojiHeight_)) : width;
}

SdlTextRasterizer::Line SdlTextRasterizer::MakeLine(TTF_Font* font, const std::string& text, int lineHeight) {
    Line line;
    line.runs = SplitRuns(font, text, lineHeight);
    for (const Run& run : line.runs) line.width += run.width;
    return line;
}

std::vector<SdlTextRasterizer::Line> SdlTextRasterizer::LayOut(TTF_Font* font, const std::string& text, int wrapWidth,
                                                               int lineHeight) {
    std::vector<Line> lines;
    size_t paragraphStart = 0;
    // The comparison includes the text's end, so a trailing line break yields an empty last line
    // and the result has at least one line. Rasterize counts on that when it computes the height.
    while (paragraphStart <= text.size()) {
        size_t paragraphEnd = text.find('\n', paragraphStart);
        if (paragraphEnd == std::string::npos) paragraphEnd = text.size();
        const std::string paragraph = text.substr(paragraphStart, paragraphEnd - paragraphStart);
        if (wrapWidth <= 0) {
            lines.push_back(MakeLine(font, paragraph, lineHeight));
            paragraphStart = paragraphEnd + 1;
            continue;
        }
        // Greedy breaking at single spaces: joining the pieces with one space gives the
        // paragraph back exactly, runs of spaces included.
        Line current = MakeLine(font, "", lineHeight);
        std::string currentText;
        size_t wordStart = 0;
        bool first = true;
        while (wordStart <= paragraph.size()) {
            size_t wordEnd = paragraph.find(' ', wordStart);
            if (wordEnd == std::string::npos) wordEnd = paragraph.size();
            const std::string word = paragraph.substr(wordStart, wordEnd - wordStart);
            // The flag tells the first word from an empty one, because a paragraph that starts
            // with a space has an empty first word which must still be followed by its space.
            std::string candidate = first ? word : currentText + " " + word;
            Line measured = MakeLine(font, candidate, lineHeight);
            // The whole candidate is measured anew, not added up from its words. If words of 60
            // pixels each make 130 together and the limit is 100, the second starts a new line and
            // the space between them is dropped. A single word wider than the limit is kept whole
            // on its own line.
            if (!first && measured.width > wrapWidth) {
                lines.push_back(std::move(current));
                candidate = word;
                measured = MakeLine(font, word, lineHeight);
            }
            currentText = std::move(candidate);
            current = std::move(measured);
            first = false;
            wordStart = wordEnd + 1;
        }
        lines.push_back(std::move(current));
        paragraphStart = paragraphEnd + 1;
    }
    return lines;
}

void SdlTextRasterizer::CutToWidth(TTF_Font* font, Line& line, int lineHeight) {
    std::string text;
    for (const Run& run : line.runs) text += run.text;
    while (line.width > MAX_PICTURE_SIDE && !text.empty()) {
        // Widths grow about in step with the text, so a cut in proportion lands close.
        const auto share = static_cast<size_t>(static_cast<double>(text.size()) * MAX_PICTURE_SIDE / line.width);
        // A text of 1000 bytes that is 20000 pixels wide is cut to 409 bytes in the first round.
        // Taking at least one byte off in each round makes the loop end even where the estimate
        // would change nothing.
        text.resize(CharacterBoundary(text, std::min(share, text.size() - 1)));
        line = MakeLine(font, text, lineHeight);
    }
}

bool SdlTextRasterizer::DrawRun(TTF_Font* font, const Run& run, RenderColor color, int lineHeight, Picture& target,
                                int x, int y) {
    if (run.width <= 0) return true;
    // Emoji bring their own colours, so they are rendered in white. The ink is opaque for both
    // kinds, and the style's alpha is not applied here.
    const SDL_Color ink = run.emoji ? SDL_Color{255, 255, 255, 255} : SDL_Color{color.r, color.g, color.b, 255};
    SDL_Surface* surface = TTF_RenderUTF8_Blended(run.emoji ? emoji_ : font, run.text.c_str(), ink);
    if (!surface) return false;
    std::vector<std::uint8_t> rgba;
    int width = 0;
    int height = 0;
    const bool read = ReadRgba(surface, rgba, width, height);
    SDL_FreeSurface(surface);
    if (!read) return false;
    if (run.emoji) {
        // The height is scaled by the same factor as the width in RunWidth, which preserves the
        // emoji's proportions; the lower bound keeps a tiny one at least a pixel high.
        const int toHeight = std::max(1, static_cast<int>(std::lround(static_cast<double>(height) * lineHeight / emojiHeight_)));
        rgba = Shrink(rgba, width, height, run.width, toHeight);
        width = run.width;
        height = toHeight;
    }
    Compose(rgba.data(), width, height, target.rgba, target.width, target.height, x, y);
    return true;
}

std::shared_ptr<Texture> SdlTextRasterizer::Rasterize(const std::string& fullText, const TextStyle& style) {
    if (fullText.empty() || !started_) return nullptr;
    TTF_Font* font = FontFor(style);
    if (!font) return nullptr;
    const int lineHeight = std::clamp(TTF_FontHeight(font), 1, MAX_PICTURE_SIDE);
    const double spacing = std::isfinite(style.lineSpacing) ? style.lineSpacing : 1.0;
    // The lower bound of 1 matters beyond looks: the advance is a divisor below, and a zero or
    // negative line spacing would otherwise stack the lines or run upward.
    const int advance = static_cast<int>(std::clamp(std::round(TTF_FontLineSkip(font) * spacing), 1.0, double{MAX_PICTURE_SIDE}));
    // Cutting before the layout bounds its cost, since wrapping measures the growing line again
    // for each word.
    const std::string text = fullText.substr(0, CharacterBoundary(fullText, MAX_LABEL_BYTES));
    bool cut = text.size() < fullText.size();
    std::vector<Line> lines = LayOut(font, text, style.wrapWidth, lineHeight);

    Picture picture;
    for (Line& line : lines) {
        if (line.width > MAX_PICTURE_SIDE) {
            CutToWidth(font, line, lineHeight);
            cut = true;
        }
        picture.width = std::max(picture.width, line.width);
    }
    // A text made only of line breaks has no width, yet the picture needs at least one column, and
    // the next line divides by it.
    picture.width = std::max(1, picture.width);
    const long long tallest = std::min<long long>(MAX_PICTURE_SIDE, MAX_PICTURE_PIXELS / picture.width);
    // With a width of 4096 the pixel bound allows 4096 rows. For a line height of 40 and an
    // advance of 36 that makes 1 + 4056 / 36 = 113 lines, which take 36 * 112 + 40 = 4072 rows.
    // The first line is counted even if it alone exceeds the bound.
    const size_t fitting = static_cast<size_t>(1 + std::max(0LL, tallest - lineHeight) / advance);
    if (lines.size() > fitting) {
        lines.resize(fitting);
        cut = true;
    }
    picture.height = advance * static_cast<int>(lines.size() - 1) + lineHeight;
    if (cut) {
        Log::Warning(fmt::format("The label \"{}\" is too large to draw whole; it is cut to {} x {} pixels",
                                 fullText.substr(0, CharacterBoundary(fullText, 40)) + (fullText.size() > 40 ? "..." : ""),
                                 picture.width, picture.height));
    }
    picture.rgba.assign(static_cast<size_t>(picture.width) * picture.height * 4, 0);
    const float column = AnchorFraction(style.alignment).x;
    for (size_t i = 0; i < lines.size(); ++i) {
        // The fraction shares out the line's spare width: at 0.5, a line of 120 in a picture of
        // 200 starts at 40.
        int x = static_cast<int>(std::lround((picture.width - lines[i].width) * column));
        for (const Run& run : lines[i].runs) {
            // A run that cannot be drawn leaves a gap of its own width; the runs after it keep
            // their places.
            if (!DrawRun(font, run, style.color, lineHeight, picture, x, static_cast<int>(i) * advance)) {
                Log::Error(fmt::format("Cannot draw the text \"{}\": {}", run.text, TTF_GetError()));
            }
            x += run.width;
        }
    }

    auto texture = std::make_shared<Texture>();
    texture->name = text;
    texture->width = picture.width;
    texture->height = picture.height;
    texture->pixels.resize(picture.rgba.size());
    const size_t rowBytes = static_cast<size_t>(picture.width) * 4;
    for (int row = 0; row < picture.height; ++row) {
        // The text was composed top row first, while textures hold the bottom row first, as
        // SdlRendererBackend::CreateTexture expects.
        std::memcpy(texture->pixels.data() + static_cast<size_t>(picture.height - 1 - row) * rowBytes,
                    picture.rgba.data() + static_cast<size_t>(row) * rowBytes, rowBytes);
    }
    return texture;
}
