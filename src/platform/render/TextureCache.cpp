/*
 * Hands out backend textures under two keys, the picture's address and a rounded grey step. Get
 * uploads a look the first time it is asked for and stamps the entry with the frame counter and
 * the time. ReleaseUnused advances that counter and drops entries by those stamps, so the frame
 * limit holds only if it runs once a frame.
 */
#include "platform/render/TextureCache.h"

#include "platform/engine/Time.h"

#include <algorithm>
#include <cmath>
#include <vector>

TextureCache::~TextureCache() {
    for (auto& [picture, entry] : entries_) Release(entry);
}

void TextureCache::Release(Entry& entry) {
    for (const auto& [step, handle] : entry.looks) {
        if (handle) backend_.DestroyTexture(handle);
    }
    entry.looks.clear();
}

TextureHandle TextureCache::Get(const std::shared_ptr<Texture>& texture, float grey) {
    if (!texture || (!texture->HasPixels() && !texture->reload)) return 0;
    // A grey of 0.5 becomes step 16, while 0.01 gives 0.32, rounds to step 0 and shares the plain
    // look.
    const int step = static_cast<int>(std::lround(std::clamp(grey, 0.0f, 1.0f) * GREY_STEPS));
    // A new key starts with an empty weak_ptr, which differs from `texture`, so new entries take
    // the branch below too.
    Entry& entry = entries_[texture.get()];
    // A dead picture's address may be taken by a new one: its looks are stale.
    if (entry.picture.lock() != texture) {
        Release(entry);
        entry.picture = texture;
    }
    entry.lastFrame = frame_;
    entry.lastTime = Time::unscaledTime;
    auto look = entry.looks.find(step);
    // A failed upload is stored as 0, so it is not tried again while the entry lives.
    if (look == entry.looks.end()) look = entry.looks.emplace(step, Upload(*texture, step)).first;
    return look->second;
}

TextureHandle TextureCache::Upload(Texture& texture, int greyStep) {
    ++uploadCount_;
    if (!texture.LoadPixels()) return 0;
    TextureHandle handle = 0;
    if (greyStep == 0) {
        handle = backend_.CreateTexture(texture.width, texture.height, texture.pixels.data());
    } else {
        std::vector<std::uint8_t> grey = texture.pixels;
        TurnGrey(grey.data(), grey.size() / 4, static_cast<float>(greyStep) / GREY_STEPS);
        handle = backend_.CreateTexture(texture.width, texture.height, grey.data());
    }
    if (handle) texture.ReleasePixels();
    return handle;
}

void TextureCache::ReleaseUnused() {
    ++frame_;
    for (auto entry = entries_.begin(); entry != entries_.end();) {
        const bool unused = frame_ - entry->second.lastFrame > UNUSED_FRAMES ||
                            Time::unscaledTime - entry->second.lastTime > UNUSED_SECONDS;
        if (entry->second.picture.expired() || unused) {
            Release(entry->second);
            entry = entries_.erase(entry);
        } else {
            ++entry;
        }
    }
}

void TextureCache::TurnGrey(std::uint8_t* rgba, size_t pixelCount, float amount) {
    const float keep = 1.0f - amount;
    for (size_t i = 0; i < pixelCount; ++i) {
        std::uint8_t* pixel = rgba + i * 4;
        // Rec. 601 luma, as grey-scale UI shaders use.
        const float luma = 0.299f * pixel[0] + 0.587f * pixel[1] + 0.114f * pixel[2];
        for (int channel = 0; channel < 3; ++channel) {
            pixel[channel] = static_cast<std::uint8_t>(std::lround(pixel[channel] * keep + luma * amount));
        }
    }
}
