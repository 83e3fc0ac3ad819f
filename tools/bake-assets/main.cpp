// bake-assets: makes the game's pictures and sounds from the recipes in resources/art/.
//
//   bake-assets --recipes resources/art --out build/resources
//
// Tile pictures come from the colour emoji font, backgrounds and UI pieces are painted with
// anti-aliased shapes, sounds are synthesised. The output depends only on the recipes, the
// font and this program, so every run writes the same bytes. No display is needed: only
// the font and image libraries are used, never the video subsystem.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <fmt/format.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "BackgroundBaker.h"
#include "BakeOutput.h"
#include "JobList.h"
#include "RecipeFile.h"
#include "SoundBaker.h"
#include "TileBaker.h"
#include "UiBaker.h"
#include "platform/engine/Log.h"

namespace {

constexpr const char* USAGE = "usage: bake-assets --recipes DIR --out DIR";

struct Arguments {
    std::filesystem::path recipes;
    std::filesystem::path out;
};

bool ParseArguments(int argc, char** argv, Arguments& arguments) {
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--recipes") == 0) {
            arguments.recipes = argv[i + 1];
        } else if (std::strcmp(argv[i], "--out") == 0) {
            arguments.out = argv[i + 1];
        } else {
            return false;
        }
    }
    return argc % 2 == 1 && !arguments.recipes.empty() && !arguments.out.empty();
}

template <typename Baker>
bool PlanRecipe(const std::filesystem::path& recipes, const char* fileName, BakeOutput& output, JobList& jobs) {
    RecipeFile recipe(recipes / fileName);
    return recipe.Ok() && Baker::Plan(recipe, output, jobs);
}

}  // namespace

int main(int argc, char** argv) {
    Arguments arguments;
    if (!ParseArguments(argc, argv, arguments)) {
        Log::Error(USAGE);
        return 2;
    }
    const auto started = std::chrono::steady_clock::now();
    if (TTF_Init() != 0) {
        Log::Error(fmt::format("bake-assets: cannot start the font library: {}", TTF_GetError()));
        return 1;
    }
    BakeOutput output(arguments.out);
    JobList jobs;
    // The longest jobs (the tune, the backgrounds) first, so that the many small pictures
    // fill the cores around them.
    bool ok = PlanRecipe<SoundBaker>(arguments.recipes, "sounds.json", output, jobs);
    ok = PlanRecipe<BackgroundBaker>(arguments.recipes, "backgrounds.json", output, jobs) && ok;
    ok = PlanRecipe<TileBaker>(arguments.recipes, "tiles.json", output, jobs) && ok;
    ok = PlanRecipe<UiBaker>(arguments.recipes, "ui.json", output, jobs) && ok;
    ok = PlanRecipe<UiBaker>(arguments.recipes, "icons.json", output, jobs) && ok;
    // Nothing is written unless every recipe is sound, so a broken recipe never leaves a
    // half-baked folder behind.
    ok = ok && output.CreateFolders() && jobs.RunAll(std::thread::hardware_concurrency());
    TTF_Quit();
    if (!ok) {
        Log::Error("bake-assets: baking failed");
        return 1;
    }
    output.RemoveStaleFiles();
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    Log::Info(fmt::format("bake-assets: {} files in {} ({} ms)", output.ProducedCount(), arguments.out.string(), elapsed.count()));
    return 0;
}
