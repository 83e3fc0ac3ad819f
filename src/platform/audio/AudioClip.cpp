/*
 * Wraps loaded sound data and keeps one backend's decoded form beside it, tagged with that
 * backend's id.
 */
#include "platform/audio/AudioClip.h"

AudioClip::AudioClip(std::shared_ptr<const AudioClipData> data) : data_(std::move(data)) {}

std::shared_ptr<AudioClip> AudioClip::FromData(std::shared_ptr<const AudioClipData> data) {
    return data ? std::make_shared<AudioClip>(std::move(data)) : nullptr;
}

const std::shared_ptr<void>* AudioClip::BackendHandle(int backendId) const {
    return handleBackendId_ == backendId ? &handle_ : nullptr;
}

void AudioClip::SetBackendHandle(int backendId, std::shared_ptr<void> handle) const {
    // Storing a new handle releases this clip's reference to the previous decoded form.
    handleBackendId_ = backendId;
    handle_ = std::move(handle);
}
