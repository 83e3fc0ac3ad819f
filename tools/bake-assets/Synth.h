// Synth: a small additive and FM synthesiser that mixes notes into one mono buffer.
//
// Instruments: "pad" (soft detuned sines, slow swell), "keys" (an FM electric piano),
// "pluck" (a short bright tone), "bell" (inharmonic FM chime), "bass" (round low tone),
// "blip" (a sine sliding from one pitch to another) and "noise" (a short hiss).
// In loop mode whatever rings past the end is added at the start, and the echo wraps
// too, so the buffer repeats without a seam.
#pragma once

#include <string>
#include <vector>

struct SynthNote {
    std::string instrument;
    float frequency = 440.0f;
    float glideTo = 0.0f;  // blip only: the pitch it slides to; 0 keeps the pitch
    float start = 0.0f;    // seconds
    float length = 0.1f;   // seconds the note is held; the release rings on after it
    float level = 1.0f;
};

class Synth {
public:
    Synth(int sampleRate, float seconds, bool loop);

    static bool KnowsInstrument(const std::string& instrument);
    // The frequency of a note name such as "A4", "C#5" or "Bb3"; 0 when it is not one.
    static float NoteFrequency(const std::string& name);

    void Play(const SynthNote& note);
    // A feedback echo: every `delay` seconds the signal comes back `feedback` times weaker;
    // the echoes are mixed in at `mix`.
    void Echo(float delay, float feedback, float mix);
    // The mix scaled so its loudest sample is `peak`, with short fades at both ends unless
    // it loops.
    std::vector<float> Finish(float peak) const;

private:
    int sampleRate;
    bool loop;
    std::vector<float> buffer;
};
