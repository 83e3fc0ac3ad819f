// UI pieces: recipe reading, painting jobs and the slice border file.
#include "UiBaker.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <set>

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

const UiPainterTable& Painters() {
    static const UiPainterTable table = [] {
        UiPainterTable all;
        PanelPainters::AddTo(all);
        BadgePainters::AddTo(all);
        IconPainters::AddTo(all);
        return all;
    }();
    return table;
}

// Reads the slice borders [left, top, right, bottom] of a piece into `slices`.
void ReadSlice(RecipeFile& recipe, const nlohmann::json& entry, const UiPiece& piece, nlohmann::ordered_json& slices) {
    const auto borders = recipe.Integers(entry, "slice");
    if (borders.size() != 4 || borders[0] + borders[2] >= piece.width || borders[1] + borders[3] >= piece.height ||
        *std::min_element(borders.begin(), borders.end()) < 0) {
        recipe.Fail(fmt::format("piece \"{}\": \"slice\" must be [left, top, right, bottom] leaving a middle", piece.name));
        return;
    }
    slices[piece.name] = {{"left", borders[0]}, {"top", borders[1]}, {"right", borders[2]}, {"bottom", borders[3]}};
}

}  // namespace

bool UiBaker::Plan(RecipeFile& recipe, BakeOutput& output, JobList& jobs) {
    const auto& root = recipe.Root();
    const std::string folder = recipe.String(root, "folder", "Images/UI");
    const std::string sliceFile = recipe.String(root, "sliceFile", "ui_slices.json");
    nlohmann::ordered_json slices = nlohmann::ordered_json::object();
    std::set<std::string> names;
    for (const auto& entry : recipe.Array(root, "pieces")) {
        UiPiece piece;
        piece.name = recipe.String(entry, "name");
        piece.kind = recipe.String(entry, "kind");
        piece.variant = recipe.Has(entry, "variant") ? recipe.String(entry, "variant") : "";
        const auto size = recipe.Integers(entry, "size");
        piece.colour = recipe.ColourOf(entry, "colour");
        piece.accent = recipe.Has(entry, "accent") ? recipe.ColourOf(entry, "accent") : piece.colour.Darker(0.3f);
        if (size.size() != 2 || size[0] <= 0 || size[1] <= 0) {
            recipe.Fail(fmt::format("piece \"{}\": \"size\" must be [width, height]", piece.name));
            continue;
        }
        piece.width = size[0];
        piece.height = size[1];
        if (!names.insert(piece.name).second) recipe.Fail(fmt::format("piece \"{}\" is listed twice", piece.name));
        if (recipe.Has(entry, "slice")) ReadSlice(recipe, entry, piece, slices);
        const auto painter = Painters().find(piece.kind);
        if (painter == Painters().end()) {
            recipe.Fail(fmt::format("piece \"{}\": unknown kind \"{}\"", piece.name, piece.kind));
            continue;
        }
        const auto path = output.Produce(fmt::format("{}/{}.png", folder, piece.name));
        jobs.Add([piece, paint = painter->second, path] {
            Raster raster(piece.width, piece.height);
            paint(raster, piece);
            return raster.SavePng(path, false);
        });
    }
    if (!recipe.Ok()) return false;
    const auto slicePath = output.Produce(fmt::format("{}/{}", folder, sliceFile));
    jobs.Add([text = slices.dump(2) + "\n", slicePath] {
        std::ofstream out(slicePath, std::ios::binary);
        out << text;
        if (!out) Log::Error(fmt::format("bake-assets: cannot write {}", slicePath.string()));
        return static_cast<bool>(out);
    });
    return true;
}
