// WavFile: writes mono 16-bit PCM WAV files, the format every audio backend of the game
// reads without a decoder.
#pragma once

#include <filesystem>
#include <vector>

class WavFile {
public:
    // Samples in -1..1 (clamped); false (and an error logged) when the file cannot be written.
    static bool Write(const std::filesystem::path& path, const std::vector<float>& samples, int sampleRate);
};
