// AudioSource on the silent backend: the playing state follows frame time exactly, and the
// backend is told what a mixer would need to sound it.
#include "AudioTestClips.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/engine/CapturingLogSink.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PropertyBag.h"

#include <gtest/gtest.h>

namespace {

// Plays a single source on a backend that produces no sound, so each test can compare what the
// source reports with what the backend was told. Time moves only through Tick, which makes the
// positions predictable.
class AudioSourceTest : public ::testing::Test {
protected:
    // The raw pointer is taken before the move, because AudioSystem owns the backend afterwards.
    // The backend is installed before the source is added, so the source plays through it.
    void SetUp() override {
        auto silent = std::make_unique<SilentAudioBackend>();
        backend = silent.get();
        AudioSystem::Use(std::move(silent));
        node = Node::Create("Speaker");
        source = node->AddComponent<AudioSource>();
    }
    void TearDown() override { AudioSystem::Close(); }

    // Advances the engine by equal frames; a count of 0 does nothing, which the one-frame case
    // below uses.
    void Tick(float dt, int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Tick(dt);
    }
    // Voice 0 is the first one opened, which is the fixture's source as long as it plays first. A
    // fatal ASSERT can not be used in a function that returns a value, so a missing voice is
    // recorded as a failure and an empty static voice is returned in its place.
    const SilentAudioBackend::Voice& Voice() const {
        const SilentAudioBackend::Voice* voice = backend->FindVoice(0);
        EXPECT_NE(voice, nullptr);
        static const SilentAudioBackend::Voice none;
        return voice ? *voice : none;
    }

    Engine engine;
    SilentAudioBackend* backend = nullptr;
    Node* node = nullptr;
    AudioSource* source = nullptr;
};

struct ElapseCase {
    double length;
    float dt;
    // The first frame at which the summed time reaches the length: 2.0 s at 0.3 s a frame is 6.67
    // frames, so the clip ends on the 7th.
    int framesToFinish;
};

TEST_F(AudioSourceTest, OneShotPlaysForExactlyItsLengthOfFrameTime) {
    // Fifty frames of 0.02 s sum to just under a second in floating point: the clip still
    // ends on the fiftieth frame, not a frame late.
    const ElapseCase cases[] = {{1.0, 0.25f, 4}, {1.0, 1.0f / 60.0f, 60}, {1.0, 0.02f, 50},
                                {0.5, 0.1f, 5},  {2.0, 0.3f, 7},         {0.25, 1.0f, 1}};
    for (const ElapseCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "length " << c.length << " dt " << c.dt);
        source->SetClip(audiotest::WavClip("beep", c.length));
        source->Play();
        EXPECT_TRUE(source->isPlaying());
        EXPECT_EQ(source->time(), 0.0f);
        // Stops one frame short of the end: for 2.0 s at 0.3 s that is 6 frames, or 1.8 s, and the
        // source must still be playing. The single Tick below then crosses the end.
        Tick(c.dt, c.framesToFinish - 1);
        EXPECT_TRUE(source->isPlaying());
        EXPECT_NEAR(source->time(), c.dt * static_cast<float>(c.framesToFinish - 1), 1e-4);
        EXPECT_TRUE(Voice().sounding);
        Tick(c.dt);
        EXPECT_FALSE(source->isPlaying());
        // A finished source reports position 0, not its length.
        EXPECT_EQ(source->time(), 0.0f);
        EXPECT_FALSE(Voice().sounding) << "the finished clip is stopped on the backend too";
    }
}

TEST_F(AudioSourceTest, LoopingSourceGoesRoundWithItsTimeWrapping) {
    source->SetClip(audiotest::WavClip("bg", 1.0));
    source->SetLoop(true);
    source->Play();
    Tick(0.25f, 10);
    EXPECT_TRUE(source->isPlaying());
    // Ten frames make 2.5 s, which is two full passes of the 1 s clip and 0.5 s of the third.
    EXPECT_FLOAT_EQ(source->time(), 0.5f);
    EXPECT_TRUE(Voice().sounding);
    EXPECT_TRUE(Voice().loop);
    EXPECT_EQ(Voice().starts, 1) << "the backend loops by itself";
}

TEST_F(AudioSourceTest, StopEndsAtOnceAndPlayStartsAgainFromTheStart) {
    source->SetClip(audiotest::WavClip("beep", 1.0));
    source->SetLoop(true);
    source->Play();
    Tick(0.25f, 2);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
    EXPECT_FALSE(Voice().sounding);
    // Time that passes while stopped must not count: after the next Play and one frame the
    // position is 0.25, not 0.5.
    Tick(0.25f);
    source->Play();
    Tick(0.25f);
    EXPECT_FLOAT_EQ(source->time(), 0.25f);
}

