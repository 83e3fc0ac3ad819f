// SdlAudioBackend: sound through SDL_mixer. One mixer channel per voice; the channel count
// grows as sources ask for voices. Mute and volume are the channel volume. Pitch is kept by
// the source but not applied: SDL_mixer has no playback-rate control for a channel, and a
// resampled copy per pitch would cost more than the slight variation the game asks for.
//
// Clips are decoded on their first Start, and the decoded chunk stays with the clip.
#pragma once

#include "platform/audio/AudioBackend.h"

#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

class SdlAudioBackend final : public AudioBackend {
public:
    // Opens the audio device; null with the reason in `failure` when there is none.
    static std::unique_ptr<SdlAudioBackend> Open(std::string& failure);
    ~SdlAudioBackend() override;

    std::string_view Name() const override { return "SDL_mixer"; }
    int OpenVoice() override;
    void CloseVoice(int voice) override;
    void Start(int voice, const AudioClip& clip, bool loop) override;
    void Stop(int voice) override;
    void Pause(int voice) override;
    void Resume(int voice) override;
    void SetVolume(int voice, float volume) override;
    void SetPitch(int voice, float pitch) override;

private:
    SdlAudioBackend() = default;
    // The clip decoded for the mixer, decoding it on first use; null when it cannot be.
    Mix_Chunk* ChunkFor(const AudioClip& clip);
    bool IsOpenVoice(int voice) const;

    int channelCount_ = 0;
    std::vector<bool> voiceOpen_;  // index = channel
};
