// SoundBaker: the sounds of the recipe "sounds.json". A tune is written as one chord per
// bar and tracks that play those chords (held, or as tones in a rhythm) or a melody of
// named notes; it loops seamlessly. An effect is a short list of timed notes.
#pragma once

class BakeOutput;
class JobList;
class RecipeFile;

class SoundBaker {
public:
    // Adds one job per sound; false (with the problems logged) when the recipe is wrong.
    static bool Plan(RecipeFile& recipe, BakeOutput& output, JobList& jobs);
};
