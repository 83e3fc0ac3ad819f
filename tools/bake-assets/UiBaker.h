// UiBaker: the UI pieces of the recipe "ui.json", each painted by the painter of its kind.
// Pieces meant for 9-slice drawing carry their slice borders in the recipe; the baker
// writes them all into one JSON file next to the pictures, so the renderer and the view
// templates read the same numbers the art was drawn for.
#pragma once

class BakeOutput;
class JobList;
class RecipeFile;

class UiBaker {
public:
    // Adds one job per piece and one for the slice file; false (with the problems logged)
    // when the recipe is wrong.
    static bool Plan(RecipeFile& recipe, BakeOutput& output, JobList& jobs);
};
