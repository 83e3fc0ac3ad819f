// UI pieces: recipe reading, painting jobs and the slice border file.
#include "UiBaker.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <set>

#include "AppIconPainters.h"
#include "BadgePainters.h"
#include "BakeOutput.h"
#include "IconPainters.h"
#include "JobList.h"
#include "PanelPainters.h"
#include "Raster.h"
#include "RecipeFile.h"
#include "UiPiece.h"
#include "platform/engine/Log.h"

namespace {

// Turns a recipe's list of pieces into jobs. Each entry is read and checked, its kind is looked up
// in a painter table built on first use, and a job is queued that paints and saves the picture; a
// piece with slice borders gets a second job for its settings file. Planning itself paints
// nothing, since the jobs run later on their own copies of the data. A mistake marks the recipe as
// failed and the loop carries on, so one run can report several.
const UiPainterTable& Painters() {
    static const UiPainterTable table = [] {
        UiPainterTable all;
        PanelPainters::AddTo(all);
        BadgePainters::AddTo(all);
        IconPainters::AddTo(all);
        AppIconPainters::AddTo(all);
        return all;
    }();
    return table;
}

// The slice borders [left, top, right, bottom] of a piece, checked to leave a middle; empty
// (and the recipe failed) when they do not.
std::vector<int> ReadSlice(RecipeFile& recipe, const nlohmann::json& entry, const UiPiece& piece) {
    const auto borders = recipe.Integers(entry, "slice");
    // The size test comes first because the indexing and min_element after it rely on four values.
    // Borders that use up the whole side are refused too: at width 64, 32 + 32 fails, while 31 +
    // 32 leaves one pixel.
    if (borders.size() != 4 || borders[0] + borders[2] >= piece.width || borders[1] + borders[3] >= piece.height ||
        *std::min_element(borders.begin(), borders.end()) < 0) {
        recipe.Fail(fmt::format("piece \"{}\": \"slice\" must be [left, top, right, bottom] leaving a middle", piece.name));
        return {};
    }
    return borders;
}

// The sprite settings the resource store reads beside a picture: its border as
// [left, bottom, right, top], the order sprites keep it in.
std::string SpriteSettings(const std::vector<int>& slice) {
    // Top and bottom swap places: a slice of [10, 20, 30, 40] is written as
    // {"border":[10,40,30,20]}.
    const nlohmann::ordered_json settings = {{"border", {slice[0], slice[3], slice[2], slice[1]}}};
    return settings.dump() + "\n";
}

}  // namespace

bool UiBaker::Plan(RecipeFile& recipe, BakeOutput& output, JobList& jobs) {
    const auto& root = recipe.Root();
    const std::string folder = recipe.String(root, "folder", "Images/UI");
    std::set<std::string> names;
    for (const auto& entry : recipe.Array(root, "pieces")) {
        UiPiece piece;
        piece.name = recipe.String(entry, "name");
        piece.kind = recipe.String(entry, "kind");
        // Optional members are asked for with Has first, because reading a missing one would fail
        // the recipe.
        piece.variant = recipe.Has(entry, "variant") ? recipe.String(entry, "variant") : "";
        const auto size = recipe.Integers(entry, "size");
        piece.colour = recipe.ColourOf(entry, "colour");
        piece.accent = recipe.Has(entry, "accent") ? recipe.ColourOf(entry, "accent") : piece.colour.Darker(0.3f);
        if (size.size() != 2 || size[0] <= 0 || size[1] <= 0) {
            recipe.Fail(fmt::format("piece \"{}\": \"size\" must be [width, height]", piece.name));
            // Without a valid size the slice check has nothing to measure against, so the entry
            // ends here.
            continue;
        }
        piece.width = size[0];
        piece.height = size[1];
        // A repeated name would give two jobs the same output path. The entry is still checked
        // further, so its other mistakes are logged as well.
        if (!names.insert(piece.name).second) recipe.Fail(fmt::format("piece \"{}\" is listed twice", piece.name));
        const auto slice = recipe.Has(entry, "slice") ? ReadSlice(recipe, entry, piece) : std::vector<int>();
        const auto painter = Painters().find(piece.kind);
        if (painter == Painters().end()) {
            recipe.Fail(fmt::format("piece \"{}\": unknown kind \"{}\"", piece.name, piece.kind));
            continue;
        }
        const auto path = output.Produce(fmt::format("{}/{}.png", folder, piece.name));
        // Piece, painter and path are captured by value, as the loop's variables are gone by the
        // time the job runs.
        jobs.Add([piece, paint = painter->second, path] {
            Raster raster(piece.width, piece.height);
            paint(raster, piece);
            return raster.SavePng(path, false);
        });
        if (!slice.empty()) {
            const auto settingsPath = output.Produce(fmt::format("{}/{}.sprite.json", folder, piece.name));
            jobs.Add([text = SpriteSettings(slice), settingsPath] {
                // Binary mode keeps the line ending a single "\n" on every platform.
                std::ofstream out(settingsPath, std::ios::binary);
                out << text;
                if (!out) Log::Error(fmt::format("bake-assets: cannot write {}", settingsPath.string()));
                return static_cast<bool>(out);
            });
        }
    }
    // Catches every failure recorded above, including those that did not skip their entry.
    if (!recipe.Ok()) return false;
    return true;
}
