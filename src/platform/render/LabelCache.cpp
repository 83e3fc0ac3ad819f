/*
 * Keeps one texture per label address and redraws it when the text or style differs from the
 * stored one. Entries own their textures by hand: each path that drops or replaces a picture calls
 * Release first, and the backend must outlive the cache.
 */
#include "platform/render/LabelCache.h"

LabelCache::~LabelCache() {
    for (auto& [label, entry] : entries_) Release(entry);
}

void LabelCache::Release(Entry& entry) {
    if (entry.picture.texture) backend_.DestroyTexture(entry.picture.texture);
    // Back to handle 0, so a second Release does nothing.
    entry.picture = {};
}

const LabelCache::Picture& LabelCache::Get(const Text& label, const TextStyle& style) {
    auto [found, added] = entries_.try_emplace(&label);
    Entry& entry = found->second;
    // A destroyed label's address may be reused by a new one.
    const bool same = !added && entry.label.Get() == &label;
    if (same && entry.text == label.text && entry.style == style) {
        ++hitCount_;
        return entry.picture;
    }
    // Does nothing for a new entry, whose texture is 0.
    Release(entry);
    entry.label = &label;
    entry.text = label.text;
    entry.style = style;
    ++rasterCount_;
    // A failed or empty drawing leaves texture 0, which is cached too and not retried until text
    // or style changes.
    if (std::shared_ptr<Texture> drawn = rasterizer_.Rasterize(label.text, style); drawn && drawn->HasPixels()) {
        entry.picture.texture = backend_.CreateTexture(drawn->width, drawn->height, drawn->pixels.data());
        entry.picture.width = drawn->width;
        entry.picture.height = drawn->height;
    }
    return entry.picture;
}

void LabelCache::ReleaseUnused() {
    for (auto entry = entries_.begin(); entry != entries_.end();) {
        if (!entry->second.label) {
            Release(entry->second);
            entry = entries_.erase(entry);
        } else {
            ++entry;
        }
    }
}
