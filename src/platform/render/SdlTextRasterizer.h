// SdlTextRasterizer: draws labels with SDL_ttf. Lines are broken at spaces to fit the
// wrap width and at line feeds, and aligned left, centre or right. Characters the label's
// font lacks are drawn from the colour emoji font when it has them (a character followed
// by the emoji presentation selector U+FE0F prefers it), scaled to the line's height.
// A label too large to draw whole (too long, too wide, too many lines) is cut to a bounded
// picture with a warning. Needs no video subsystem.
#pragma once

#include "platform/render/TextRasterizer.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

typedef struct _TTF_Font TTF_Font;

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
};

class SdlTextRasterizer final : public TextRasterizer {
public:
    explicit SdlTextRasterizer(TextFonts fonts);
    ~SdlTextRasterizer() override;
    SdlTextRasterizer(const SdlTextRasterizer&) = delete;
    SdlTextRasterizer& operator=(const SdlTextRasterizer&) = delete;

    std::shared_ptr<Texture> Rasterize(const std::string& text, const TextStyle& style) override;

private:
    struct Run {
        std::string text;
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

    TTF_Font* FontFor(const TextStyle& style);
    TTF_Font* Open(const std::string& path, int size, int ttfStyle);
    std::string FontPathFor(const std::string& name);
    std::vector<Run> SplitRuns(TTF_Font* font, const std::string& text, int lineHeight);
    int RunWidth(TTF_Font* font, const Run& run, int lineHeight);
    std::vector<Line> LayOut(TTF_Font* font, const std::string& text, int wrapWidth, int lineHeight);
    Line MakeLine(TTF_Font* font, const std::string& text, int lineHeight);
    // Drops characters from the end of the line until it is no wider than a picture may be.
    void CutToWidth(TTF_Font* font, Line& line, int lineHeight);
    bool DrawRun(TTF_Font* font, const Run& run, RenderColor color, int lineHeight, Picture& target, int x, int y);

    TextFonts fonts_;
    bool started_ = false;
    TTF_Font* emoji_ = nullptr;
    int emojiHeight_ = 0;
    std::map<std::tuple<std::string, int, int>, TTF_Font*> opened_;  // (path, size, style); null: failed
    std::set<std::string> reportedNames_;
    std::set<std::string> reportedPaths_;  // font files that failed to open, warned about once
};
