/*
 * Works out the length, sample rate and channel count of an encoded sound from its headers,
 * without decoding any samples. FromBytes picks the WAV or the Ogg reader by the format it is
 * given, and both fill the same clip through the little-endian and tag helpers. A reader may fail
 * with the clip half filled, so FromBytes drops the clip then and returns null. The file's bytes
 * move into the clip only after the reader is done, since the readers work on views of them.
 */
#include "platform/resources/AudioClipData.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace {

// Checks no bounds: the caller must know that offset + width bytes exist. The cast through
// unsigned char keeps a byte of 0x80 or more from spreading its sign over the higher bits. The
// bytes 44 AC 00 00 give 0xAC44, which is 44100.
std::uint64_t ReadLittleEndian(std::string_view bytes, size_t offset, size_t width) {
    std::uint64_t value = 0;
    for (size_t i = 0; i < width; ++i) {
        value |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[offset + i])) << (8 * i);
    }
    return value;
}

bool HasTag(std::string_view bytes, size_t offset, std::string_view tag) {
    // The size test comes first because substr throws when the offset lies past the end.
    return bytes.size() >= offset + tag.size() && bytes.substr(offset, tag.size()) == tag;
}

// RIFF/WAVE: a "fmt " chunk gives rate, channels and bytes per second, the "data" chunk
// the length. A data size beyond the end of the file (a cut-off file) counts what is there.
bool ReadWavHeader(std::string_view bytes, AudioClipData& clip) {
    if (!HasTag(bytes, 0, "RIFF") || !HasTag(bytes, 8, "WAVE")) return false;
    // Stays 0 until a "fmt " chunk is read, so a "data" chunk that comes before it is refused
    // below.
    std::uint64_t byteRate = 0;
    size_t offset = 12;
    while (offset + 8 <= bytes.size()) {
        const std::string_view id = bytes.substr(offset, 4);
        const std::uint64_t size = ReadLittleEndian(bytes, offset + 4, 4);
        const size_t body = offset + 8;
        if (id == "fmt ") {
            if (size < 16 || body + 16 > bytes.size()) return false;
            clip.channels = static_cast<int>(ReadLittleEndian(bytes, body + 2, 2));
            clip.frequency = static_cast<int>(ReadLittleEndian(bytes, body + 4, 4));
            byteRate = ReadLittleEndian(bytes, body + 8, 4);
        } else if (id == "data") {
            if (byteRate == 0 || clip.channels <= 0 || clip.frequency <= 0) return false;
            // With 176400 bytes per second, a size of 352800 gives 2 seconds, but only 1 if the
            // file ends after 176400 of them.
            const std::uint64_t available = std::min<std::uint64_t>(size, bytes.size() - body);
            clip.length = static_cast<float>(static_cast<double>(available) / static_cast<double>(byteRate));
            return true;
        }
        // A 5-byte chunk whose body starts at 20 ends at 25, and the next one starts at 26.
        offset = body + static_cast<size_t>(size) + (size & 1);  // chunks are padded to even sizes
    }
    return false;
}

struct OggPage {
    std::int64_t granule = 0;
    size_t bodyOffset = 0;
    size_t bodySize = 0;
    size_t nextOffset = 0;
};

bool ReadOggPage(std::string_view bytes, size_t offset, OggPage& page) {
    constexpr size_t HEADER_SIZE = 27;
    if (!HasTag(bytes, offset, "OggS") || offset + HEADER_SIZE > bytes.size()) return false;
    page.granule = static_cast<std::int64_t>(ReadLittleEndian(bytes, offset + 6, 8));
    const size_t segments = static_cast<unsigned char>(bytes[offset + 26]);
    if (offset + HEADER_SIZE + segments > bytes.size()) return false;
    size_t bodySize = 0;
    // The body size is the sum of the segment table: entries 255, 255 and 10 make 520 bytes.
    for (size_t i = 0; i < segments; ++i) bodySize += static_cast<unsigned char>(bytes[offset + HEADER_SIZE + i]);
    page.bodyOffset = offset + HEADER_SIZE + segments;
    page.bodySize = bodySize;
    page.nextOffset = page.bodyOffset + bodySize;
    return page.nextOffset <= bytes.size();
}

// Ogg: the first page holds the codec's identification header (rate, channels); the
// granule position of the last page counts the samples of the whole stream.
bool ReadOggHeader(std::string_view bytes, AudioClipData& clip) {
    OggPage page;
    if (!ReadOggPage(bytes, 0, page)) return false;
    const std::string_view first = bytes.substr(page.bodyOffset, page.bodySize);
    std::int64_t skippedSamples = 0;
    if (first.size() >= 16 && first[0] == '\x01' && first.substr(1, 6) == "vorbis") {
        clip.channels = static_cast<unsigned char>(first[11]);
        clip.frequency = static_cast<int>(ReadLittleEndian(first, 12, 4));
    } else if (first.size() >= 19 && first.substr(0, 8) == "OpusHead") {
        clip.channels = static_cast<unsigned char>(first[9]);
        clip.frequency = 48000;  // Opus granules always count 48 kHz samples
        skippedSamples = static_cast<std::int64_t>(ReadLittleEndian(first, 10, 2));
    } else {
        return false;
    }
    if (clip.frequency <= 0 || clip.channels <= 0) return false;
    std::int64_t lastGranule = 0;
    // Starts again at the first page, so a one-page file counts too. Each page moves the offset on
    // by at least its 27 header bytes, and the walk ends at the first page that is cut off or
    // lacks the tag.
    for (size_t offset = 0; ReadOggPage(bytes, offset, page); offset = page.nextOffset) {
        if (page.granule >= 0) lastGranule = page.granule;  // -1 marks a page without a finished packet
    }
    // An Opus stream ending at granule 48312 with 312 samples to skip lasts 48000 samples, or 1
    // second.
    const std::int64_t samples = std::max<std::int64_t>(0, lastGranule - skippedSamples);
    clip.length = static_cast<float>(static_cast<double>(samples) / clip.frequency);
    return true;
}

}  // namespace

std::shared_ptr<AudioClipData> AudioClipData::FromBytes(std::string name, AudioFormat format, std::string bytes) {
    auto clip = std::make_shared<AudioClipData>();
    clip->name = std::move(name);
    clip->format = format;
    const bool readable = format == AudioFormat::Wav ? ReadWavHeader(bytes, *clip) : ReadOggHeader(bytes, *clip);
    if (!readable) return nullptr;
    clip->bytes = std::move(bytes);
    return clip;
}
