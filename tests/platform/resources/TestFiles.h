// Small files built in memory for the resource tests: a 1 x 2 PNG, WAV and Ogg headers.
#pragma once

#include <cstdint>
#include <string>

namespace testfiles {

// One column, two rows: the top pixel opaque red, the bottom one half-transparent blue.
inline std::string TwoPixelPng() {
    static const unsigned char bytes[] = {
        0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00,
        0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x99, 0x81, 0xb6, 0x27, 0x00,
        0x00, 0x00, 0x10, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0x00, 0x44, 0x0c, 0xff,
        0x1b, 0x00, 0x11, 0x79, 0x03, 0x7e, 0xda, 0x0f, 0x18, 0xc8, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e,
        0x44, 0xae, 0x42, 0x60, 0x82};
    return std::string(reinterpret_cast<const char*>(bytes), sizeof(bytes));
}

inline void PutLittleEndian(std::string& out, std::uint64_t value, int width) {
    for (int i = 0; i < width; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

// A PCM WAV whose data chunk claims `declaredDataBytes` but holds `actualDataBytes`;
// a "LIST" chunk of odd size sits before the format chunk, as some tools write it.
inline std::string Wav(int rate, int channels, int bits, std::uint32_t declaredDataBytes, std::uint32_t actualDataBytes) {
    std::string out = "RIFF";
    PutLittleEndian(out, 0, 4);  // size: not checked by readers
    out += "WAVE";
    out += "LIST";
    PutLittleEndian(out, 3, 4);
    out += "abc";
    out.push_back('\0');  // pad byte
    out += "fmt ";
    PutLittleEndian(out, 16, 4);
    PutLittleEndian(out, 1, 2);  // PCM
    PutLittleEndian(out, static_cast<std::uint64_t>(channels), 2);
    PutLittleEndian(out, static_cast<std::uint64_t>(rate), 4);
    PutLittleEndian(out, static_cast<std::uint64_t>(rate * channels * bits / 8), 4);
    PutLittleEndian(out, static_cast<std::uint64_t>(channels * bits / 8), 2);
    PutLittleEndian(out, static_cast<std::uint64_t>(bits), 2);
    out += "data";
    PutLittleEndian(out, declaredDataBytes, 4);
    out += std::string(actualDataBytes, '\0');
    return out;
}

inline std::string OggPage(std::int64_t granule, const std::string& body) {
    std::string out = "OggS";
    out.push_back('\0');  // version
    out.push_back('\0');  // header type
    PutLittleEndian(out, static_cast<std::uint64_t>(granule), 8);
    PutLittleEndian(out, 1, 4);  // serial
    PutLittleEndian(out, 0, 4);  // sequence
    PutLittleEndian(out, 0, 4);  // checksum: not checked by readers of the header
    out.push_back('\x01');       // one segment
    out.push_back(static_cast<char>(body.size()));
    return out + body;
}

// An Ogg Vorbis stream of `samples` samples: identification page, one audio page, and a
// final page whose granule position counts the samples.
inline std::string OggVorbis(int rate, int channels, std::int64_t samples) {
    std::string identification = "\x01vorbis";
    PutLittleEndian(identification, 0, 4);  // version
    identification.push_back(static_cast<char>(channels));
    PutLittleEndian(identification, static_cast<std::uint64_t>(rate), 4);
    identification += std::string(14, '\0');
    return OggPage(0, identification) + OggPage(-1, "audio") + OggPage(samples, "end");
}

}  // namespace testfiles
