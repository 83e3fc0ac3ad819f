// Tunes and sound effects from the sound recipe.
#include "SoundBaker.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "BakeOutput.h"
#include "JobList.h"
#include "RecipeFile.h"
#include "Synth.h"
#include "WavFile.h"

namespace {

// The zero defaults mean no echo, since the job in Plan calls Synth::Echo only when delay is above
// 0. The delay is in seconds, while feedback and mix are plain factors.
struct EchoSettings {
    float delay = 0.0f;
    float feedback = 0.0f;
    float mix = 0.0f;
};

// Everything one job needs to render a sound, held by value so that it can outlive the recipe
// reading. The buffer is exactly `seconds` long: what rings past that wraps to the start when
// `loop` is set and is dropped otherwise.
struct Sound {
    int sampleRate = 44100;
    float seconds = 0.0f;
    bool loop = false;
    float peak = 0.5f;
    EchoSettings echo;
    std::vector<SynthNote> notes;
};

// "C3 E3 G3" to frequencies; a name that is not a note fails the recipe.
std::vector<float> Pitches(RecipeFile& recipe, const std::string& text) {
    std::vector<float> pitches;
    // Extraction splits on any run of whitespace, so extra spaces do no harm. An empty text gives
    // an empty list and no failure here.
    std::istringstream names(text);
    std::string name;
    while (names >> name) {
        const float frequency = Synth::NoteFrequency(name);
        // The 0 of a bad name is still pushed, so reading goes on and later mistakes are reported
        // in the same run. Plan checks recipe.Ok() before it adds a job, so such a pitch is not
        // played.
        if (frequency <= 0.0f) recipe.Fail(fmt::format("\"{}\" is not a note name", name));
        pitches.push_back(frequency);
    }
    return pitches;
}

// The name is checked here because Synth::Play has no error path: a name it does not know would
// fall into its last branch and sound as noise.
std::string Instrument(RecipeFile& recipe, const nlohmann::json& entry) {
    const std::string instrument = recipe.String(entry, "instrument");
    if (!Synth::KnowsInstrument(instrument)) recipe.Fail(fmt::format("unknown instrument \"{}\"", instrument));
    return instrument;
}

EchoSettings ReadEcho(RecipeFile& recipe, const nlohmann::json& entry) {
    if (!recipe.Has(entry, "echo")) return {};
    const auto& echo = entry["echo"];
    // The braces fill EchoSettings by position, so the order here must follow its fields.
    return {recipe.Number(echo, "seconds"), recipe.Number(echo, "feedback"), recipe.Number(echo, "mix")};
}

// One track of a tune turned into notes. A rhythm entry is [beat, beats, tone]: the tone
// indexes the bar's chord from its lowest note, going up an octave past its top.
void ReadTrack(RecipeFile& recipe, const nlohmann::json& track, const std::vector<std::vector<float>>& chords,
               float beatsPerBar, float secondsPerBeat, std::vector<SynthNote>& notes) {
    const std::string instrument = Instrument(recipe, track);
    const float level = recipe.Number(track, "level");
    const std::string play = recipe.String(track, "play");
    // The recipe's octave is a power of two: 1 doubles the frequencies, -1 halves them, and a
    // missing one leaves them as written. It is applied inside `add`, so the three ways to play
    // share it.
    const float octave = recipe.Has(track, "octave") ? std::pow(2.0f, recipe.Number(track, "octave")) : 1.0f;
    // Takes its times in beats from the start of the tune and stores seconds. The values fill
    // SynthNote by position; the 0.0f is glideTo, so notes of a tune hold their pitch.
    auto add = [&](float frequency, float beat, float beats) {
        notes.push_back({instrument, frequency * octave, 0.0f, beat * secondsPerBeat, beats * secondsPerBeat, level});
    };
    if (play == "chord") {
        // The whole chord is held for its bar. With 4 beats to a bar, the third chord (bar 2)
        // starts at beat 8 and lasts 4 beats.
        for (size_t bar = 0; bar < chords.size(); ++bar) {
            for (const float pitch : chords[bar]) add(pitch, static_cast<float>(bar) * beatsPerBar, beatsPerBar);
        }
    } else if (play == "tones") {
        const auto& rhythm = recipe.Array(track, "rhythm");
        for (size_t bar = 0; bar < chords.size(); ++bar) {
            for (const auto& hit : rhythm) {
                // The empty chord is tested because the modulo below would divide by zero.
                // ReadTune fails the recipe for such a chord but keeps reading, so one can still
                // arrive here.
                if (!hit.is_array() || hit.size() != 3 || !hit[2].is_number_integer() || chords[bar].empty()) {
                    recipe.Fail("a rhythm entry must be [beat, beats, tone]");
                    return;
                }
                const auto tone = hit[2].get<size_t>();
                const size_t size = chords[bar].size();
                // With a chord of three notes, tone 4 gives 4 % 3 = 1, the second note, and 4 / 3
                // = 1, one octave up.
                const float pitch = chords[bar][tone % size] * std::pow(2.0f, static_cast<float>(tone / size));
                add(pitch, static_cast<float>(bar) * beatsPerBar + hit[0].get<float>(), hit[1].get<float>());
            }
        }
    } else if (play == "notes") {
        for (const auto& entry : recipe.Array(track, "notes")) {
            if (!entry.is_array() || entry.size() != 3 || !entry[0].is_string() || !entry[1].is_number() || !entry[2].is_number()) {
                recipe.Fail("a melody note must be [\"pitch\", beat, beats]");
                return;
            }
            // Beats of a melody count from the start of the tune, not from a bar, and the chords
            // play no part. One entry may name several pitches, such as "C4 E4", which then sound
            // together.
            for (const float pitch : Pitches(recipe, entry[0].get<std::string>())) add(pitch, entry[1].get<float>(), entry[2].get<float>());
        }
    } else {
        recipe.Fail(fmt::format("track \"play\" must be \"chord\", \"tones\" or \"notes\", not \"{}\"", play));
    }
}

// A sound's own "sampleRate", or the recipe's.
int SampleRate(RecipeFile& recipe, const nlohmann::json& entry, int fallback) {
    return recipe.Has(entry, "sampleRate") ? recipe.Integer(entry, "sampleRate") : fallback;
}

// The chords must be read before the tracks, because their number gives the length of the tune and
// ReadTrack builds its notes from their pitches.
Sound ReadTune(RecipeFile& recipe, const nlohmann::json& tune, int sampleRate) {
    Sound sound;
    sound.sampleRate = SampleRate(recipe, tune, sampleRate);
    sound.loop = true;
    sound.peak = recipe.Number(tune, "peak");
    sound.echo = ReadEcho(recipe, tune);
    // At 120 bpm a beat lasts 60 / 120 = 0.5 seconds.
    const float secondsPerBeat = 60.0f / recipe.Number(tune, "bpm", 60.0f);
    const float beatsPerBar = recipe.Number(tune, "beatsPerBar", 4.0f);
    std::vector<std::vector<float>> chords;
    for (const auto& chord : recipe.Array(tune, "chords")) {
        // An entry that is not a string becomes an empty chord, which the next line reports. It
        // still takes its place in the list, so the bars after it keep their numbers.
        chords.push_back(chord.is_string() ? Pitches(recipe, chord.get<std::string>()) : std::vector<float>{});
        if (chords.back().empty()) recipe.Fail("a chord must be a string of note names");
    }
    // Eight chords of 4 beats at 0.5 seconds a beat make 16 seconds. A melody note beyond that
    // wraps round to the start, since a tune loops.
    sound.seconds = static_cast<float>(chords.size()) * beatsPerBar * secondsPerBeat;
    for (const auto& track : recipe.Array(tune, "tracks")) ReadTrack(recipe, track, chords, beatsPerBar, secondsPerBeat, sound.notes);
    return sound;
}

// Unlike a tune, an effect states its own length and its times are already in seconds. `loop`
// stays false, so a note that rings past `seconds` is cut off.
Sound ReadEffect(RecipeFile& recipe, const nlohmann::json& effect, int sampleRate) {
    Sound sound;
    sound.sampleRate = SampleRate(recipe, effect, sampleRate);
    sound.seconds = recipe.Number(effect, "seconds");
    sound.peak = recipe.Number(effect, "peak");
    sound.echo = ReadEcho(recipe, effect);
    for (const auto& entry : recipe.Array(effect, "notes")) {
        SynthNote note;
        note.instrument = Instrument(recipe, entry);
        if (recipe.Has(entry, "pitch")) {
            const auto pitches = Pitches(recipe, recipe.String(entry, "pitch"));
            // Only the first name counts, as an effect note has one frequency. The test keeps
            // front() off an empty list.
            note.frequency = pitches.empty() ? 0.0f : pitches.front();
        } else {
            note.frequency = recipe.Number(entry, "frequency");
        }
        note.glideTo = recipe.Has(entry, "glideTo") ? recipe.Number(entry, "glideTo") : 0.0f;
        note.start = recipe.Number(entry, "start");
        note.length = recipe.Number(entry, "length");
        note.level = recipe.Number(entry, "level");
        sound.notes.push_back(note);
    }
    return sound;
}

}  // namespace

