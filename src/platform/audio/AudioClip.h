// AudioClip: a sound as audio sources play it: its name, its length in seconds and the
// encoded file it came from (a packaged .wav or .ogg, read by the resource store). A
// backend decodes the file on first play and keeps its decoded form with the clip, so it
// is decoded once and freed with the clip.
#pragma once

#include "platform/resources/AudioClipData.h"

#include <memory>
#include <string>
#include <string_view>

class AudioClip {
public:
    // `data` must not be null; FromData takes a load that may have failed.
    explicit AudioClip(std::shared_ptr<const AudioClipData> data);
    // A clip of the loaded sound, or null when nothing was loaded.
    static std::shared_ptr<AudioClip> FromData(std::shared_ptr<const AudioClipData> data);

    const std::string& name() const { return data_->name; }
    float length() const { return data_->length; }
    int frequency() const { return data_->frequency; }
    int channels() const { return data_->channels; }
    AudioFormat format() const { return data_->format; }
    std::string_view encodedBytes() const { return data_->bytes; }

    // The decoded form a backend stored for this clip: null when backend `backendId` has
    // stored none yet; pointing at null when it tried and could not decode the clip.
    const std::shared_ptr<void>* BackendHandle(int backendId) const;
    // A clip holds the decoded form of one backend at a time: the one in use.
    void SetBackendHandle(int backendId, std::shared_ptr<void> handle) const;

private:
    std::shared_ptr<const AudioClipData> data_;
    // The decoded form is a cache of the backend's, not part of the clip's value.
    mutable int handleBackendId_ = 0;
    mutable std::shared_ptr<void> handle_;
};
