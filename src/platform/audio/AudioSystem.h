// AudioSystem: the one audio backend of the process. Until a backend is opened, sources
// sound through a silent one, so tests and headless runs need no set-up at all.
#pragma once

#include "platform/audio/AudioBackend.h"

#include <memory>

enum class AudioOutput { Device, Silent };

class AudioSystem {
public:
    // Replaces the current backend with the wanted output. When there is no audio device
    // (the SDL audio subsystem or the mixer cannot start), falls back to the silent
    // backend with one warning. Returns the backend now in use.
    static AudioBackend& Open(AudioOutput wanted);
    // Back to a silent backend, releasing the device.
    static void Close();

    static AudioBackend& Backend();
    // Installs `backend`; null installs a fresh silent one. Sources holding voices of the
    // previous backend take a voice of this one at their next Play.
    static void Use(std::unique_ptr<AudioBackend> backend);
};
