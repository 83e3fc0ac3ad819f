// SdlTextRasterizer: draws labels with SDL_ttf. Lines are broken where LineBreaker allows
// (spaces, and between CJK characters) to fit the wrap width and at line feeds, and
// aligned left, centre or right. Each character is drawn by the label's font when it has
// it, else by the first fallback font that has it (at the label's size, on the label's
// baseline, in its line height; bold labels take the fallback's bold face), else by the
// colour emoji font, scaled to the line's height (a character followed by the emoji
// presentation selector U+FE0F prefers the emoji font). A label too large to draw whole
// (too long, too wide, too many lines) is cut to a bounded picture with a warning. Fonts
// are opened once each, when first needed. Needs no video subsystem; Measure makes no pixels.
#pragma once

#include "platform/render/TextRasterizer.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

typedef struct _TTF_Font TTF_Font;

// One face of a font file; a collection (.ttc) holds several, numbered from 0.
struct FontFace {
    std::string file;
    int index = 0;
};

// A font for the characters a label's own font lacks (another script's).
struct FallbackFont {
    FontFace regular;
    FontFace bold;  // for bold labels; without a file, the regular face emboldened
    // Hints (TextStyle::fallbackHint) under which this font is tried before the others.
    std::vector<std::string> firstFor;
};

struct TextFonts {
    // The font installed with the game's dependencies; labels fall back to it when the
    // default font cannot be opened.
    static constexpr const char* SYSTEM_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    std::string defaultFont;  // .ttf file of labels that name no font, and of labels whose font fails
    std::string emojiFont;    // colour emoji .ttf; empty draws no emoji
    int emojiFontSize = 109;  // the size the emoji font is opened at (its bitmap size)
    // The .ttf file of a font resource name; empty when there is none (the default font is
    // used then, with a warning). Null treats every name as a file path.
    std::function<std::string(const std::string&)> resolve;
    // Tried in this order (those listed for the style's hint first) for characters the
    // label's font lacks, before the emoji font.
    std::vector<FallbackFont> fallbacks = {};
};

class SdlTextRasterizer final : public TextRasterizer {
public:
    explicit SdlTextRasterizer(TextFonts fonts);
    ~SdlTextRasterizer() override;
    SdlTextRasterizer(const SdlTextRasterizer&) = delete;
    SdlTextRasterizer& operator=(const SdlTextRasterizer&) = delete;

    std::shared_ptr<Texture> Rasterize(const std::string& text, const TextStyle& style) override;
    TextLayout Measure(const std::string& text, const TextStyle& style) override;
    // The name of the face ("Noto Sans CJK JP Bold") that draws `code` in `style`; empty
    // when no font has it, so it would be drawn as a missing-glyph box.
    std::string FaceNameFor(char32_t code, const TextStyle& style);

private:
    // The fonts one label is drawn with.
    struct LabelFont {
        TTF_Font* font = nullptr;
        int size = 0;
        int ttfStyle = 0;
        bool bold = false;                  // by its style or by its face
        std::vector<size_t> fallbackOrder;  // indices into fonts_.fallbacks, in the style's hint's order
    };
    // Where one character is drawn from.
    struct Source {
        TTF_Font* font = nullptr;
        bool emoji = false;
        bool narrow = false;  // a full-width form drawn as its narrow counterpart
    };
    struct Run {
        std::string text;
        TTF_Font* font = nullptr;
        bool emoji = false;
        int width = 0;
    };
    struct Line {
        std::vector<Run> runs;
        int width = 0;
    };
    // A straight-alpha RGBA picture, rows top-down.
    struct Picture {
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> rgba;
    };

    // A text laid out in lines, with the size of its picture.
    struct Plan {
        LabelFont label;
        int lineHeight = 0;
        int advance = 0;  // from one line's top to the next
        std::string text;
        std::vector<Line> lines;
        int width = 0;
        int height = 0;
        bool cut = false;  // the text is too large to draw whole
    };

    // False when there is nothing to draw or no font to draw it with.
    bool MakePlan(const std::string& fullText, const TextStyle& style, Plan& plan);
    // MakePlan at the size the style's fitting asks for.
    bool MakeFittedPlan(const std::string& fullText, const TextStyle& style, Plan& plan);
    LabelFont FontFor(const TextStyle& style);
    TTF_Font* Open(const FontFace& face, int size, int ttfStyle);
    TTF_Font* OpenFallback(const LabelFont& label, size_t fallback);
    std::string FontPathFor(const std::string& name);
    Source SourceOf(const LabelFont& label, char32_t code, bool emojiPresentation);
    std::vector<Run> SplitRuns(const LabelFont& label, const std::string& text, int lineHeight);
    int RunWidth(const Run& run, int lineHeight);
    std::vector<Line> LayOut(const LabelFont& label, const std::string& text, int wrapWidth, int lineHeight);
    Line MakeLine(const LabelFont& label, const std::string& text, int lineHeight);
    // Drops characters from the end of the line until it is no wider than a picture may be.
    void CutToWidth(const LabelFont& label, Line& line, int lineHeight);
    // How far the run's tallest glyph rises above its font's ascent, in pixels.
    static int RowsAboveAscent(const Run& run);
    bool DrawRun(const LabelFont& label, const Run& run, RenderColor color, int lineHeight, Picture& target, int x,
                 int y);

    TextFonts fonts_;
    bool started_ = false;
    TTF_Font* emoji_ = nullptr;
    int emojiHeight_ = 0;
    std::map<std::tuple<std::string, int, int, int>, TTF_Font*> opened_;  // (file, face, size, style); null: failed
    // A fallback face is opened once, whatever the size (a CJK face costs megabytes), and
    // set to each label's size as it is used.
    struct SizedFont {
        TTF_Font* font = nullptr;  // null: failed, warned about once
        int size = 0;
    };
    std::map<std::tuple<std::string, int, int>, SizedFont> fallbackFonts_;  // (file, face, style)
    std::set<std::string> reportedNames_;
    std::set<std::string> reportedPaths_;  // font files that failed to open, warned about once
};
