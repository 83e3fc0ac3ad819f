// BakedFiles: what the baker tests need to look inside baked files without an image or
// audio library: PNG sizes from the header, WAV format and samples from the RIFF chunks,
// and running the baker itself.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace BakedFiles {

inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline uint32_t BigEndian32(const std::string& bytes, size_t at) {
    return (static_cast<uint32_t>(static_cast<uint8_t>(bytes[at])) << 24) |
           (static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 1])) << 16) |
           (static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 2])) << 8) | static_cast<uint8_t>(bytes[at + 3]);
}

inline uint32_t LittleEndian(const std::string& bytes, size_t at, int count) {
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = (value << 8) | static_cast<uint8_t>(bytes[at + static_cast<size_t>(i)]);
    return value;
}

struct PngHeader {
    uint32_t width = 0;
    uint32_t height = 0;
    int colourType = -1;  // 6 is RGBA
};

// The size and colour type from a PNG's IHDR chunk; none when the file is not a PNG.
inline std::optional<PngHeader> ReadPngHeader(const std::filesystem::path& path) {
    const std::string bytes = ReadBytes(path);
    static const std::string SIGNATURE = "\x89PNG\r\n\x1a\n";
    if (bytes.size() < 33 || bytes.compare(0, 8, SIGNATURE) != 0 || bytes.compare(12, 4, "IHDR") != 0) return std::nullopt;
    return PngHeader{BigEndian32(bytes, 16), BigEndian32(bytes, 20), static_cast<uint8_t>(bytes[25])};
}

struct Wav {
    int format = 0;  // 1 is PCM
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    std::vector<int16_t> samples;

    double Seconds() const { return sampleRate > 0 && channels > 0 ? static_cast<double>(samples.size()) / channels / sampleRate : 0.0; }
};

// Walks the RIFF chunks; none when the file is not a WAVE file with a format and a data
// chunk that fit inside it.
inline std::optional<Wav> ReadWav(const std::filesystem::path& path) {
    const std::string bytes = ReadBytes(path);
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) return std::nullopt;
    if (LittleEndian(bytes, 4, 4) + 8 != bytes.size()) return std::nullopt;
    Wav wav;
    bool haveFormat = false;
    bool haveData = false;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        const uint32_t size = LittleEndian(bytes, at + 4, 4);
        if (at + 8 + size > bytes.size()) return std::nullopt;
        if (id == "fmt " && size >= 16) {
            wav.format = static_cast<int>(LittleEndian(bytes, at + 8, 2));
            wav.channels = static_cast<int>(LittleEndian(bytes, at + 10, 2));
            wav.sampleRate = static_cast<int>(LittleEndian(bytes, at + 12, 4));
            wav.bitsPerSample = static_cast<int>(LittleEndian(bytes, at + 22, 2));
            haveFormat = true;
        } else if (id == "data") {
            for (size_t i = 0; i + 1 < size; i += 2) wav.samples.push_back(static_cast<int16_t>(LittleEndian(bytes, at + 8 + i, 2)));
            haveData = true;
        }
        at += 8 + size + (size & 1);
    }
    if (!haveFormat || !haveData) return std::nullopt;
    return wav;
}

// Runs the baker on a recipe folder into `out`; the baker's exit status.
inline int RunBaker(const std::filesystem::path& recipes, const std::filesystem::path& out) {
    const std::string command = "\"" + std::string(QUORVANE_BAKER) + "\" --recipes \"" + recipes.string() + "\" --out \"" +
                                out.string() + "\" 2>/dev/null";
    return std::system(command.c_str());
}

// Every regular file below `root`, as paths relative to it.
inline std::vector<std::filesystem::path> FilesBelow(const std::filesystem::path& root) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) files.push_back(std::filesystem::relative(entry.path(), root));
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace BakedFiles
