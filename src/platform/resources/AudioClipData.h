// AudioClipData: a sound of the packaged store as the audio backend receives it: the whole
// encoded file, and the facts its header gives (length in seconds, rate, channels).
#pragma once

#include <memory>
#include <string>

enum class AudioFormat { Wav, Ogg };

struct AudioClipData {
    std::string name;  // the last part of the resource path
    AudioFormat format = AudioFormat::Wav;
    std::string bytes;
    float length = 0.0f;  // seconds
    int frequency = 0;    // samples per second
    int channels = 0;

    // Reads the header of a WAV (PCM) or Ogg (Vorbis, Opus) file; null when the bytes are
    // not a readable file of that format.
    static std::shared_ptr<AudioClipData> FromBytes(std::string name, AudioFormat format, std::string bytes);
};
