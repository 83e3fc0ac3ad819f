// TileBaker: the tile pictures. Each picture set of the recipe "tiles.json" becomes the
// files img_<stem>_<n>.png (n from 1), each a colour emoji of the bitmap emoji font,
// trimmed to its visible part, scaled to fit the picture square and given a soft shadow
// so that pale pictures still stand out from the tile background.
#pragma once

class BakeOutput;
class JobList;
class RecipeFile;

class TileBaker {
public:
    // Renders the emoji and adds one job per picture that scales and saves it. False when
    // the recipe is wrong, the font cannot be opened or lacks a glyph; problems are logged.
    static bool Plan(RecipeFile& recipe, BakeOutput& output, JobList& jobs);
};
