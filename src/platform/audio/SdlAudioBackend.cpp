#include "platform/audio/SdlAudioBackend.h"

#include "platform/audio/AudioClip.h"
#include "platform/engine/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#ifdef QUORVANE_HAVE_ALSA
#include <alsa/asoundlib.h>
#endif

namespace {

constexpr int OUTPUT_RATE = 44100;
constexpr int OUTPUT_CHANNELS = 2;
// About 23 ms at 44.1 kHz: short enough that an effect lands on the tap it belongs to.
constexpr int BUFFER_SAMPLES = 1024;
constexpr int INITIAL_CHANNELS = 8;

#ifdef QUORVANE_HAVE_ALSA
// ALSA writes its own lines to standard error while SDL looks for a device (eight of them
// on a machine without a sound card); the game reports a missing device once, itself.
extern "C" void IgnoreAlsaDiagnostic(const char*, int, const char*, int, const char*, ...) {}
#endif

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string& failure) {
#ifdef QUORVANE_HAVE_ALSA
    snd_lib_error_set_handler(IgnoreAlsaDiagnostic);
#endif
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        failure = SDL_GetError();
        return nullptr;
    }
    // Ogg decoding is optional: WAV clips still play when it is missing.
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(OUTPUT_RATE, MIX_DEFAULT_FORMAT, OUTPUT_CHANNELS, BUFFER_SAMPLES) != 0) {
        failure = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
    backend->channelCount_ = Mix_AllocateChannels(INITIAL_CHANNELS);
    backend->voiceOpen_.assign(static_cast<size_t>(backend->channelCount_), false);
    return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
    // Chunks that clips still hold are freed with the clips; freeing a chunk after the mixer
    // has closed only releases its memory.
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlAudioBackend::OpenVoice() {
    auto free = std::find(voiceOpen_.begin(), voiceOpen_.end(), false);
    if (free == voiceOpen_.end()) {
        channelCount_ = Mix_AllocateChannels(std::max(INITIAL_CHANNELS, channelCount_ * 2));
        voiceOpen_.resize(static_cast<size_t>(channelCount_), false);
        free = std::find(voiceOpen_.begin(), voiceOpen_.end(), false);
        if (free == voiceOpen_.end()) {
            Log::Error(fmt::format("No free mixer channel among {}", channelCount_));
            return -1;
        }
    }
    *free = true;
    const int channel = static_cast<int>(free - voiceOpen_.begin());
    Mix_Volume(channel, MIX_MAX_VOLUME);
    return channel;
}

void SdlAudioBackend::CloseVoice(int voice) {
    if (!IsOpenVoice(voice)) return;
    Mix_HaltChannel(voice);
    voiceOpen_[static_cast<size_t>(voice)] = false;
}

void SdlAudioBackend::Start(int voice, const AudioClip& clip, bool loop) {
    if (!IsOpenVoice(voice)) return;
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) {
        Mix_HaltChannel(voice);
        return;
    }
    if (Mix_PlayChannel(voice, chunk, loop ? -1 : 0) < 0) {
        Log::Error(fmt::format("Audio clip '{}' cannot be played: {}", clip.name(), Mix_GetError()));
    }
}

void SdlAudioBackend::Stop(int voice) {
    if (IsOpenVoice(voice)) Mix_HaltChannel(voice);
}

void SdlAudioBackend::Pause(int voice) {
    if (IsOpenVoice(voice)) Mix_Pause(voice);
}

void SdlAudioBackend::Resume(int voice) {
    if (IsOpenVoice(voice)) Mix_Resume(voice);
}

void SdlAudioBackend::SetVolume(int voice, float volume) {
    if (!IsOpenVoice(voice)) return;
    Mix_Volume(voice, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

void SdlAudioBackend::SetPitch(int voice, float pitch) {
    // Not applied (see the header); the source keeps the value for the game to read.
    (void)voice;
    (void)pitch;
}

Mix_Chunk* SdlAudioBackend::ChunkFor(const AudioClip& clip) {
    if (const std::shared_ptr<void>* kept = clip.BackendHandle(id())) return static_cast<Mix_Chunk*>(kept->get());
    const std::string_view bytes = clip.encodedBytes();
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Mix_Chunk* chunk = source ? Mix_LoadWAV_RW(source, 1) : nullptr;
    if (!chunk) Log::Error(fmt::format("Audio clip '{}' cannot be decoded: {}", clip.name(), Mix_GetError()));
    // A clip that failed is remembered as failed, so it is reported once, not at every Start.
    clip.SetBackendHandle(id(), std::shared_ptr<void>(chunk, [](void* decoded) {
        if (decoded) Mix_FreeChunk(static_cast<Mix_Chunk*>(decoded));
    }));
    return chunk;
}

bool SdlAudioBackend::IsOpenVoice(int voice) const {
    return voice >= 0 && voice < static_cast<int>(voiceOpen_.size()) && voiceOpen_[static_cast<size_t>(voice)];
}
