// AudioBackend: where audio sources send their sound. Everything a new backend (a browser
// one, say) must implement is the pure virtual list below; nothing else is asked of it.
//
// A backend is an output only. The playing state and the position of every source live in
// AudioSource and follow game time, so what the game sees (isPlaying, time) is the same on
// every backend, the silent one included. A backend is told when a voice starts, stops,
// pauses, resumes, and what volume and pitch it has; it never reports back.
//
// Voices: each audio source holds one voice (a mixer channel) from its first Play until it
// is destroyed; a voice plays one clip at a time.
#pragma once

#include <string_view>

class AudioClip;

class AudioBackend {
public:
    AudioBackend();
    virtual ~AudioBackend() = default;
    AudioBackend(const AudioBackend&) = delete;
    AudioBackend& operator=(const AudioBackend&) = delete;

    // Unique over the process, so a clip's cached decoding and a source's voice can tell
    // whether they belong to this backend or to one that came before it.
    int id() const { return id_; }

    // --- What every backend implements -----------------------------------------------------
    virtual std::string_view Name() const = 0;
    // A free voice; voices are never shared between sources.
    virtual int OpenVoice() = 0;
    // Silences the voice and makes it free again.
    virtual void CloseVoice(int voice) = 0;
    // Plays `clip` from its start on `voice`, replacing whatever the voice played; a
    // looping voice starts again from the start each time the clip ends.
    virtual void Start(int voice, const AudioClip& clip, bool loop) = 0;
    virtual void Stop(int voice) = 0;
    virtual void Pause(int voice) = 0;
    virtual void Resume(int voice) = 0;
    // 0..1. A muted source sends 0 and its voice goes on playing.
    virtual void SetVolume(int voice, float volume) = 0;
    // Playback speed factor, 1 = the clip's own.
    virtual void SetPitch(int voice, float pitch) = 0;

private:
    int id_;
};
