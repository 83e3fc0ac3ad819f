// AudioManager on the silent backend: which player sounds what, the music and sound
// switches, the sequence of "Sounds/" clips and the log lines of missing sounds. Sounds
// are silent WAV files of exact lengths in an in-memory packaged store.
#include "audio/AudioManager.h"
#include "config/iResourceManager.h"
#include "platform/audio/AudioComponents.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/CapturingLogSink.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/resources/MemoryFileSource.h"
#include "platform/resources/TestFiles.h"
#include "progress/LocalSave.h"
#include "progress/SaveModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// Plays clips of known length through the one AudioManager and looks at its three players as game
// time passes, without waiting in real time. SetUp puts the sounds and the player's record in
// place and fetches the manager last; the tests then call it, let time pass with RunFor and read
// the players with Playing. Record, preferences and sound store are shared by the whole process,
// so TearDown clears them for the next test. A frame of 0.25 seconds is exact in binary, so the
// ends of clips lasting 0.5, 1 and 4 seconds fall on frame boundaries.
constexpr float FRAME = 0.25f;

class AudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        AudioSystem::Use(nullptr);
        auto files = std::make_shared<MemoryFileSource>();
        // The two tunes last longer than the effects, so a test can stop in the middle of one.
        // PlayBGM and PlaySingle are given whole paths such as "Sound/bg", while PlayAList takes
        // bare names that belong to "Sounds/".
        AddSound(*files, "Sound/bg", 4.0);
        AddSound(*files, "Sound/other", 4.0);
        AddSound(*files, "Sound/click", 1.0);
        AddSound(*files, "Sound/clear", 1.0);
        AddSound(*files, "Sound/gameFinish", 1.0);
        AddSound(*files, "Sounds/first", 1.0);
        AddSound(*files, "Sounds/last", 0.5);
        iResourceManager::UseStore(std::make_shared<ResourceStore>(files));
        SaveModel::player = Save{};
        manager = AudioManager::Instance();
    }
    void TearDown() override {
        SaveModel::player.reset();
        PlayerPrefs::DeleteAll();
        iResourceManager::UseStore(nullptr);
        AudioSystem::Close();
    }

    // 8 kHz mono 16-bit silence: 16000 bytes a second.
    static void AddSound(MemoryFileSource& files, const std::string& path, double seconds) {
        // 8000 samples of two bytes make one second, so 0.5 seconds become 8000 bytes. Lengths
        // should give an even number of bytes, or the last sample would be cut in half.
        const auto bytes = static_cast<std::uint32_t>(std::lround(seconds * 16000.0));
        files.Add(path + ".wav", testfiles::Wav(8000, 1, 16, bytes, bytes));
    }
    // Runs whole frames until the time is reached, so 0.75 takes three frames and 0.3 would take
    // two. The small tolerance keeps a rounding error in the sum from adding one frame too many.
    void RunFor(double seconds) {
        const double until = Time::time + seconds;
        while (Time::time + 1e-9 < until) engine.Tick(FRAME);
    }
    // Gives the clip's name without its folder, "bg" for "Sound/bg", and an empty text for a
    // player that is stopped or has no clip.
    static std::string Playing(const Ref<AudioSource>& source) {
        return source->isPlaying() && source->clip() ? source->clip()->name() : "";
    }

    Engine engine;
    CapturingLogSink log;
    AudioManager* manager = nullptr;
};

// The position in the list fixes the role: 0 is music, 1 and 2 are effects. All three sit on the
// manager's own node.
TEST_F(AudioManagerTest, SetUpMakesThreePlayersWithALoopingMusicPlayer) {
    ASSERT_EQ(manager->audioSourceList.size(), 3u);
    EXPECT_EQ(manager->node()->GetComponents<AudioSource>().size(), 3u);
    EXPECT_EQ(manager->musicSource, manager->audioSourceList[0]);
    EXPECT_EQ(manager->effectSource, manager->audioSourceList[1]);
    EXPECT_EQ(manager->effectSource1, manager->audioSourceList[2]);
    EXPECT_TRUE(manager->musicSource->loop());
    EXPECT_FALSE(manager->effectSource->loop());
}

