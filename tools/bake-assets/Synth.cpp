// Instruments, mixing and echo of the sound synthesiser.
#include "Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>
#include <vector>

#include "SeededRandom.h"

namespace {

constexpr float TWO_PI = 2.0f * std::numbers::pi_v<float>;

// sin(2 pi x) from a table with linear interpolation: several times faster than the library
// sine, which matters with hundreds of notes, and far more precise than 16-bit output needs.
constexpr int SINE_TABLE_SIZE = 4096;

// The one extra entry closes the cycle, so that Sine can read index + 1 when the index is 4095.
std::vector<float> MakeSineTable() {
    std::vector<float> values(SINE_TABLE_SIZE + 1);
    for (int i = 0; i <= SINE_TABLE_SIZE; ++i) {
        values[static_cast<size_t>(i)] = static_cast<float>(std::sin(2.0 * std::numbers::pi * i / SINE_TABLE_SIZE));
    }
    return values;
}

const std::vector<float> SINE_TABLE = MakeSineTable();

// The phase is in cycles, not radians, and whole turns are dropped: 0.25 and 3.25 both land on
// entry 1024, the top of the wave. It is a double because a long note runs through many cycles,
// and a float would lose the fraction.
float Sine(double cycles) {
    const double position = (cycles - std::floor(cycles)) * SINE_TABLE_SIZE;
    const auto index = static_cast<size_t>(position);
    const auto fraction = static_cast<float>(position - static_cast<double>(index));
    return SINE_TABLE[index] + (SINE_TABLE[index + 1] - SINE_TABLE[index]) * fraction;
}

// The sound of one instrument at `t` seconds after the note's start, before the level.
struct Voice {
    // Only a reference, so a Voice must not outlive the note it was made from.
    const SynthNote& note;
    float sampleRate;

    // The product of a linear attack, an exponential decay that also runs on through the release,
    // and a linear release. For a note of 0.5 seconds with a release of 0.25, the tail at t =
    // 0.625 is 1 - 0.125 / 0.25 = 0.5. An attack of 0 starts at full level instead of dividing by
    // zero.
    float Envelope(float t, float attack, float decay, float release) const {
        const float rise = attack > 0.0f ? std::min(t / attack, 1.0f) : 1.0f;
        const float body = std::exp(-t * decay);
        const float tail = t <= note.length ? 1.0f : std::max(0.0f, 1.0f - (t - note.length) / release);
        return rise * body * tail;
    }
};

enum class Instrument { Pad, Keys, Pluck, Bell, Bass, Blip, Noise, Unknown };

// The match is exact and case-sensitive. A new instrument needs a larger array size here and its
// own branch in Play; without a case in Release it gets the short default.
Instrument InstrumentOf(const std::string& name) {
    static const std::array<std::pair<const char*, Instrument>, 7> NAMES = {{
        {"pad", Instrument::Pad}, {"keys", Instrument::Keys}, {"pluck", Instrument::Pluck}, {"bell", Instrument::Bell},
        {"bass", Instrument::Bass}, {"blip", Instrument::Blip}, {"noise", Instrument::Noise},
    }};
    for (const auto& [text, instrument] : NAMES) {
        if (name == text) return instrument;
    }
    return Instrument::Unknown;
}

// Seconds an instrument rings on after its note is let go.
float Release(Instrument instrument) {
    switch (instrument) {
        case Instrument::Pad: return 1.2f;
        case Instrument::Keys:
        case Instrument::Bell: return 0.6f;
        case Instrument::Bass: return 0.25f;
        case Instrument::Pluck: return 0.23f;
        // Blip and noise end here: just enough release to avoid a hard stop.
        default: return 0.03f;
    }
}

}  // namespace

// The buffer gets its final length here, 2 seconds at 44100 being 88200 samples. Play and Echo add
// into it and never resize it.
Synth::Synth(int rate, float seconds, bool loops)
    : sampleRate(rate), loop(loops), buffer(static_cast<size_t>(std::lround(seconds * static_cast<float>(rate))), 0.0f) {}