TEST_F(AudioSourceTest, PlayWhilePlayingRestartsTheWholeClip) {
    source->SetClip(audiotest::WavClip("clear", 1.0));
    source->Play();
    Tick(0.5f);
    source->Play();
    EXPECT_EQ(source->time(), 0.0f);
    // The restart came at 0.5 s, so these three frames bring the clock to 1.25 s since the first
    // start but only 0.75 s into the new run. The fourth frame completes it.
    Tick(0.25f, 3);
    EXPECT_TRUE(source->isPlaying()) << "a second after the first start, the restarted clip goes on";
    Tick(0.25f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(Voice().starts, 2);
}

TEST_F(AudioSourceTest, MuteSilencesTheVoiceWhileThePositionGoesOn) {
    source->SetClip(audiotest::WavClip("bg", 2.0));
    source->SetVolume(0.6f);
    source->Play();
    Tick(0.5f);
    source->SetMute(true);
    EXPECT_TRUE(source->isPlaying());
    // Muting sends volume 0 to the backend and leaves the voice sounding, so the position keeps
    // advancing.
    EXPECT_EQ(Voice().volume, 0.0f);
    EXPECT_TRUE(Voice().sounding);
    Tick(0.5f);
    EXPECT_FLOAT_EQ(source->time(), 1.0f);
    source->SetMute(false);
    // The volume set earlier is kept apart from the mute flag, so unmuting brings back 0.6.
    EXPECT_FLOAT_EQ(Voice().volume, 0.6f);
    EXPECT_FLOAT_EQ(source->time(), 1.0f) << "unmuting resumes where the sound has got to";
    Tick(0.5f);
    source->SetMute(true);
    // The muted clip reaches 1.0 + 0.5 + 0.5 = 2.0 s here, its full length.
    Tick(0.5f);
    EXPECT_FALSE(source->isPlaying()) << "a muted clip still ends after its length";
}

TEST_F(AudioSourceTest, MutedBeforePlayStartsSilent) {
    source->SetClip(audiotest::WavClip("bg", 2.0));
    source->SetMute(true);
    source->Play();
    // No voice is open until Play, so the mute flag has to be applied when the voice starts.
    EXPECT_EQ(Voice().volume, 0.0f);
    EXPECT_TRUE(source->mute());
}

TEST_F(AudioSourceTest, VolumeIsClampedAndPitchKeptWithoutChangingTheTiming) {
    // Pairs of the volume given and the volume kept: values outside 0 to 1 are pulled to the
    // nearer end. The clip is playing, so the voice must follow each change at once.
    const std::pair<float, float> volumes[] = {{0.3f, 0.3f}, {1.5f, 1.0f}, {-0.5f, 0.0f}, {1.0f, 1.0f}};
    source->SetClip(audiotest::WavClip("click", 1.0));
    source->Play();
    for (auto [given, kept] : volumes) {
        source->SetVolume(given);
        EXPECT_EQ(source->volume(), kept) << given;
        EXPECT_EQ(Voice().volume, kept) << given;
    }
    source->SetPitch(1.05f);
    EXPECT_EQ(source->pitch(), 1.05f);
    EXPECT_EQ(Voice().pitch, 1.05f);
    // Even at pitch 2 the 1 s clip lasts four frames of 0.25 s; timing comes from the clip length
    // alone.
    source->SetPitch(2.0f);
    source->Play();
    Tick(0.25f, 3);
    EXPECT_TRUE(source->isPlaying());
    Tick(0.25f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsThePositionUntilUnPause) {
    source->SetClip(audiotest::WavClip("bg", 1.0));
    source->Play();
    Tick(0.25f);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(Voice().paused);
    // Eight frames are 2 s, twice the clip's length, so a pause that let time run would have ended
    // it.
    Tick(0.25f, 8);
    EXPECT_FLOAT_EQ(source->time(), 0.25f);
    source->UnPause();
    EXPECT_TRUE(Voice().sounding);
    Tick(0.25f, 2);
    EXPECT_TRUE(source->isPlaying());
    // Counting goes on from the held position: 0.25 + 2 * 0.25 = 0.75, which leaves one frame to
    // play.
    EXPECT_FLOAT_EQ(source->time(), 0.75f);
    Tick(0.25f);
    EXPECT_FALSE(source->isPlaying());
    source->UnPause();
    EXPECT_FALSE(source->isPlaying()) << "only a paused source resumes";
}

TEST_F(AudioSourceTest, LoopTurnedOffPlaysOutThePassUnderWay) {
    source->SetClip(audiotest::WavClip("bg", 1.0));
    source->SetLoop(true);
    source->Play();
    // Six frames are 1.5 s, halfway through the second pass. With the loop off, the remaining 0.5
    // s takes two more frames.
    Tick(0.25f, 6);
    source->SetLoop(false);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.5f);
    Tick(0.25f);
    EXPECT_TRUE(source->isPlaying());
    Tick(0.25f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FALSE(Voice().sounding) << "the looping voice is stopped at the end of the pass";
}

TEST_F(AudioSourceTest, LoopTurnedOnDuringAOneShotGoesRoundAgain) {
    source->SetClip(audiotest::WavClip("bg", 1.0));
    source->Play();
    Tick(0.5f);
    source->SetLoop(true);
    Tick(0.25f, 4);
    EXPECT_TRUE(source->isPlaying());
    // 0.5 s before the change and 1.0 s after it make 1.5 s, so the source has wrapped once and
    // stands at 0.5.
    EXPECT_FLOAT_EQ(source->time(), 0.5f);
    // The voice was started without looping and ends by itself, so the source has to start it
    // again at the wrap; a voice that loops from the outset needs just one start.
    EXPECT_EQ(Voice().starts, 2) << "the one-shot voice is started again, looping";
    EXPECT_TRUE(Voice().loop);
}

TEST_F(AudioSourceTest, LoopTurnedOnAfterTheClipEndedDoesNotRevive) {
    source->SetClip(audiotest::WavClip("click", 0.5));
    source->Play();
    engine.Tick(1.0f);
    source->SetLoop(true);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, NewClipStopsThePlaybackAndTheSameClipDoesNot) {
    auto music = audiotest::WavClip("bg", 2.0);
    source->SetClip(music);
    source->Play();
    Tick(0.5f);
    // Setting the clip that is already in place leaves playback alone; a different clip stops it,
    // and the source then waits for a new Play.
    source->SetClip(music);
    EXPECT_TRUE(source->isPlaying());
    source->SetClip(audiotest::WavClip("click", 2.0));
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FALSE(Voice().sounding);
    source->Play();
    EXPECT_EQ(Voice().clipName, "click");
}

TEST_F(AudioSourceTest, PlayWithoutClipOrOnAnInactiveNodeWarnsAndPlaysNothing) {
    CapturingLogSink sink;
    source->Play();
    EXPECT_TRUE(sink.Contains(LogLevel::Warning, "AudioSource on 'Speaker' has no clip to play"));
    source->SetClip(audiotest::WavClip("click", 1.0));
    node->SetActive(false);
    source->Play();
    EXPECT_TRUE(sink.Contains(LogLevel::Warning, "Can not play a disabled audio source"));
    EXPECT_FALSE(source->isPlaying());
    // Neither refused Play opened a voice, so a source takes one up only when it really starts.
    EXPECT_EQ(backend->OpenVoiceCount(), 0);
}

TEST_F(AudioSourceTest, DeactivatingTheNodeStopsTheSound) {
    source->SetClip(audiotest::WavClip("bg", 2.0));
    source->Play();
    Tick(0.5f);
    node->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FALSE(Voice().sounding);
    node->SetActive(true);
    // Turning the node back on does not resume the sound; a new Play is needed.
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, EachSourceHasItsOwnVoiceUntilItIsDestroyed) {
    auto* second = node->AddComponent<AudioSource>();
    source->SetClip(audiotest::WavClip("bg", 2.0));
    second->SetClip(audiotest::WavClip("click", 0.5));
    source->Play();
    second->Play();
    EXPECT_EQ(backend->OpenVoiceCount(), 2);
    // Half a second ends the second source's clip but not the first's. A finished voice stays open
    // for reuse, so the count falls only when its source is destroyed.
    Tick(0.5f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FALSE(second->isPlaying());
    EXPECT_EQ(backend->FindVoice(0)->clipName, "bg");
    EXPECT_TRUE(backend->FindVoice(0)->sounding);
    DestroyImmediate(second);
    EXPECT_EQ(backend->OpenVoiceCount(), 1);
    Destroy(node);
    // Destroy is given a frame to take effect before the count is checked, whereas
    // DestroyImmediate above needs none.
    Tick(0.1f);
    EXPECT_EQ(backend->OpenVoiceCount(), 0);
}

TEST_F(AudioSourceTest, InstantiatedCopyHasTheSettingsButIsNotPlaying) {
    source->SetClip(audiotest::WavClip("bg", 2.0));
    source->SetLoop(true);
    source->SetMute(true);
    source->SetVolume(0.4f);
    source->SetPitch(0.95f);
    source->Play();
    // The copy is made while the original is playing, which shows that the settings are carried
    // over but the playing state is not.
    Node* copy = Instantiate(node, nullptr);
    auto* copied = copy->GetComponent<AudioSource>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->clip(), source->clip());
    EXPECT_TRUE(copied->loop());
    EXPECT_TRUE(copied->mute());
    EXPECT_EQ(copied->volume(), 0.4f);
    EXPECT_EQ(copied->pitch(), 0.95f);
    EXPECT_FALSE(copied->isPlaying());
    copied->Play();
    EXPECT_EQ(backend->OpenVoiceCount(), 2) << "the copy takes a voice of its own";
}

TEST_F(AudioSourceTest, TemplatePropertiesRoundTrip) {
    PropertyBag properties;
    properties.Set("loop", true);
    properties.Set("mute", true);
    properties.Set("volume", 0.5f);
    properties.Set("pitch", 1.05f);
    source->ReadProperties(properties);
    PropertyBag written;
    source->WriteProperties(written);
    // The bags are compared whole, so a property that is lost, altered or written in addition to
    // these four fails the test.
    EXPECT_EQ(written.Values(), properties.Values());
}

}  // namespace
