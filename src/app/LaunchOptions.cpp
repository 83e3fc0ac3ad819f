/*
 * Turns the command line into a filled set of options or an error text. Parse walks the arguments
 * once, left to right, and returns at the first one it cannot accept, with the options read so far
 * still in the result. Only when every argument has passed does it check which options exclude or
 * need each other. Nothing is applied here: GameApp acts on the values later.
 */
#include "app/LaunchOptions.h"

#include "config/LanguageChoice.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <charconv>

namespace {

// The upper limit for --autoplay. The error text in Parse spells the same number out, so the two
// change together.
constexpr long long MAX_AUTOPLAY_LEVELS = 10000000;
// Far beyond any level a player reaches, and far enough from the int range that the level
// after it and the record's arithmetic stay exact.
constexpr int MAX_PLAY_LEVEL = 1000000;

// Accepts the text only when the whole of it is one number that fits the type: "12" passes, while
// "12a" stops early, and an empty text, " 12" and "+12" fail at the start. A value too large for
// Number is refused rather than wrapped. Callers check their own ranges afterwards.
template <class Number>
bool ParseNumber(const std::string& text, Number& out) {
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, out);
    return error == std::errc() && stop == end;
}

}  // namespace

// The text is one literal joined from its lines, so the caller has nothing to free. The form names
// and language codes are written out by hand here, whereas the error messages for a wrong name or
// code take them from the tables; a new form or language needs a line changed here too.
const char* LaunchOptions::Usage() {
    return "usage: quorvane [options]\n"
           "  --help              show this text\n"
           "  --headless          run without a window (offscreen rendering, silent audio)\n"
           "  --data-dir DIR      keep the player's data in DIR\n"
           "  --offline           behave as if the network were not reachable\n"
           "  --seed N            seed the random generator\n"
           "  --frames N          stop after N frames\n"
           "  --fps N             frame rate of a headless run (default from the settings: 60)\n"
           "  --screen WxH        pixel size of a headless screen (default from the settings: 1080x1920)\n"
           "  --screenshot FILE   write a PNG of the last frame\n"
           "  --automation        read JSON commands from stdin, answer on stdout (docs/automation.md)\n"
           "  --preview-art       show every baked picture instead of the game\n"
           "  --scene-template F  run the view template file F as the scene (tools and tests)\n"
           "  --play-level N      developer aid: make N the player's level and open its game form\n"
           "  --with-ads          with --play-level: bring up the ad services as the loading screen does\n"
           "  --autoplay N        the game plays itself until N levels are won or lost, one line\n"
           "                      each on stdout, then a summary (the demo mode; see the README)\n"
           "  --open-form NAME    open the menu form NAME on its own: SettingUI, GalleryUI,\n"
           "                      IntroductionUI or StatsUI (developers and tests)\n"
           "  --lang CODE         show the game in this language for this run: en, es, pt-BR, fr,\n"
           "                      de, ru, zh-Hans or ja (the player's own choice is left as it is)\n"
           "environment:\n"
           "  QUORVANE_DATA_DIR       the player data folder, unless --data-dir is given\n"
           "  QUORVANE_RESOURCE_DIRS  resource folders to read, separated by ':'\n";
}