bool Synth::KnowsInstrument(const std::string& instrument) {
    return InstrumentOf(instrument) != Instrument::Unknown;
}

float Synth::NoteFrequency(const std::string& name) {
    static constexpr int SEMITONES[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return 0.0f;
    int semitone = SEMITONES[name[0] - 'A'];
    size_t i = 1;
    if (name[i] == '#') {
        ++semitone;
        ++i;
    } else if (name[i] == 'b') {
        --semitone;
        ++i;
    }
    // Exactly one octave digit must be left, so "A10", "C#" and "A4x" are refused. The length is
    // compared first, which keeps name[i] inside the string.
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '8') return 0.0f;
    // MIDI numbers, where A4 is (4 + 1) * 12 + 9 = 69 and so gives 440 Hz. A flat or sharp may
    // step over the octave: "Cb4" has semitone -1 and becomes 59, the same as "B3".
    const int midi = (name[i] - '0' + 1) * 12 + semitone;
    return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

// Adds one note to the mix, computing each sample from its offset `i` into the note. The voices
// differ only in the formula for `sample`; position, level and mixing are common to them.
void Synth::Play(const SynthNote& note) {
    const float rate = static_cast<float>(sampleRate);
    const Voice voice{note, rate};
    const auto first = static_cast<int64_t>(std::lround(note.start * rate));
    const Instrument instrument = InstrumentOf(note.instrument);
    const float release = Release(instrument);
    // The release is part of the count, so the envelope has time to fall to zero. A pad held for 2
    // seconds runs for about 3.2.
    const auto count = static_cast<int64_t>((note.length + release) * rate);
    const auto size = static_cast<int64_t>(buffer.size());
    // Noise comes from a generator seeded by the note itself, so it is the same every bake.
    SeededRandom random(static_cast<uint32_t>(first * 31 + static_cast<int64_t>(note.frequency)));
    const float f = note.frequency;
    double phase = 0.0;
    for (int64_t i = 0; i < count; ++i) {
        int64_t at = first + i;
        // In C++ the remainder of a negative number is negative, hence the second step: with a
        // size of 100, -5 becomes 95 and 105 becomes 5. A note longer than the loop goes round
        // again and adds to itself.
        if (loop) at = ((at % size) + size) % size;
        if (at < 0 || at >= size) continue;
        const float t = static_cast<float>(i) / rate;
        // Computed from `i` each time rather than summed, so no rounding error builds up over a
        // long note.
        const double cycles = static_cast<double>(f) * static_cast<double>(i) / static_cast<double>(rate);
        float sample = 0.0f;
        if (instrument == Instrument::Pad) {
            const float swell = voice.Envelope(t, 0.7f, 0.05f, release);
            const float shimmer = 1.0f + 0.15f * Sine(0.3 * t);
            // The two detuned sines beat slowly against each other, at 440 Hz about 1.76 times a
            // second. 2.3 is the sum of the three weights.
            sample = swell * shimmer * (Sine(cycles * 0.998) + Sine(cycles * 1.002) + 0.3f * Sine(cycles * 2.0)) / 2.3f;
        } else if (instrument == Instrument::Keys) {
            // The FM index is in radians, hence the division by TWO_PI before it joins a phase in
            // cycles. It decays, so the tone starts bright and mellows.
            const float index = 1.4f * std::exp(-t * 2.5f);
            sample = voice.Envelope(t, 0.004f, 1.3f, release) * Sine(cycles + index / TWO_PI * Sine(cycles));
        } else if (instrument == Instrument::Pluck) {
            const float tone = Sine(cycles) + 0.35f * Sine(cycles * 2.0) * std::exp(-t * 6.0f) + 0.12f * Sine(cycles * 3.0) * std::exp(-t * 10.0f);
            sample = voice.Envelope(t, 0.003f, 3.5f, release) * tone / 1.3f;
        } else if (instrument == Instrument::Bell) {
            const float index = 2.0f * std::exp(-t * 4.0f);
            // The modulator runs at 3.5 times the pitch. As that is not a whole number, the
            // overtones fall between the harmonics, which gives the chime.
            sample = voice.Envelope(t, 0.002f, 3.0f, release) * Sine(cycles + index / TWO_PI * Sine(cycles * 3.5));
        } else if (instrument == Instrument::Bass) {
            sample = voice.Envelope(t, 0.02f, 0.9f, release) * (Sine(cycles) + 0.25f * Sine(cycles * 2.0)) / 1.25f;
        } else if (instrument == Instrument::Blip) {
            // The pitch glides exponentially over the held length; the phase is integrated.
            const float progress = std::min(t / std::max(note.length, 0.001f), 1.0f);
            // Equal times give equal musical steps: from 400 to 800 Hz the halfway point is about
            // 566, not 600. `progress` stops at 1, so the release stays on the final pitch.
            const float frequency = note.glideTo > 0.0f ? f * std::pow(note.glideTo / f, progress) : f;
            phase += static_cast<double>(frequency) / static_cast<double>(rate);
            sample = voice.Envelope(t, 0.002f, 4.0f / std::max(note.length, 0.001f), release) * Sine(phase);
        } else {
            // Scaling the decay by the length brings any note longer than a millisecond to e^-5,
            // under 1 percent, by its end. The lower limit avoids dividing by zero.
            sample = voice.Envelope(t, 0.001f, 5.0f / std::max(note.length, 0.001f), release) * random.Uniform(-1.0f, 1.0f);
        }
        buffer[static_cast<size_t>(at)] += sample * note.level;
    }
}

// Call this after the last Play, because notes added later get no echo.
void Synth::Echo(float delay, float feedback, float mix) {
    const auto lag = static_cast<size_t>(std::lround(delay * static_cast<float>(sampleRate)));
    // A lag of 0 would feed a sample into itself, and one as long as the buffer has nothing to
    // read from.
    if (lag == 0 || lag >= buffer.size()) return;
    std::vector<float> echoes(buffer.size(), 0.0f);
    // In loop mode the echo line is run around the loop twice so that the echoes at the start
    // carry the tail of the end, as they will when the sound repeats.
    const int passes = loop ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        for (size_t i = 0; i < buffer.size(); ++i) {
            const bool wraps = i < lag;
            if (wraps && !loop) continue;
            const size_t from = wraps ? i + buffer.size() - lag : i - lag;
            // Must run in rising order, as each echo builds on the one a lag earlier: with
            // feedback 0.5, a click of 1 returns as 0.5, then 0.25. The dry buffer stays unchanged
            // until the loops are done.
            echoes[i] = (buffer[from] + echoes[from]) * feedback;
        }
    }
    for (size_t i = 0; i < buffer.size(); ++i) buffer[i] += echoes[i] * mix;
}

std::vector<float> Synth::Finish(float peak) const {
    float loudest = 0.0f;
    for (const float sample : buffer) loudest = std::max(loudest, std::fabs(sample));
    std::vector<float> out(buffer.size(), 0.0f);
    // Silence has no peak to scale to, and the gain would divide by zero.
    if (loudest <= 0.0f) return out;
    const float gain = peak / loudest;
    // About 2 ms, 88 samples at 44100, so that the ends do not click. The quarter limit keeps the
    // two fades of a very short sound apart. A loop gets none, as it would dip at the seam.
    const size_t fade = loop ? 0 : std::min(buffer.size() / 4, static_cast<size_t>(sampleRate / 500));
    for (size_t i = 0; i < buffer.size(); ++i) {
        float ramp = 1.0f;
        if (i < fade) ramp = static_cast<float>(i) / static_cast<float>(fade);
        // The last sample gets a ramp of exactly 0. With a fade of 0 neither condition holds, so
        // nothing is divided by it.
        if (buffer.size() - i <= fade) ramp = std::min(ramp, static_cast<float>(buffer.size() - i - 1) / static_cast<float>(fade));
        out[i] = buffer[i] * gain * ramp;
    }
    return out;
}
