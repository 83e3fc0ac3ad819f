/*
 * Times playback by the game clock and mirrors each change to a voice on the audio backend. While
 * playing, the position is not stored but worked out as game time minus passStart_, which is moved
 * on resuming or on turning the loop off so that the position does not jump. Only Play opens a
 * voice; the other calls reach the backend only if a voice on the current one is already held. The
 * end of a one-shot clip is recorded by SettleFinished, which Update, Pause and SetLoop run first.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioSystem.h"
#include "platform/engine/Log.h"
#include "platform/engine/PropertyBag.h"
#include "platform/engine/Time.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace {

// Frame times are floats summed into a double; a clip whose length has been reached up to
// this much counts as finished, so it never lingers one frame longer through rounding.
constexpr double FINISH_TOLERANCE = 1e-6;

}  // namespace

// Voice and playback state keep their defaults. With a copied voice number, both destructors would
// close the same voice.
AudioSource::AudioSource(const AudioSource& other)
    : Cloneable<AudioSource>(other),
      clip_(other.clip_),
      loop_(other.loop_),
      mute_(other.mute_),
      volume_(other.volume_),
      pitch_(other.pitch_) {}

AudioSource::~AudioSource() { ReleaseVoice(); }

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    if (clip == clip_) return;
    // Stopping comes before the swap because the new clip may be null, and time and HasFinished
    // dereference clip_ while the state is Playing.
    if (state_ != State::Stopped) Stop();
    clip_ = std::move(clip);
}

void AudioSource::Play() {
    if (!clip_) {
        Log::Warning(fmt::format("AudioSource on '{}' has no clip to play", node() ? node()->name : ""));
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::Warning("Can not play a disabled audio source");
        return;
    }
    // State and clock are set before the backend is asked, so playback is timed even when no voice
    // can be opened.
    state_ = State::Playing;
    passStart_ = Time::time;
    voiceLooping_ = loop_;
    if (AudioBackend* output = Output()) output->Start(voice_, *clip_, loop_);
}

void AudioSource::Stop() {
    state_ = State::Stopped;
    if (AudioBackend* output = OpenOutput()) output->Stop(voice_);
}

void AudioSource::Pause() {
    // A one-shot that ran out since the last Update becomes stopped here instead of being paused
    // at its end.
    SettleFinished();
    if (state_ != State::Playing) return;
    // Must be read before the state changes, as time() returns pausedPosition_ once paused. For a
    // looping source this is the place within the pass: 7 s into a 3 s clip is stored as 1 s.
    pausedPosition_ = time();
    state_ = State::Paused;
    if (AudioBackend* output = OpenOutput()) output->Pause(voice_);
}

void AudioSource::UnPause() {
    if (state_ != State::Paused) return;
    // Back-dates the pass: paused at 2 s and resumed at game time 10, it starts at 8, so Elapsed
    // goes on from 2.
    passStart_ = Time::time - pausedPosition_;
    state_ = State::Playing;
    if (AudioBackend* output = OpenOutput()) output->Resume(voice_);
}

bool AudioSource::isPlaying() const { return state_ == State::Playing && !HasFinished(); }

float AudioSource::time() const {
    if (state_ == State::Paused) return static_cast<float>(pausedPosition_);
    if (!isPlaying()) return 0.0f;
    const double elapsed = Elapsed();
    return static_cast<float>(loop_ ? std::fmod(elapsed, static_cast<double>(clip_->length())) : elapsed);
}

void AudioSource::SetLoop(bool loop) {
    // Settled before loop_ changes; otherwise turning the loop on after a one-shot ran out, but
    // before Update, would bring it back to life.
    SettleFinished();
    if (loop == loop_) return;
    // Turning the loop off lets the pass under way play out: the pass restarts the clock
    // where the looping position stands.
    if (!loop && state_ == State::Playing) passStart_ = Time::time - time();
    loop_ = loop;
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    if (AudioBackend* output = OpenOutput()) output->SetVolume(voice_, OutputVolume());
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (AudioBackend* output = OpenOutput()) output->SetVolume(voice_, OutputVolume());
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = pitch;
    if (AudioBackend* output = OpenOutput()) output->SetPitch(voice_, pitch_);
}

void AudioSource::ReadProperties(const PropertyBag& properties) {
    // Each current value is the fallback, so an absent property changes nothing. Going through the
    // setters keeps the clamping and informs an open voice.
    SetLoop(properties.GetBool("loop", loop_));
    SetMute(properties.GetBool("mute", mute_));
    SetVolume(properties.GetFloat("volume", volume_));
    SetPitch(properties.GetFloat("pitch", pitch_));
}

void AudioSource::WriteProperties(PropertyBag& properties) const {
    properties.Set("loop", loop_);
    properties.Set("mute", mute_);
    properties.Set("volume", volume_);
    properties.Set("pitch", pitch_);
}

void AudioSource::Update() {
    SettleFinished();
    if (state_ != State::Playing || !loop_ || voiceLooping_) return;
    if (Elapsed() < static_cast<double>(clip_->length())) return;
    // Looping was turned on during a one-shot pass and that pass is over: the voice, which
    // stopped by itself, goes round again.
    voiceLooping_ = true;
    if (AudioBackend* output = OpenOutput()) output->Start(voice_, *clip_, true);
}

// Stops rather than pauses, so the position is lost and a later UnPause has no effect.
void AudioSource::OnDisable() { Stop(); }

double AudioSource::Elapsed() const {
    switch (state_) {
        case State::Playing: return Time::time - passStart_;
        case State::Paused: return pausedPosition_;
        case State::Stopped: break;
    }
    return 0.0;
}

bool AudioSource::HasFinished() const {
    if (state_ != State::Playing) return false;
    const double length = clip_->length();
    // A clip without length counts as finished even when looping, which also keeps a zero divisor
    // out of fmod in time().
    if (length <= 0.0) return true;
    return !loop_ && Elapsed() >= length - FINISH_TOLERANCE;
}

void AudioSource::SettleFinished() {
    if (HasFinished()) Stop();
}

AudioBackend* AudioSource::Output() {
    if (AudioBackend* output = OpenOutput()) return output;
    AudioBackend& backend = AudioSystem::Backend();
    voice_ = backend.OpenVoice();
    // The id is kept with the voice number so that, after a change of backend, OpenOutput rejects
    // the old number and the next Play opens a new voice.
    voiceBackendId_ = backend.id();
    // A negative number means no voice was given; it stays in voice_, so the next Play asks again.
    if (voice_ < 0) return nullptr;
    // Volume, mute and pitch may have been set while no voice was open, so a new voice is sent
    // them before it starts.
    backend.SetVolume(voice_, OutputVolume());
    backend.SetPitch(voice_, pitch_);
    return &backend;
}

AudioBackend* AudioSource::OpenOutput() const {
    AudioBackend& backend = AudioSystem::Backend();
    return voice_ >= 0 && voiceBackendId_ == backend.id() ? &backend : nullptr;
}

void AudioSource::ReleaseVoice() {
    // A voice number from a replaced backend is only forgotten, since on the current backend it
    // could belong to another source.
    if (AudioBackend* output = OpenOutput()) output->CloseVoice(voice_);
    voice_ = -1;
}
