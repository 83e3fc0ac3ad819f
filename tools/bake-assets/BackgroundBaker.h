// BackgroundBaker: the full-screen backgrounds of the recipe "backgrounds.json". Each is a
// calm vertical gradient with one faint pattern over it (soft circles, dots, stripes,
// waves, rays or sparkles), kept low in contrast so that tiles read clearly on top. They are
// opaque and soft, so they are saved as JPEG: an eighth of their size as PNG, which the
// browser's download feels.
#pragma once

class BakeOutput;
class JobList;
class RecipeFile;

class BackgroundBaker {
public:
    // Adds one job per background; false (with the problems logged) when the recipe is wrong.
    static bool Plan(RecipeFile& recipe, BakeOutput& output, JobList& jobs);
};