// A flag given twice keeps its last value, since each branch simply overwrites the field. The
// arguments must not include the program's own name, which would be refused as an unknown option.
LaunchOptions::Result LaunchOptions::Parse(const std::vector<std::string>& arguments) {
    Result result;
    LaunchOptions& options = result.options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& flag = arguments[i];
        // Takes the argument after the flag and moves the loop's index onto it, so the loop does
        // not read it again as a flag. The next argument is taken whatever it looks like, even if
        // it begins with dashes. Call it at most once for each flag.
        auto value = [&](std::string& out) {
            if (i + 1 >= arguments.size()) {
                result.error = flag + " needs a value";
                return false;
            }
            out = arguments[++i];
            return true;
        };
        // For the options whose empty value would quietly mean "not given".
        auto nonEmptyValue = [&](std::string& out, const char* what) {
            if (!value(out)) return false;
            if (!out.empty()) return true;
            result.error = flag + " needs " + what + ", not an empty text";
            return false;
        };
        std::string text;
        if (flag == "--help" || flag == "-h") {
            // Parsing goes on after this, so a mistake in a later argument is still reported.
            options.help = true;
        } else if (flag == "--headless") {
            options.headless = true;
        } else if (flag == "--offline") {
            options.offline = true;
        } else if (flag == "--automation") {
            options.automation = true;
        } else if (flag == "--preview-art") {
            options.previewArt = true;
        } else if (flag == "--data-dir") {
            if (!value(options.dataDir)) return result;
            if (options.dataDir.empty()) {
                // An empty name would quietly mean the player's real data folder.
                result.error = "--data-dir needs a folder name, not an empty text";
                return result;
            }
        } else if (flag == "--screenshot") {
            if (!nonEmptyValue(options.screenshot, "a file name")) return result;
        } else if (flag == "--scene-template") {
            if (!nonEmptyValue(options.sceneTemplate, "a template file")) return result;
        } else if (flag == "--open-form") {
            // Only emptiness is checked here; whether a form has this name is decided in
            // GameApp::LoadFirstScene, which lists the known ones.
            if (!nonEmptyValue(options.openForm, "a form name")) return result;
        } else if (flag == "--seed") {
            unsigned seed = 0;
            if (!value(text)) return result;
            // An unsigned target refuses "-1". Zero is a valid seed and counts as given, so
            // autoplay does not replace it with its default.
            if (!ParseNumber(text, seed)) {
                result.error = "--seed needs a whole number, not '" + text + "'";
                return result;
            }
            options.seed = seed;
        } else if (flag == "--frames") {
            long long frames = 0;
            if (!value(text)) return result;
            // Zero is refused because the frame loop would stop before its first frame.
            if (!ParseNumber(text, frames) || frames < 1) {
                result.error = "--frames needs a positive whole number, not '" + text + "'";
                return result;
            }
            options.frames = frames;
        } else if (flag == "--fps") {
            int fps = 0;
            if (!value(text)) return result;
            // A headless frame lasts 1/fps seconds, so the lower limit keeps the divisor from
            // being zero; the range allows steps from 1 second down to 0.001.
            if (!ParseNumber(text, fps) || fps < 1 || fps > 1000) {
                result.error = "--fps needs a whole number from 1 to 1000, not '" + text + "'";
                return result;
            }
            options.fps = fps;
        } else if (flag == "--screen") {
            if (!value(text)) return result;
            // The text is split at the first small "x": "1080x1920" gives cross = 4, width 1080
            // and height 1920. In "1080x1920x2" the second part is "1920x2", which ParseNumber
            // refuses, and "1080x" fails on its empty second part.
            const size_t cross = text.find('x');
            int width = 0;
            int height = 0;
            if (cross == std::string::npos || !ParseNumber(text.substr(0, cross), width) ||
                !ParseNumber(text.substr(cross + 1), height) || width < 1 || height < 1 || width > 8192 || height > 8192) {
                result.error = "--screen needs a size WIDTHxHEIGHT of 1 to 8192 pixels each, not '" + text + "'";
                return result;
            }
            options.screenWidth = width;
            options.screenHeight = height;
        } else if (flag == "--play-level") {
            int level = 0;
            if (!value(text)) return result;
            // The limit also appears as a plain number in the message below, so a change to
            // MAX_PLAY_LEVEL must reach both.
            if (!ParseNumber(text, level) || level < 1 || level > MAX_PLAY_LEVEL) {
                result.error = "--play-level needs a level number from 1 to 1000000, not '" + text + "'";
                return result;
            }
            options.playLevel = level;
        } else if (flag == "--autoplay") {
            long long levels = 0;
            if (!value(text)) return result;
            if (!ParseNumber(text, levels) || levels < 1 || levels > MAX_AUTOPLAY_LEVELS) {
                result.error = "--autoplay needs a number of levels from 1 to 10000000, not '" + text + "'";
                return result;
            }
            options.autoplay = levels;
        } else if (flag == "--with-ads") {
            options.withAds = true;
        } else if (flag == "--lang") {
            if (!value(text)) return result;
            // Checked at once so that a mistyped code ends the launch with the list of codes.
            if (!LanguageChoice::IsKnown(text)) {
                result.error = fmt::format("--lang needs one of the game's languages ({}), not '{}'",
                                           fmt::join(LanguageChoice::CODES, ", "), text);
                return result;
            }
            options.language = text;
        } else {
            // A bare word with no dashes ends here too, as every argument must be a flag or a
            // flag's value.
            result.error = "unknown option '" + flag + "'";
            return result;
        }
    }
    // These checks wait until the loop is over, so the order of the flags does not matter. None of
    // them returns, so when several apply, the last message stands: --preview-art with
    // --scene-template and --play-level reports the --play-level conflict.
    if (options.previewArt && !options.sceneTemplate.empty()) {
        result.error = "--preview-art and --scene-template both choose the scene; give one of them";
    }
    if (options.playLevel && (options.previewArt || !options.sceneTemplate.empty())) {
        result.error = "--play-level chooses the scene; give it without --preview-art or --scene-template";
    }
    // The flag is read only when the level shortcut opens, so without --play-level it would have
    // no effect.
    if (options.withAds && !options.playLevel) {
        result.error = "--with-ads goes only with --play-level, whose level it brings the ad services up for";
    }
    if (!options.openForm.empty() && (options.previewArt || !options.sceneTemplate.empty() || options.playLevel)) {
        result.error = "--open-form chooses the scene; give it without --preview-art, --scene-template or --play-level";
    }
    // Autoplay needs the normal loading scene and the ordinary frame loop; --automation would
    // replace that loop, and the others would replace the scene. --headless, --seed, --frames and
    // --screenshot remain allowed with it.
    if (options.autoplay && (options.automation || options.previewArt || !options.sceneTemplate.empty() ||
                             !options.openForm.empty() || options.playLevel)) {
        result.error = "--autoplay plays the game from its start; give it without --automation, --preview-art, "
                       "--scene-template, --open-form or --play-level";
    }
    return result;
}
