// LabelCache: the picture of every label, kept between frames. A label is drawn by the
// text rasterizer again only when something that decides its picture changes: text, font,
// size, style, colour (not its alpha), alignment, line spacing, wrap width or fallback hint
// (the order of the fallback fonts). Moving, turning, scaling or fading it reuses the
// picture. Pictures of destroyed labels are released by ReleaseUnused.
#pragma once

#include "platform/engine/Ref.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/TextRasterizer.h"

#include <string>
#include <unordered_map>

class LabelCache {
public:
    struct Picture {
        TextureHandle texture = 0;  // 0: nothing to draw
        int width = 0;              // pixels
        int height = 0;
    };

    LabelCache(RenderBackend& backend, TextRasterizer& rasterizer) : backend_(backend), rasterizer_(rasterizer) {}
    ~LabelCache();
    LabelCache(const LabelCache&) = delete;
    LabelCache& operator=(const LabelCache&) = delete;

    // The picture of `label` drawn in `style`.
    const Picture& Get(const Text& label, const TextStyle& style);
    void ReleaseUnused();

    long long rasterCount() const { return rasterCount_; }
    long long hitCount() const { return hitCount_; }
    size_t size() const { return entries_.size(); }

private:
    struct Entry {
        Ref<const Text> label;
        std::string text;
        TextStyle style;
        Picture picture;
    };

    void Release(Entry& entry);

    RenderBackend& backend_;
    TextRasterizer& rasterizer_;
    std::unordered_map<const Text*, Entry> entries_;
    long long rasterCount_ = 0;
    long long hitCount_ = 0;
};
