// TextureCache: the backend copies of the pictures the widgets draw. A picture is
// uploaded the first time it is drawn; a grey-scale look of it is a second upload of pixels
// turned grey by that amount (backends have no shaders), kept beside the plain one. Once
// uploaded, a picture that can decode its pixels again lets them go, so the backend's copy
// is the only one. ReleaseUnused releases the copies of pictures that died and of those not
// drawn in the last UNUSED_FRAMES frames or UNUSED_SECONDS of frame time, whichever passes
// first (a screen no longer shown: at a low frame rate, such as a demo run's ten a second,
// the frames alone would keep every full-screen background of the last dozen seconds);
// those are uploaded again if they come back.
#pragma once

#include "platform/render/RenderBackend.h"
#include "platform/resources/Texture.h"

#include <map>
#include <memory>
#include <unordered_map>

class TextureCache {
public:
    // Grey amounts are rounded to this many steps, so a fading grey uploads a bounded number
    // of looks.
    static constexpr int GREY_STEPS = 32;
    static constexpr long long UNUSED_FRAMES = 120;
    static constexpr double UNUSED_SECONDS = 2.0;

    explicit TextureCache(RenderBackend& backend) : backend_(backend) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The backend texture of `texture` drawn `grey` (0 colour .. 1 all grey); 0 when it has
    // no pixels or the upload failed (a failure is not retried).
    TextureHandle Get(const std::shared_ptr<Texture>& texture, float grey);
    // Once a frame: releases the copies of pictures that no longer exist or were not drawn
    // for UNUSED_FRAMES frames or UNUSED_SECONDS (Time::unscaledTime).
    void ReleaseUnused();

    long long uploadCount() const { return uploadCount_; }
    size_t size() const { return entries_.size(); }

    // `rgba` (width × height × 4 bytes) with each colour moved `amount` of the way to its
    // luminance; alpha is kept.
    static void TurnGrey(std::uint8_t* rgba, size_t pixelCount, float amount);

private:
    struct Entry {
        std::weak_ptr<Texture> picture;
        std::map<int, TextureHandle> looks;  // grey step -> backend texture (0: upload failed)
        long long lastFrame = 0;             // the frame it was last drawn in
        double lastTime = 0.0;               // and the frame time then
    };

    TextureHandle Upload(Texture& texture, int greyStep);
    void Release(Entry& entry);

    RenderBackend& backend_;
    std::unordered_map<const Texture*, Entry> entries_;
    long long uploadCount_ = 0;
    long long frame_ = 0;
};
