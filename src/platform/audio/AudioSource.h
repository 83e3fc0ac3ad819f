// AudioSource: a component that plays one clip at a time, as a game engine's audio player
// does: clip, Play, Stop, Pause/UnPause, loop, mute, volume, pitch, isPlaying, time.
//
// The playing state and position follow game time (Time::time), never the device: a
// source that is started plays for exactly its clip's length of frame time, whichever
// backend sounds it, so a test ticking the engine sees what a player would hear. Changes
// reach the backend at once; once a frame, Update tells it what time alone has changed
// (a one-shot clip has finished).
//
//   mute     silences the output and leaves the playback running, so unmuting resumes
//            where the sound has got to by then
//   pitch    kept and passed to the backend; it does not change the timing
//   loop     may change during playback: turned off, the clip plays to the end of the
//            current pass; turned on, it goes round again
#pragma once

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"

#include <memory>

class AudioSource : public Cloneable<AudioSource> {
public:
    AudioSource() = default;
    // A copy has the original's clip and settings; it is not playing.
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    // A different clip stops the current playback.
    void SetClip(std::shared_ptr<const AudioClip> clip);

    // Plays the clip from its start, restarting it when it already plays.
    void Play();
    void Stop();
    // Holds the position; UnPause goes on from there. No effect unless playing.
    void Pause();
    void UnPause();

    bool isPlaying() const;
    // Seconds into the clip; 0 when stopped.
    float time() const;

    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    bool mute() const { return mute_; }
    void SetMute(bool mute);
    float volume() const { return volume_; }
    // Clamped to 0..1.
    void SetVolume(float volume);
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);

    void ReadProperties(const PropertyBag& properties) override;
    void WriteProperties(PropertyBag& properties) const override;

protected:
    void Update() override;
    void OnDisable() override;

private:
    enum class State { Stopped, Playing, Paused };

    // Seconds since the current pass started, while playing.
    double Elapsed() const;
    bool HasFinished() const;
    // Records a one-shot clip that time has run out as stopped.
    void SettleFinished();
    // This source's voice on the current backend, opening one when it has none.
    AudioBackend* Output();
    // The backend and voice, only when this source holds a voice on the current backend.
    AudioBackend* OpenOutput() const;
    void ReleaseVoice();
    float OutputVolume() const { return mute_ ? 0.0f : volume_; }

    std::shared_ptr<const AudioClip> clip_;
    bool loop_ = false;
    bool mute_ = false;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;

    State state_ = State::Stopped;
    double passStart_ = 0.0;      // game time at which the current pass began
    double pausedPosition_ = 0.0;
    bool voiceLooping_ = false;   // the loop flag the backend voice was started with

    int voice_ = -1;
    int voiceBackendId_ = 0;
};
