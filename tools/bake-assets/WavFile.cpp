// 16-bit PCM WAV output.
#include "WavFile.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>

#include "platform/engine/Log.h"

namespace {

// WAV is little-endian whatever the machine.
void PutLittleEndian(std::string& out, uint32_t value, int bytes) {
    // Lowest byte goes first: 0x1234 with bytes = 2 appends 0x34, then 0x12.
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

bool WavFile::Write(const std::filesystem::path& path, const std::vector<float>& samples, int sampleRate) {
    constexpr uint32_t CHANNELS = 1;
    constexpr uint32_t BITS = 16;
    const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::string bytes;
    bytes.reserve(44 + dataBytes);
    bytes += "RIFF";
    // Counts all that follows this field: 4 for "WAVE", 24 for the format chunk, 8 for the data
    // header, then the samples.
    PutLittleEndian(bytes, 36 + dataBytes, 4);
    bytes += "WAVEfmt ";
    PutLittleEndian(bytes, 16, 4);  // size of the format chunk
    PutLittleEndian(bytes, 1, 2);   // PCM
    PutLittleEndian(bytes, CHANNELS, 2);
    PutLittleEndian(bytes, static_cast<uint32_t>(sampleRate), 4);
    // Bytes per second: 44100 Hz gives 44100 * 1 * 16 / 8 = 88200.
    PutLittleEndian(bytes, static_cast<uint32_t>(sampleRate) * CHANNELS * BITS / 8, 4);
    PutLittleEndian(bytes, CHANNELS * BITS / 8, 2);
    PutLittleEndian(bytes, BITS, 2);
    bytes += "data";
    PutLittleEndian(bytes, dataBytes, 4);
    for (const float sample : samples) {
        // Clamping before scaling keeps the result within int16_t: 1.5 becomes 32767 and -1.0
        // becomes -32767.
        const auto value = static_cast<int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
        // The unsigned cast keeps the two's complement bits, so -2 is stored as FE FF.
        PutLittleEndian(bytes, static_cast<uint16_t>(value), 2);
    }
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open also ends here, since writing to a failed stream does nothing and leaves it
    // failed.
    if (!out) {
        Log::Error(fmt::format("bake-assets: cannot write {}", path.string()));
        return false;
    }
    return true;
}