TEST_F(AudioManagerTest, AnObjectWithItsOwnPlayersKeepsThemInOrderAndGetsTheMissingOnes) {
    // The manager from SetUp has to go first, so that Instance() can return the placed one. From
    // here on `manager` points to a destroyed object and only `placed` may be used.
    DestroyImmediate(manager->node());
    auto detached = Node::CreateDetached("Audio");
    // This single player becomes the music player, being the first in order; two more are added to
    // reach three.
    AudioSource* own = detached->AddComponent<AudioSource>();
    AudioManager* placed = detached->AddComponent<AudioManager>();
    engine.ActiveScene().AddRoot(std::move(detached));
    ASSERT_EQ(AudioManager::Instance(), placed);
    EXPECT_EQ(placed->musicSource, own);
    EXPECT_EQ(placed->audioSourceList.size(), 3u);
    EXPECT_TRUE(placed->effectSource && placed->effectSource1);
}

TEST_F(AudioManagerTest, TheSameTuneTwiceGoesOnAndANewOneStartsOver) {
    manager->PlayBGM("Sound/bg");
    RunFor(1.0);
    manager->PlayBGM("Sound/bg");
    EXPECT_EQ(Playing(manager->musicSource), "bg");
    EXPECT_FLOAT_EQ(manager->musicSource->time(), 1.0f) << "not restarted";

    manager->PlayBGM("Sound/other");
    EXPECT_EQ(Playing(manager->musicSource), "other");
    EXPECT_FLOAT_EQ(manager->musicSource->time(), 0.0f);

    manager->PlayBGM("Sound/missing");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "声音数据没有读取到：Sound/missing"));
    EXPECT_EQ(Playing(manager->musicSource), "other") << "a missing tune leaves the music alone";

    // Five seconds are longer than the four-second tune, so without looping the player would be
    // silent by now.
    RunFor(5.0);
    EXPECT_EQ(Playing(manager->musicSource), "other") << "music loops";
}

// The two ways of silencing differ. With the music switch off the tune still starts and moves on
// muted, from 0 to 1.0 in a second, so switching on only lifts the mute. With `enableBGM` off the
// request is dropped and the earlier tune stays.
TEST_F(AudioManagerTest, MusicSwitchedOffPlaysMutedAndBGMOffIgnoresRequests) {
    SaveModel::player->musicSwitch = false;
    manager->PlayBGM("Sound/bg");
    EXPECT_EQ(Playing(manager->musicSource), "bg");
    EXPECT_TRUE(manager->musicSource->mute());
    RunFor(1.0);
    manager->SetMusicOn(true);
    EXPECT_FALSE(manager->musicSource->mute());
    EXPECT_FLOAT_EQ(manager->musicSource->time(), 1.0f) << "audible where the tune has got to";

    manager->enableBGM = false;
    manager->PlayBGM("Sound/other");
    EXPECT_EQ(Playing(manager->musicSource), "bg");
}

// "click" takes the first effect player and "clear" the second; with both busy, "gameFinish"
// replaces "clear" on the second. The one-second clips have ended after RunFor(1.0), so the next
// effect goes to the first player again.
TEST_F(AudioManagerTest, EffectsTakeTheFirstFreePlayerAndTheThirdReplacesTheSecond) {
    manager->PlaySingle("Sound/click");
    manager->PlaySingle("Sound/clear");
    manager->PlaySingle("Sound/gameFinish");
    EXPECT_EQ(Playing(manager->effectSource), "click");
    EXPECT_EQ(Playing(manager->effectSource1), "gameFinish");
    EXPECT_EQ(Playing(manager->musicSource), "") << "effects never take the music player";

    RunFor(1.0);
    manager->PlaySingle("Sound/clear");
    EXPECT_EQ(Playing(manager->effectSource), "clear") << "the first player is free again";
}

// A volume outside 0 to 1 is not clamped to the nearer end: -0.1 plays at 1.0, not at 0. Both ends
// belong to the range, so 0.0 stays silent.
TEST_F(AudioManagerTest, EffectVolumesOutsideTheRangeBecomeFull) {
    const AudioManager::ClipPtr clip = manager->PlaySingle("Sound/click");
    ASSERT_NE(clip, nullptr);
    const struct {
        float asked;
        float played;
    } cases[] = {{1.5f, 1.0f}, {-0.1f, 1.0f}, {0.4f, 0.4f}, {0.0f, 0.0f}, {1.0f, 1.0f}};
    for (const auto& c : cases) {
        // Frees the first player for each case. Otherwise the second clip would go to the other
        // effect player, and the check would read the volume of the case before.
        manager->effectSource->Stop();
        manager->PlaySingle(clip, c.asked);
        EXPECT_FLOAT_EQ(manager->effectSource->volume(), c.played) << "asked " << c.asked;
    }
}

