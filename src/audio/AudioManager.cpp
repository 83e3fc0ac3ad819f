/*
 * Plays music and effects through players on one node, with roles handed out in Awake. Paths go
 * through LoadClip, which keeps one clip per loaded sound; PlayBGM sends its clip to the music
 * player, and the path, clip and list forms of effect playback end in the PlaySingle that takes a
 * volume. That overload reads the sound switch and picks the player. Randomize_sound_fax goes
 * around it and drives the first effect player directly.
 */
#include "audio/AudioManager.h"

#include "config/iResourceManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Random.h"
#include "progress/LocalSave.h"
#include "progress/SaveModel.h"
#include "ui/base/CoroutineHelper.h"

void AudioManager::Awake() {
    PersistentSingleton<AudioManager>::Awake();
    if (node()->IsPendingDestroy()) return;  // a duplicate, going away

    // Component order decides the roles: first music, then the two effect players. Further sources
    // stay in the list, where only isAnySoundOn looks at them.
    for (AudioSource* source : node()->GetComponents<AudioSource>()) audioSourceList.emplace_back(source);
    // Fewer than three players would leave a role without one: the missing ones are added.
    while (audioSourceList.size() < PLAYER_COUNT) audioSourceList.emplace_back(node()->AddComponent<AudioSource>());
    musicSource = audioSourceList[0];
    effectSource = audioSourceList[1];
    effectSource1 = audioSourceList[2];
    musicSource->SetLoop(true);
}

AudioManager::ClipPtr AudioManager::LoadClip(const std::string& path) {
    std::shared_ptr<const AudioClipData> data = iResourceManager::LoadAudioClip(path);
    if (!data) return nullptr;
    // Reached only after a successful load, so a failed path leaves no empty entry. When the
    // loader hands out a different data object, a new clip replaces the cached one.
    CachedClip& cached = clips_[path];
    if (cached.data != data) cached = {data, std::make_shared<AudioClip>(data)};
    return cached.clip;
}

void AudioManager::PlayBGM(const std::string& bgmPath) {
    if (!enableBGM || !musicSource) return;
    ClipPtr clip = LoadClip(bgmPath);
    if (!clip) {
        // Whatever plays now goes on; a missing tune is no reason for silence.
        Log::Info(CLIP_MISSING_LOG + bgmPath);
    } else if (!musicSource->clip() || musicSource->clip()->name() != clip->name()) {
        musicSource->SetClip(clip);
        musicSource->Play();
    }
    // Applied even when the tune was missing or already playing, so each request brings the mute
    // in line with the stored switch.
    SetMusicOn(SaveModel::MusicSwith());
}

// Changes only the player; unlike SetSoundOn, it stores nothing.
void AudioManager::SetMusicOn(bool music_on) {
    if (musicSource) musicSource->SetMute(!music_on);
}

void AudioManager::SetSoundOn(bool sound_on) {
    LocalSave::SetSound(sound_on);
    for (const Ref<AudioSource>& source : {effectSource, effectSource1}) {
        if (source) source->SetMute(!sound_on);
    }
}

AudioManager::ClipPtr AudioManager::PlaySingle(const std::string& audioPath) {
    ClipPtr clip = LoadClip(audioPath);
    if (!clip) {
        Log::Info(CLIP_MISSING_LOG + audioPath);
        return nullptr;
    }
    PlaySingle(clip);
    return clip;
}

void AudioManager::PlaySingle(const ClipPtr& clip) { PlaySingle(clip, 1.0f); }

void AudioManager::PlaySingle(const ClipPtr& clip, float volume) {
    if (!SaveModel::SoundSwith() || !clip) return;
    // The second player is not checked for being busy, so a third overlapping effect cuts off the
    // second.
    AudioSource* source = effectSource && effectSource->isPlaying() ? effectSource1.Get() : effectSource.Get();
    if (!source) return;
    // Out-of-range values are not clamped to the nearest end: -0.2 becomes 1, not 0.
    if (volume < 0.0f || volume > 1.0f) volume = 1.0f;
    source->SetClip(clip);
    source->SetVolume(volume);
    source->Play();
}

RoutineHandle AudioManager::PlayAList(std::vector<std::string> soundsList) {
    return StartCoroutine(PlayInTurn(std::move(soundsList)));
}

// Takes the list by value, so the coroutine owns the names across its waits.
Routine AudioManager::PlayInTurn(std::vector<std::string> soundsList) {
    for (const std::string& name : soundsList) {
        Log::Info(name);
        ClipPtr clip = LoadClip(SOUNDS_FOLDER + name);
        if (!clip) {
            Log::Warning(LIST_SOUND_MISSING_LOG + name);
            continue;
        }
        PlaySingle(clip, 1.0f);
        // The wait also runs when the sound switch is off, because PlaySingle then returns
        // silently. Clips of 0.5 and 0.8 seconds put a third about 1.3 seconds after the first.
        co_await Wait::Seconds(clip->length());
    }
}

void AudioManager::Randomize_sound_fax(const std::vector<ClipPtr>& clips) {
    if (clips.empty() || !effectSource) return;
    const ClipPtr& clip = clips[static_cast<size_t>(Random::Range(0, static_cast<int>(clips.size())))];
    // PlaySingle never sets the pitch, so later effects on this player keep this one. The volume
    // here is in turn whatever was last set.
    effectSource->SetPitch(Random::Range(low_pitch_range, high_pitch_range));
    effectSource->SetClip(clip);
    effectSource->Play();
}

void AudioManager::SetMusicPitch(float pitch) {
    if (musicSource) musicSource->SetPitch(pitch);
}

// Looks at mute flags, not at playback: an idle, unmuted player counts, and so does the music
// player.
bool AudioManager::isAnySoundOn() const {
    for (const Ref<AudioSource>& source : audioSourceList) {
        if (source && !source->mute()) return true;
    }
    return false;
}

void AudioManager::PlayButtonSound(std::function<void()> action) {
    CoroutineHelper::Instance()->WaitForSeconds(BUTTON_ACTION_DELAY, std::move(action));
}
