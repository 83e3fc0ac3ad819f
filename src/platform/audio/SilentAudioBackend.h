// SilentAudioBackend: the backend of headless runs, of tests, and of machines without an
// audio device. It plays nothing but keeps, per voice, what a mixer would be doing, so a
// test can see what the sources asked of their output (which clip sounds, at what volume).
// Sources keep their own playing state and timing, so the game behaves here exactly as it
// does with a real device.
#pragma once

#include "platform/audio/AudioBackend.h"

#include <string>
#include <vector>

class SilentAudioBackend final : public AudioBackend {
public:
    struct Voice {
        bool open = false;
        std::string clipName;  // the clip last started
        bool sounding = false;  // started and neither stopped nor paused
        bool paused = false;
        bool loop = false;
        float volume = 1.0f;
        float pitch = 1.0f;
        int starts = 0;  // Start calls since the voice was opened
    };

    std::string_view Name() const override { return "silent"; }
    int OpenVoice() override;
    void CloseVoice(int voice) override;
    void Start(int voice, const AudioClip& clip, bool loop) override;
    void Stop(int voice) override;
    void Pause(int voice) override;
    void Resume(int voice) override;
    void SetVolume(int voice, float volume) override;
    void SetPitch(int voice, float pitch) override;

    // The voice's record, or null when `voice` is not open.
    const Voice* FindVoice(int voice) const;
    int OpenVoiceCount() const;

private:
    Voice* Find(int voice);

    std::vector<Voice> voices_;  // index = voice id; closed slots are reused
};
