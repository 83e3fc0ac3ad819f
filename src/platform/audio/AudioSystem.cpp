/*
 * Holds the process's backend in one slot, which opening, closing and direct installation all
 * replace through Use. Backend fills an empty slot on demand, so its callers need not open
 * anything first. A reference returned earlier dangles once the backend is replaced, so it must be
 * fetched again.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/audio/SdlAudioBackend.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/engine/Log.h"

#include <fmt/format.h>

#include <string>

namespace {

std::unique_ptr<AudioBackend>& Current() {
    static std::unique_ptr<AudioBackend> current;
    return current;
}

}  // namespace

AudioBackend& AudioSystem::Open(AudioOutput wanted) {
    // The device is released before it is opened again: SDL_mixer has one mixer per process.
    Use(nullptr);
    if (wanted == AudioOutput::Silent) return Backend();
    std::string failure;
    std::unique_ptr<SdlAudioBackend> device = SdlAudioBackend::Open(failure);
    if (!device) {
        Log::Warning(fmt::format("No audio device ({}); the game runs without sound", failure));
        return Backend();
    }
    Use(std::move(device));
    return Backend();
}

void AudioSystem::Close() { Use(nullptr); }

AudioBackend& AudioSystem::Backend() {
    std::unique_ptr<AudioBackend>& current = Current();
    if (!current) current = std::make_unique<SilentAudioBackend>();
    return *current;
}

void AudioSystem::Use(std::unique_ptr<AudioBackend> backend) {
    std::unique_ptr<AudioBackend>& current = Current();
    // Destroying the old backend first matters: assignment alone would build a silent replacement
    // while the old one still held the device.
    current.reset();
    current = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
}
