/*
 * Keeps a mixer's bookkeeping without producing sound. Voice ids are indexes into one vector, and
 * calls on a voice look it up first, doing nothing when the id is out of range or closed. An open
 * voice is sounding, paused or neither, never both. No time passes here, so a clip that does not
 * loop still counts as sounding until it is paused, stopped or closed.
 */
#include "platform/audio/SilentAudioBackend.h"

#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <utility>

int SilentAudioBackend::OpenVoice() {
    // The lowest closed slot is reused before the vector grows: with 0 and 2 open and 1 closed,
    // the next id is 1. Growth can move the records, which invalidates pointers from FindVoice.
    auto free = std::find_if(voices_.begin(), voices_.end(), [](const Voice& voice) { return !voice.open; });
    if (free == voices_.end()) free = voices_.insert(voices_.end(), Voice{});
    *free = Voice{};
    free->open = true;
    return static_cast<int>(free - voices_.begin());
}

void SilentAudioBackend::CloseVoice(int voice) {
    if (Voice* found = Find(voice)) *found = Voice{};
}

void SilentAudioBackend::Start(int voice, const AudioClip& clip, bool loop) {
    Voice* found = Find(voice);
    if (!found) return;
    found->clipName = clip.name();
    found->sounding = true;
    found->paused = false;
    found->loop = loop;
    ++found->starts;
}

void SilentAudioBackend::Stop(int voice) {
    if (Voice* found = Find(voice)) {
        found->sounding = false;
        found->paused = false;
    }
}

void SilentAudioBackend::Pause(int voice) {
    Voice* found = Find(voice);
    // A stopped voice is not marked paused, so a later Resume cannot start it.
    if (found && found->sounding) {
        found->sounding = false;
        found->paused = true;
    }
}

void SilentAudioBackend::Resume(int voice) {
    Voice* found = Find(voice);
    if (found && found->paused) {
        found->sounding = true;
        found->paused = false;
    }
}

void SilentAudioBackend::SetVolume(int voice, float volume) {
    if (Voice* found = Find(voice)) found->volume = volume;
}

void SilentAudioBackend::SetPitch(int voice, float pitch) {
    if (Voice* found = Find(voice)) found->pitch = pitch;
}

const SilentAudioBackend::Voice* SilentAudioBackend::FindVoice(int voice) const {
    if (voice < 0 || voice >= static_cast<int>(voices_.size()) || !voices_[voice].open) return nullptr;
    return &voices_[voice];
}

SilentAudioBackend::Voice* SilentAudioBackend::Find(int voice) {
    return const_cast<Voice*>(std::as_const(*this).FindVoice(voice));
}

int SilentAudioBackend::OpenVoiceCount() const {
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& voice) { return voice.open; }));
}
