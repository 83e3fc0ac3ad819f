// TextureCache: the backend copies of the pictures the widgets draw. A picture is
// uploaded the first time it is drawn and kept while it lives; a grey-scale look of it is
// a second upload of pixels turned grey by that amount (backends have no shaders), kept
// beside the plain one. Pictures that have died since are released by ReleaseUnused.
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

    explicit TextureCache(RenderBackend& backend) : backend_(backend) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The backend texture of `texture` drawn `grey` (0 colour .. 1 all grey); 0 when it has
    // no pixels or the upload failed (a failure is not retried).
    TextureHandle Get(const std::shared_ptr<Texture>& texture, float grey);
    // Releases the copies of pictures that no longer exist.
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
    };

    TextureHandle Upload(const Texture& texture, int greyStep);
    void Release(Entry& entry);

    RenderBackend& backend_;
    std::unordered_map<const Texture*, Entry> entries_;
    long long uploadCount_ = 0;
};
