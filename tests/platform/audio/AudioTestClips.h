// Clips for the audio tests: silent PCM WAV files of exact lengths, read through the
// resource store's own clip reader, as the game loads them.
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/resources/TestFiles.h"

#include <cmath>
#include <memory>
#include <string>

namespace audiotest {

// 8 kHz mono 16-bit: 16000 bytes a second, so halves and quarters come out exact.
inline std::shared_ptr<const AudioClip> WavClip(const std::string& name, double seconds) {
    const auto dataBytes = static_cast<std::uint32_t>(std::lround(seconds * 16000.0));
    auto data = AudioClipData::FromBytes(name, AudioFormat::Wav, testfiles::Wav(8000, 1, 16, dataBytes, dataBytes));
    return AudioClip::FromData(std::move(data));
}

}  // namespace audiotest
