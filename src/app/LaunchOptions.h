// LaunchOptions: what the command line asks of one run of the game.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct LaunchOptions {
    bool help = false;
    bool headless = false;       // no window: offscreen or null renderer, silent audio
    bool offline = false;        // network reported as not reachable
    bool automation = false;     // JSON-line commands on stdin, answers on stdout
    bool previewArt = false;     // the art sheet instead of the game
    std::string dataDir;         // overrides the player data folder
    std::optional<unsigned> seed;
    std::optional<long long> frames;  // stop after this many frames
    std::optional<int> fps;      // frame rate of headless runs; the settings' when absent
    std::optional<int> screenWidth;   // headless screen size; the settings' when absent
    std::optional<int> screenHeight;
    std::string screenshot;      // PNG written after the last frame
    std::string sceneTemplate;   // a view template file to run as the scene
    std::string openForm;        // a menu form to open on its own (developers, tests)
    std::optional<int> playLevel;  // developer aid: open this level's game form at once
    bool withAds = false;          // with playLevel: the ad services (and consent) as at start-up
    std::optional<long long> autoplay;  // the game plays itself for this many level results
    std::optional<std::string> language;  // the language of this run, not stored

    // The parsed options, or an error message naming the offending argument.
    struct Result;
    static Result Parse(const std::vector<std::string>& arguments);
    static const char* Usage();
};

struct LaunchOptions::Result {
    LaunchOptions options;
    std::string error;  // empty when the arguments were valid
};
