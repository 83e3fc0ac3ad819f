// AudioManager: the background music and the short sound effects, under the player's music
// and sound switches (SaveModel::MusicSwith, SaveModel::SoundSwith).
//
// It is a singleton kept across scenes with three players on its node: one looping music
// player and two effect players, so that two effects can overlap. The music switch acts by
// muting, so the tune keeps its place while switched off; the sound switch acts by
// skipping new effects, and effects already playing finish.
//
// Sounds are packaged audio resources loaded by path through the cached loader.
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Ref.h"
#include "platform/routine/Routine.h"
#include "platform/routine/RoutineHandle.h"
#include "ui/base/PersistentSingleton.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class AudioManager : public PersistentSingleton<AudioManager> {
public:
    using ClipPtr = std::shared_ptr<const AudioClip>;

    static constexpr const char* SOUNDS_FOLDER = "Sounds/";
    static constexpr const char* CLIP_MISSING_LOG = "声音数据没有读取到：";
    static constexpr const char* LIST_SOUND_MISSING_LOG = "No Sound file!!:";
    static constexpr int PLAYER_COUNT = 3;
    static constexpr float BUTTON_ACTION_DELAY = 1.0f;

    Ref<AudioSource> musicSource;
    Ref<AudioSource> effectSource;
    // Used while the first effect player is busy.
    Ref<AudioSource> effectSource1;
    std::vector<Ref<AudioSource>> audioSourceList;
    float low_pitch_range = 0.95f;
    float high_pitch_range = 1.05f;
    // When false, music requests are ignored.
    bool enableBGM = true;

    // Starts the music at `bgmPath`; the same tune already playing goes on undisturbed.
    // It plays muted while the music switch is off.
    void PlayBGM(const std::string& bgmPath);
    void SetMusicOn(bool music_on);
    // Stores the choice under "UseSound" and mutes or unmutes both effect players.
    void SetSoundOn(bool sound_on);

    // Loads and plays the effect at `audioPath` at full volume; the clip, or none (logged)
    // when it cannot be loaded. With the sound switch off it plays nothing but still
    // returns the clip.
    ClipPtr PlaySingle(const std::string& audioPath);
    void PlaySingle(const ClipPtr& clip);
    // On the first effect player, or on the second (replacing what it plays) while the
    // first is busy. A volume outside 0..1 becomes 1.
    void PlaySingle(const ClipPtr& clip, float volume);
    // Plays "Sounds/" + each name in turn, each after the previous one has finished;
    // names that cannot be loaded are warned about and skipped without a pause.
    RoutineHandle PlayAList(std::vector<std::string> soundsList);
    // One of the clips at random, on the first effect player at a random pitch between
    // low_pitch_range and high_pitch_range, whatever the sound switch. The pitch stays.
    void Randomize_sound_fax(const std::vector<ClipPtr>& clips);
    void SetMusicPitch(float pitch);
    // Whether at least one player is not muted.
    bool isAnySoundOn() const;
    void PlayButtonSound() {}
    // Runs `action` a second later; plays nothing.
    void PlayButtonSound(std::function<void()> action);

protected:
    void Awake() override;

private:
    // The clip at `path`, one per loaded sound, so a backend decodes each sound once.
    ClipPtr LoadClip(const std::string& path);
    Routine PlayInTurn(std::vector<std::string> soundsList);

    struct CachedClip {
        std::shared_ptr<const AudioClipData> data;
        ClipPtr clip;
    };
    std::map<std::string, CachedClip> clips_;
};