// Works in two passes: everything is read first, and jobs are added only if the whole recipe is
// right. One mistake therefore stops all the sounds, but the run still reports the others it
// finds.
bool SoundBaker::Plan(RecipeFile& recipe, BakeOutput& output, JobList& jobs) {
    const auto& root = recipe.Root();
    const std::string folder = recipe.String(root, "folder", "Sound");
    const int sampleRate = recipe.Integer(root, "sampleRate", 44100);
    std::vector<std::pair<std::string, Sound>> sounds;
    for (const auto& tune : recipe.Array(root, "tunes")) sounds.emplace_back(recipe.String(tune, "name"), ReadTune(recipe, tune, sampleRate));
    for (const auto& effect : recipe.Array(root, "effects")) sounds.emplace_back(recipe.String(effect, "name"), ReadEffect(recipe, effect, sampleRate));
    if (!recipe.Ok()) return false;
    for (auto& [name, sound] : sounds) {
        const auto path = output.Produce(fmt::format("{}/{}.wav", folder, name));
        // The job takes over the Sound, as the list is gone once Plan returns. The order inside
        // matters: Echo works on the notes mixed so far, and Finish comes last so that its scaling
        // takes in the echoes.
        jobs.Add([sound = std::move(sound), path] {
            Synth synth(sound.sampleRate, sound.seconds, sound.loop);
            for (const SynthNote& note : sound.notes) synth.Play(note);
            if (sound.echo.delay > 0.0f) synth.Echo(sound.echo.delay, sound.echo.feedback, sound.echo.mix);
            return WavFile::Write(path, synth.Finish(sound.peak), sound.sampleRate);
        });
    }
    return true;
}
