// Choosing the audio backend: no device means silence with one warning; sources follow a
// backend that replaces the one they started on.
#include "AudioTestClips.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/engine/CapturingLogSink.h"
#include "platform/engine/Engine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    // The name pointer is kept without a copy, so it must outlive this object; the string literals
    // passed in these tests do.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // getenv returns null for an unset variable, which leaves old_ empty. The value is copied
        // into a string because setenv may invalidate the pointer getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        // An empty old_ means the variable did not exist, so it is removed rather than set to an
        // empty value.
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    // A copy would restore the variable a second time from its own destructor, so copying is ruled
    // out.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

// The backend is reached through static calls, so it outlives a single test unless TearDown closes
// it. TearDown runs after the test body has left its scope, when a ScopedEnv has already put the
// variable back, and before the engine and the sink are destroyed.
class AudioSystemTest : public ::testing::Test {
protected:
    void TearDown() override { AudioSystem::Close(); }
    Engine engine;
    CapturingLogSink sink;
};

int WarningCount(const CapturingLogSink& sink) {
    int count = 0;
    for (const LogEntry& entry : sink.Entries()) count += entry.level == LogLevel::Warning ? 1 : 0;
    return count;
}

TEST_F(AudioSystemTest, WithoutAnAudioDeviceTheGameRunsSilentWithOneWarning) {
    // An audio driver that does not exist makes SDL's audio start fail as on a machine
    // without sound hardware.
    ScopedEnv driver("SDL_AUDIODRIVER", "quorvane-no-such-driver");
    // The driver variable has to be set before this call, since SDL looks it up when its audio
    // starts.
    AudioBackend& backend = AudioSystem::Open(AudioOutput::Device);
    EXPECT_EQ(backend.Name(), "silent");
    EXPECT_EQ(&AudioSystem::Backend(), &backend);
    EXPECT_EQ(WarningCount(sink), 1);
    EXPECT_TRUE(sink.Contains(LogLevel::Warning, "No audio device ("));
    EXPECT_TRUE(sink.Contains(LogLevel::Warning, "the game runs without sound"));

    Node* node = Node::Create("Music");
    auto* source = node->AddComponent<AudioSource>();
    source->SetClip(audiotest::WavClip("bg", 1.0));
    source->Play();
    // The clip lasts 1.0 s: after the first half second it still plays, and the second tick brings
    // the total to exactly 1.0 s and ends it.
    engine.Tick(0.5f);
    EXPECT_TRUE(source->isPlaying()) << "the silent fallback keeps the timing";
    engine.Tick(0.5f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSystemTest, SilentOutputIsChosenWithoutWarning) {
    EXPECT_EQ(AudioSystem::Open(AudioOutput::Silent).Name(), "silent");
    EXPECT_EQ(WarningCount(sink), 0);
}

TEST_F(AudioSystemTest, MixerBackendDecodesAndPlaysAClipOnADriverWithoutHardware) {
    // SDL's dummy driver consumes the mix without any device, so the mixer path itself
    // can be exercised here.
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    AudioBackend& backend = AudioSystem::Open(AudioOutput::Device);
    // An assertion that stops the test, because the checks below would also hold on the silent
    // backend and then prove nothing about the mixer.
    ASSERT_EQ(backend.Name(), "SDL_mixer");
    Node* node = Node::Create("Effects");
    std::vector<AudioSource*> sources;
    // SDL_mixer starts with 8 channels, so the last four of these 12 sources need more than the
    // initial set.
    for (int i = 0; i < 12; ++i) {  // more sources than the mixer's first channels
        auto* source = node->AddComponent<AudioSource>();
        source->SetClip(audiotest::WavClip("click", 0.5));
        source->SetVolume(0.5f);
        source->Play();
        sources.push_back(source);
    }
    // Muting one source and pausing and resuming another in the same frame must not shift their
    // end: both are expected to finish with the rest after 0.25 + 0.25 = 0.5 s.
    sources[0]->SetMute(true);
    sources[1]->Pause();
    sources[1]->UnPause();
    engine.Tick(0.25f);
    for (AudioSource* source : sources) EXPECT_TRUE(source->isPlaying());
    engine.Tick(0.25f);
    for (AudioSource* source : sources) EXPECT_FALSE(source->isPlaying());
    EXPECT_FALSE(sink.Contains(LogLevel::Error, "")) << "every clip decoded and played";
    EXPECT_EQ(WarningCount(sink), 0);
}

TEST_F(AudioSystemTest, UndecodableClipIsReportedOnceAndStillKeepsItsTime) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    ASSERT_EQ(AudioSystem::Open(AudioOutput::Device).Name(), "SDL_mixer");
    // A header the store accepts, with a sample size the mixer cannot decode (12 bits).
    auto data = AudioClipData::FromBytes("broken", AudioFormat::Wav, testfiles::Wav(8000, 1, 12, 12000, 12000));
    // The clip data must be accepted here, or the failure would come from reading the file and not
    // from decoding it in the mixer.
    ASSERT_NE(data, nullptr);
    auto clip = AudioClip::FromData(data);
    Node* node = Node::Create("Effects");
    auto* source = node->AddComponent<AudioSource>();
    source->SetClip(clip);
    source->Play();
    // The second Play meets the same undecodable clip, and the count of 1 below shows that the
    // error is not logged again.
    source->Play();
    EXPECT_EQ(sink.Count(LogLevel::Error, "Audio clip 'broken' cannot be decoded"), 1);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSystemTest, SourcesTakeAVoiceOfTheBackendThatReplacedTheirs) {
    auto first = std::make_unique<SilentAudioBackend>();
    AudioSystem::Use(std::move(first));
    Node* node = Node::Create("Music");
    auto* source = node->AddComponent<AudioSource>();
    source->SetClip(audiotest::WavClip("bg", 1.0));
    source->SetVolume(0.7f);
    source->Play();

    auto second = std::make_unique<SilentAudioBackend>();
    // The raw pointer is taken before the move, which leaves the unique_ptr empty; from then on
    // the audio system owns the backend.
    SilentAudioBackend* replacement = second.get();
    AudioSystem::Use(std::move(second));
    source->SetMute(true);
    EXPECT_EQ(replacement->OpenVoiceCount(), 0) << "a setting alone opens no voice";
    source->Play();
    ASSERT_EQ(replacement->OpenVoiceCount(), 1);
    const SilentAudioBackend::Voice* voice = replacement->FindVoice(0);
    EXPECT_EQ(voice->clipName, "bg");
    // Volume was set to 0.7 on the first backend and mute came later, so the new voice starts at
    // 0: mute wins over the stored volume.
    EXPECT_EQ(voice->volume, 0.0f) << "the new voice gets the source's settings";
    DestroyImmediate(node);
    // Destroying the node has to release the voice at once, without waiting for a tick.
    EXPECT_EQ(replacement->OpenVoiceCount(), 0);
}

}  // namespace