// The switch stops only the playing. The clip is still looked up and returned, and a missing one
// still gives null and its log line.
TEST_F(AudioManagerTest, SoundSwitchedOffPlaysNothingButReturnsTheClip) {
    SaveModel::player->soundSwitch = false;
    const AudioManager::ClipPtr clip = manager->PlaySingle("Sound/click");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "click");
    EXPECT_FALSE(manager->effectSource->isPlaying());
    EXPECT_FALSE(manager->effectSource1->isPlaying());

    EXPECT_EQ(manager->PlaySingle("Sound/nothing"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "声音数据没有读取到：Sound/nothing"));
}

// isAnySoundOn is true while music or sound is on, so it turns false only after both have been
// switched off.
TEST_F(AudioManagerTest, SoundOnOffIsStoredAndMutesOnlyTheEffectPlayers) {
    manager->SetSoundOn(false);
    EXPECT_EQ(PlayerPrefs::GetString(LocalSave::KEY_USE_SOUND), "no");
    EXPECT_TRUE(manager->effectSource->mute());
    EXPECT_TRUE(manager->effectSource1->mute());
    EXPECT_FALSE(manager->musicSource->mute());
    EXPECT_TRUE(manager->isAnySoundOn());
    manager->SetMusicOn(false);
    EXPECT_FALSE(manager->isAnySoundOn());
    manager->SetSoundOn(true);
    EXPECT_EQ(PlayerPrefs::GetString(LocalSave::KEY_USE_SOUND), "yes");
    EXPECT_TRUE(manager->isAnySoundOn());
}

TEST_F(AudioManagerTest, AListSkipsAMissingNameWithOneWarningAndNoPause) {
    manager->PlayAList({"first", "gone", "last"});
    EXPECT_EQ(Playing(manager->effectSource), "first");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "first"));
    RunFor(0.75);
    EXPECT_EQ(Playing(manager->effectSource), "first");
    EXPECT_EQ(log.Count(LogLevel::Warning, "No Sound file!!:"), 0);

    RunFor(0.25);  // "first" has just ended
    EXPECT_EQ(log.Count(LogLevel::Warning, "No Sound file!!:gone"), 1);
    EXPECT_EQ(Playing(manager->effectSource), "last") << "straight after the first, on the freed player";
    RunFor(1.0);
    EXPECT_EQ(log.Count(LogLevel::Warning, "No Sound file!!:"), 1);
    EXPECT_EQ(Playing(manager->effectSource), "");
}

TEST_F(AudioManagerTest, RandomEffectIgnoresTheSwitchAndKeepsItsPitch) {
    Random::InitState(7);
    SaveModel::player->soundSwitch = false;
    // With the sound switch off, PlaySingle only fetches the clips, which leaves both effect
    // players free for the random one.
    const std::vector<AudioManager::ClipPtr> clips = {manager->PlaySingle("Sound/click"),
                                                      manager->PlaySingle("Sound/clear")};
    manager->Randomize_sound_fax(clips);
    const std::string played = Playing(manager->effectSource);
    EXPECT_TRUE(played == "click" || played == "clear") << played;
    const float pitch = manager->effectSource->pitch();
    EXPECT_GE(pitch, 0.95f);
    EXPECT_LE(pitch, 1.05f);

    manager->Randomize_sound_fax({});  // nothing to pick: nothing happens
    // The switch must be on again for PlaySingle to play at all, and Stop makes it choose the same
    // player. The pitch found there is still the random one, as PlaySingle does not reset it.
    SaveModel::player->soundSwitch = true;
    manager->effectSource->Stop();
    manager->PlaySingle(clips[0]);
    EXPECT_FLOAT_EQ(manager->effectSource->pitch(), pitch);
}

// The wait counts game time: after three frames, 0.75 seconds, the action has not run, and the
// fourth frame brings it.
TEST_F(AudioManagerTest, ButtonSoundRunsItsActionASecondLater) {
    bool ran = false;
    manager->PlayButtonSound([&] { ran = true; });
    RunFor(0.75);
    EXPECT_FALSE(ran);
    RunFor(0.25);
    EXPECT_TRUE(ran);
    EXPECT_FALSE(manager->effectSource->isPlaying());
}

// The types must be registered before Create can find them by name. The registry is checked in
// both directions, from name to component and back.
TEST(AudioComponentsTest, AudioSourceIsKnownByItsTypeName) {
    RegisterAudioComponents();
    std::unique_ptr<Component> created = ComponentRegistry::Instance().Create("AudioSource");
    ASSERT_NE(created, nullptr);
    EXPECT_NE(dynamic_cast<AudioSource*>(created.get()), nullptr);
    EXPECT_EQ(ComponentRegistry::Instance().NameOf(*created), "AudioSource");
}

}  // namespace
