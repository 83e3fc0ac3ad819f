// contact-sheet: many screenshots on one picture, each scaled down with its file name below.
//
//   contact-sheet OUT.png SHOT.png...
//   contact-sheet --thumbnail WIDTH OUT.png SHOT.png    one shot scaled to WIDTH, unlabelled
//
// The thumbnails keep the first shot's proportions, six to a row, in the order given.

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// Scales screenshots with linear filtering and saves the result as one PNG, either as a labelled
// grid or as a single thumbnail. Both ways load pictures through LoadRgba, so source and target
// share one pixel format. In the grid the first shot fixes the cell height, and each shot's index
// gives its column and row. A shot that cannot be read or scaled is counted and the rest go on, so
// the sheet is still saved but the exit code is 1; wrong arguments give 2.
constexpr int COLUMNS = 6;
constexpr int THUMB_WIDTH = 270;
constexpr int GAP = 16;
constexpr int LABEL_HEIGHT = 40;
constexpr const char* LABEL_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Gives an empty Surface when loading or converting fails, so callers need only one check. The
// conversion matters because SDL_SoftStretchLinear refuses surfaces whose formats differ or are
// not 32-bit.
Surface LoadRgba(const std::string& file) {
    Surface loaded(IMG_Load(file.c_str()), SDL_FreeSurface);
    if (!loaded) return Surface(nullptr, SDL_FreeSurface);
    return Surface(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
}

// The README's small pictures: one shot scaled down to `width`.
int Thumbnail(const std::string& shotFile, int width, const char* out) {
    Surface shot = LoadRgba(shotFile);
    if (!shot) {
        std::fprintf(stderr, "contact-sheet: cannot read %s: %s\n", shotFile.c_str(), IMG_GetError());
        return 1;
    }
    // The height follows the shot's proportions in whole pixels: a 1920x1080 shot at width 480
    // becomes 480 * 1080 / 1920 = 270 high.
    Surface small(SDL_CreateRGBSurfaceWithFormat(0, width, width * shot->h / shot->w, 32, SDL_PIXELFORMAT_RGBA32),
                  SDL_FreeSurface);
    if (!small || SDL_SoftStretchLinear(shot.get(), nullptr, small.get(), nullptr) != 0 ||
        IMG_SavePNG(small.get(), out) != 0) {
        std::fprintf(stderr, "contact-sheet: cannot make %s: %s\n", out, SDL_GetError());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const bool thumbnail = argc == 5 && std::string(argv[1]) == "--thumbnail";
    // The count is tested before argv[1] is read. atoi gives 0 for text that is not a number, so a
    // WIDTH such as "abc" is refused along with 0 and negative ones.
    if (argc < 3 || (std::string(argv[1]) == "--thumbnail" && (!thumbnail || std::atoi(argv[2]) < 1))) {
        std::fputs("usage: contact-sheet OUT.png SHOT.png...\n       contact-sheet --thumbnail WIDTH OUT.png SHOT.png\n",
                   stderr);
        return 2;
    }
    // The two libraries report differently: IMG_Init returns the formats it has ready, so 0 is
    // failure, while TTF_Init returns 0 on success.
    if (IMG_Init(IMG_INIT_PNG) == 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "contact-sheet: cannot start SDL_image or SDL_ttf: %s\n", SDL_GetError());
        return 1;
    }
    if (thumbnail) {
        const int result = Thumbnail(argv[4], std::atoi(argv[2]), argv[3]);
        TTF_Quit();
        IMG_Quit();
        return result;
    }
    std::vector<std::string> shots(argv + 2, argv + argc);
    // Loaded here only for its proportions; the loop below reads it again to draw it.
    Surface first = LoadRgba(shots.front());
    if (!first) {
        std::fprintf(stderr, "contact-sheet: cannot read %s: %s\n", shots.front().c_str(), IMG_GetError());
        return 1;
    }
    // Every cell gets this height, so a shot with other proportions is stretched to fit. For
    // 1920x1080 it is 270 * 1080 / 1920 = 151, rounded down.
    const int thumbHeight = THUMB_WIDTH * first->h / first->w;
    // Rounds up so that a part-filled last row counts: 13 shots give (13 + 5) / 6 = 3 rows.
    const int rows = (static_cast<int>(shots.size()) + COLUMNS - 1) / COLUMNS;
    const int cellHeight = thumbHeight + LABEL_HEIGHT;
    // One gap leads and one follows each cell, which makes the width 16 + 6 * 286 = 1732.
    Surface sheet(SDL_CreateRGBSurfaceWithFormat(0, GAP + COLUMNS * (THUMB_WIDTH + GAP), GAP + rows * (cellHeight + GAP),
                                                 32, SDL_PIXELFORMAT_RGBA32),
                  SDL_FreeSurface);
    if (!sheet) {
        std::fprintf(stderr, "contact-sheet: no room for the sheet: %s\n", SDL_GetError());
        return 1;
    }
    SDL_FillRect(sheet.get(), nullptr, SDL_MapRGBA(sheet->format, 40, 44, 52, 255));
    // A missing font is only reported; it does not count as a failure.
    TTF_Font* font = TTF_OpenFont(LABEL_FONT, 22);
    if (!font) std::fprintf(stderr, "contact-sheet: no label font (%s); the shots go unlabelled\n", TTF_GetError());

    int failures = 0;
    for (size_t i = 0; i < shots.size(); ++i) {
        // Shot 7, counted from 0, lands in column 1 of row 1, so x is 16 + 286 = 302.
        const int x = GAP + static_cast<int>(i % COLUMNS) * (THUMB_WIDTH + GAP);
        const int y = GAP + static_cast<int>(i / COLUMNS) * (cellHeight + GAP);
        Surface shot = LoadRgba(shots[i]);
        if (!shot) {
            std::fprintf(stderr, "contact-sheet: cannot read %s: %s\n", shots[i].c_str(), IMG_GetError());
            ++failures;
            // The cell stays empty, without a label, and later shots keep their places.
            continue;
        }
        SDL_Rect place{x, y, THUMB_WIDTH, thumbHeight};
        // Linear filtering: a nearest-pixel thumbnail drops thin lines and text strokes.
        if (SDL_SoftStretchLinear(shot.get(), nullptr, sheet.get(), &place) != 0) {
            std::fprintf(stderr, "contact-sheet: cannot scale %s: %s\n", shots[i].c_str(), SDL_GetError());
            ++failures;
        }
        if (!font) continue;
        const std::string label = std::filesystem::path(shots[i]).stem().string();
        Surface text(TTF_RenderUTF8_Blended(font, label.c_str(), SDL_Color{235, 235, 235, 255}), SDL_FreeSurface);
        if (!text) continue;
        // Centres the label in the strip under the thumbnail. One wider than the thumbnail sticks
        // out equally on both sides: 300 pixels of text start 15 to the left of it.
        SDL_Rect at{x + (THUMB_WIDTH - text->w) / 2, y + thumbHeight + (LABEL_HEIGHT - text->h) / 2, text->w, text->h};
        SDL_BlitSurface(text.get(), nullptr, sheet.get(), &at);
    }
    // The font has to be closed while SDL_ttf is still running, so before TTF_Quit.
    if (font) TTF_CloseFont(font);
    if (IMG_SavePNG(sheet.get(), argv[1]) != 0) {
        std::fprintf(stderr, "contact-sheet: cannot write %s: %s\n", argv[1], IMG_GetError());
        ++failures;
    }
    TTF_Quit();
    IMG_Quit();
    return failures == 0 ? 0 : 1;
}
