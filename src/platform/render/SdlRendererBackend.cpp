#include "platform/render/SdlRendererBackend.h"

#include "platform/engine/Log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <functional>
#include <optional>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// RenderVertex is handed to SDL_RenderGeometryRaw as it is, with strides; its colour must
// be laid out as SDL_Color.
static_assert(sizeof(RenderColor) == sizeof(SDL_Color) && offsetof(RenderColor, a) == offsetof(SDL_Color, a));

namespace {

// Clamping first keeps the cast within a byte, and the added half turns truncation into rounding:
// 0.5 becomes 127.5 + 0.5 = 128, and 1.0 becomes 255.5, cut to 255.
std::uint8_t ToByte(float channel) {
    return static_cast<std::uint8_t>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f);
}

bool SameColor(RenderColor a, RenderColor b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// `value` when it is a whole number (within rounding), else -1.
int WholePixels(float value) {
    const float rounded = std::round(value);
    // The tolerance absorbs the float error of a texture coordinate multiplied back by the
    // texture's size: 12.004 counts as 12, while 12.3 gives -1. The caller refuses negative edges,
    // so -1 needs no separate flag.
    return std::fabs(value - rounded) < 0.01f ? static_cast<int>(rounded) : -1;
}

// The pixel boundary nearest `coordinate`: a quad covers the pixels whose centres it holds,
// as triangles are filled. Quads that share an edge, such as the pieces of a sliced picture
// at a fractional scale, then meet with no gap and no overlap; SDL would truncate each
// quad's place and size on its own and leave a pixel between them now and then.
int PixelEdge(float coordinate) { return static_cast<int>(std::floor(coordinate + 0.5f)); }

// One straight-alpha pixel blended as SDL's RGBA blender does it: colour channels
// (s·a >> 8) + (d·(255 − a) >> 8), alpha (s·255 >> 8) + (d·(255 − a) >> 8); a transparent
// pixel leaves the output alone and an opaque one replaces it.
std::uint32_t BlendPixel(std::uint32_t source, std::uint32_t target) {
    const std::uint32_t alpha = source >> 24;
    if (alpha == 0) return target;
    if (alpha == 255) return source;
    std::uint32_t blended = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t s = (source >> shift) & 0xFF;
        const std::uint32_t d = (target >> shift) & 0xFF;
        // Colour is weighted by the source's alpha, but alpha itself by 255. With alpha 128, a
        // channel of 200 over 100 gives (25600 >> 8) + (12700 >> 8) = 100 + 49 = 149; the alpha
        // over an opaque target gives 127 + 126 = 253. The shifts truncate separately, so adding
        // before shifting would change pixels.
        const std::uint32_t sourceWeight = shift == 24 ? 255 : alpha;
        blended |= std::min<std::uint32_t>(255, ((s * sourceWeight) >> 8) + ((d * (255 - alpha)) >> 8)) << shift;
    }
    return blended;
}

// Blends `count` RGBA32 pixels (alpha in the top byte) over `target`.
void BlendRow(std::uint32_t* target, const std::uint32_t* source, int count) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i all255 = _mm_set1_epi16(0xFF);
    const __m128i alphaLanes = _mm_set_epi16(0xFF, 0, 0, 0, 0xFF, 0, 0, 0);
    // Takes four whole pixels at a time; the remaining zero to three fall to the scalar loop at
    // the end. Both paths must use the same arithmetic, or a picture's right edge would differ
    // from the rest of it.
    for (; i + 4 <= count; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i));
        const __m128i alpha = _mm_and_si128(s, alphaMask);
        const __m128i transparent = _mm_cmpeq_epi32(alpha, zero);
        // All sixteen byte flags set means all four pixels are transparent, so the target is
        // neither read nor written. The opaque test below saves the read in the same way, which
        // pays off in pictures with large empty or solid areas.
        if (_mm_movemask_epi8(transparent) == 0xFFFF) continue;
        const __m128i opaque = _mm_cmpeq_epi32(alpha, alphaMask);
        if (_mm_movemask_epi8(opaque) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(target + i), s);
            continue;
        }
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(target + i));
        const __m128i a = _mm_srli_epi32(s, 24);
        const __m128i aPair = _mm_or_si128(a, _mm_slli_epi32(a, 16));  // a in both words of its pixel
        const __m128i aLow = _mm_unpacklo_epi32(aPair, aPair);           // pixels 0 and 1, four words each
        const __m128i aHigh = _mm_unpackhi_epi32(aPair, aPair);          // pixels 2 and 3
        const auto mix = [&](__m128i sWords, __m128i dWords, __m128i aWords) {
            // For alpha a between 0 and 255, a OR 255 is 255, which gives the alpha word its fixed
            // weight, and a XOR 255 is 255 - a. The largest product, 255 * 255 = 65025, still fits
            // an unsigned 16-bit word, so the low half of the multiplication is the whole product;
            // the shift must be the logical one.
            const __m128i sPart = _mm_srli_epi16(_mm_mullo_epi16(sWords, _mm_or_si128(aWords, alphaLanes)), 8);
            const __m128i dPart = _mm_srli_epi16(_mm_mullo_epi16(dWords, _mm_xor_si128(aWords, all255)), 8);
            return _mm_add_epi16(sPart, dPart);
        };
        __m128i blended = _mm_packus_epi16(mix(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), aLow),
                                           mix(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), aHigh));
        // The formula alone is one off at both ends: an opaque 200 would come out as (200 * 255)
        // >> 8 = 199, and the target under a transparent pixel would darken likewise. The two
        // masks put back the exact source or target pixel, as BlendPixel does with its early
        // returns.
        blended = _mm_or_si128(_mm_and_si128(opaque, s), _mm_andnot_si128(opaque, blended));
        blended = _mm_or_si128(_mm_and_si128(transparent, d), _mm_andnot_si128(transparent, blended));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(target + i), blended);
    }
#endif
    for (; i < count; ++i) target[i] = BlendPixel(source[i], target[i]);
}

// Blends `count` RGBA32 pixels faded to `fade` (1 to 255) over `target` as SDL's blitter does
// a copy with an alpha modulation, and its triangle filler every blended triangle:
// a = s.a·fade / 255, colour channels s·a / 255 + d·(255 − a) / 255, alpha
// a + d.a·(255 − a) / 255, each division rounding down. So a transparent pixel leaves the
// output alone and, unfaded, an opaque one replaces it.
void BlendFadedRow(std::uint32_t* target, const std::uint32_t* source, int count, std::uint32_t fade) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i one = _mm_set1_epi16(1);
    const __m128i all255 = _mm_set1_epi16(0xFF);
    const __m128i fadeWords = _mm_set1_epi16(static_cast<short>(fade));
    const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    // x / 255 for x up to 255 · 255, exactly: (x + 1 + (x >> 8)) >> 8.
    const auto div255 = [&](__m128i x) { return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8); };
    const auto mix = [&](__m128i sWords, __m128i dWords) {
        const __m128i alpha = div255(_mm_mullo_epi16(_mm_shufflehi_epi16(_mm_shufflelo_epi16(sWords, 0xFF), 0xFF), fadeWords));
        const __m128i colour = div255(_mm_mullo_epi16(sWords, alpha));
        const __m128i sPart = _mm_or_si128(_mm_and_si128(alphaLanes, alpha), _mm_andnot_si128(alphaLanes, colour));
        return _mm_add_epi16(sPart, div255(_mm_mullo_epi16(dWords, _mm_sub_epi16(all255, alpha))));
    };
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    for (; i + 4 <= count; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i));
        const __m128i alpha = _mm_and_si128(s, alphaMask);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xFFFF) continue;
        if (fade == 255 && _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, alphaMask)) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(target + i), s);
            continue;
        }
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(target + i));
        const __m128i blended = _mm_packus_epi16(mix(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero)),
                                                 mix(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(target + i), blended);
    }
#endif
    for (; i < count; ++i) {
        const std::uint32_t alpha = (source[i] >> 24) * fade / 255;
        std::uint32_t blended = (alpha + ((target[i] >> 24) * (255 - alpha)) / 255) << 24;
        for (int shift = 0; shift < 24; shift += 8) {
            const std::uint32_t s = ((source[i] >> shift) & 0xFF) * alpha / 255;
            blended |= (s + (((target[i] >> shift) & 0xFF) * (255 - alpha)) / 255) << shift;
        }
        target[i] = blended;
    }
}

// Blends one colour over `count` RGBA32 pixels as SDL's fill of an RGBA surface does:
// colour channels c·a / 255 + d·(255 − a) / 255, alpha a + d·(255 − a) / 255, each division
// rounding down.
void BlendFillRow(std::uint32_t* target, int count, RenderColor color) {
    const std::uint32_t a = color.a;
    const std::uint32_t keep = 255 - a;
    const std::uint32_t added = (color.r * a / 255) | (color.g * a / 255) << 8 | (color.b * a / 255) << 16 | a << 24;
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i keepWords = _mm_set1_epi16(static_cast<short>(keep));
    const __m128i one = _mm_set1_epi16(1);
    const __m128i addedPixels = _mm_set1_epi32(static_cast<int>(added));
    // x / 255 for x up to 255 · 255, exactly: (x + 1 + (x >> 8)) >> 8.
    const auto kept = [&](__m128i words) {
        const __m128i x = _mm_mullo_epi16(words, keepWords);
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
    };
    for (; i + 4 <= count; i += 4) {
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(target + i));
        const __m128i scaled = _mm_packus_epi16(kept(_mm_unpacklo_epi8(d, zero)), kept(_mm_unpackhi_epi8(d, zero)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(target + i), _mm_add_epi8(scaled, addedPixels));
    }
#endif
    for (; i < count; ++i) {
        std::uint32_t blended = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            blended |= (((target[i] >> shift) & 0xFF) * keep / 255 + ((added >> shift) & 0xFF)) << shift;
        }
        target[i] = blended;
    }
}

}  // namespace

SdlRendererBackend::~SdlRendererBackend() { DestroyRenderer(); }

// The software flag decides whether the clear may wait and whether scaled pictures are kept. When
// SDL cannot describe the renderer the flag stays false, and drawing takes the ordinary path.
void SdlRendererBackend::AdoptRenderer(SDL_Renderer* renderer) {
    renderer_ = renderer;
    SDL_RendererInfo info{};
    software_ = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

void SdlRendererBackend::DestroyRenderer() {
    // The renderer destroys every texture it made, scaled pictures included.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    textures_.clear();
    scaled_.clear();
    tilted_.clear();
}

size_t SdlRendererBackend::ScaledKeyHash::operator()(const ScaledKey& key) const {
    size_t hash = std::hash<TextureHandle>{}(key.source);
    // Mixes in the same fields that ScaledKey's equality compares. A field added to the key should
    // be added here too, or keys differing only in it would collide.
    for (int part : {key.left, key.top, key.regionWidth, key.regionHeight, key.width, key.height}) {
        hash = hash * 31 + static_cast<size_t>(part);
    }
    return hash;
}

TextureHandle SdlRendererBackend::CreateTexture(int width, int height, const std::uint8_t* rgba) {
    if (!renderer_ || width <= 0 || height <= 0 || !rgba) return 0;
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    // Turned top row first a band of rows at a time: a staging copy of a whole full-screen
    // picture would stay allocated as large as the largest picture ever uploaded.
    bool opaque = true;
    bool white = true;
    bool uploaded = texture != nullptr;
    const int bandRows = std::clamp(static_cast<int>(STAGING_BYTES / rowBytes), 1, height);
    rows_.resize(rowBytes * static_cast<size_t>(bandRows));
    for (int band = 0; uploaded && band < height; band += bandRows) {
        const int count = std::min(bandRows, height - band);
        for (int row = 0; row < count; ++row) {
            const std::uint8_t* from = rgba + static_cast<size_t>(height - 1 - band - row) * rowBytes;
            std::memcpy(rows_.data() + static_cast<size_t>(row) * rowBytes, from, rowBytes);
            for (size_t alpha = 3; opaque && alpha < rowBytes; alpha += 4) opaque = from[alpha] == 255;
            for (size_t byte = 0; white && byte < rowBytes; ++byte) white = from[byte] == 255;
        }
        const SDL_Rect rows{0, band, width, count};
        uploaded = SDL_UpdateTexture(texture, &rows, rows_.data(), static_cast<int>(rowBytes)) == 0;
    }
    if (!uploaded) {
        Log::Error(fmt::format("Cannot upload a texture of {} x {}: {}", width, height, SDL_GetError()));
        if (texture) SDL_DestroyTexture(texture);
        return 0;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    const auto handle = reinterpret_cast<TextureHandle>(texture);
    textures_[handle] = {width, height, opaque, white};
    return handle;
}

// The scaled pictures go first because they are keyed by this handle. The handle is an address,
// which SDL may give to a later texture, and that texture would then find pictures made from the
// old one. Without a renderer there is nothing to destroy, as the textures went with it.
void SdlRendererBackend::DestroyTexture(TextureHandle texture) {
    if (!texture || !renderer_) return;
    DropScaledPictures(texture);
    textures_.erase(texture);
    SDL_DestroyTexture(reinterpret_cast<SDL_Texture*>(texture));
}

bool SdlRendererBackend::BeginFrame(Color clear) {
    if (!renderer_) return false;
    ++frame_;
    DropStaleScaledPictures();
    clearColor_ = {ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), ToByte(clear.a)};
    clearPending_ = true;
    // Only the software renderer gains from waiting, so others clear at once, and for them the
    // pending flag is already down when drawing starts.
    if (!software_) ClearIfPending();
    return true;
}

void SdlRendererBackend::ClearIfPending() {
    // Lowering the flag makes repeated calls do nothing, so each drawing path can call this
    // without wiping what an earlier draw left.
    if (!clearPending_ || !renderer_) return;
    clearPending_ = false;
    SDL_SetRenderDrawColor(renderer_, clearColor_.r, clearColor_.g, clearColor_.b, clearColor_.a);
    SDL_RenderClear(renderer_);
}

void SdlRendererBackend::DrawTriangles(TextureHandle texture, std::span<const RenderVertex> vertices,
                                       std::span<const std::uint32_t> indices) {
    if (!renderer_ || vertices.empty() || indices.empty()) return;
    // DrawAsRectangles clears (or leaves the clear out) itself before it draws.
    if (DrawAsRectangles(texture, vertices, indices)) return;
    ClearIfPending();
    if (!DrawTilted(texture, vertices, indices)) DrawGeometry(texture, vertices, indices);
}

bool SdlRendererBackend::DrawAsRectangles(TextureHandle texture, std::span<const RenderVertex> vertices,
                                          std::span<const std::uint32_t> indices) {
    const size_t quads = vertices.size() / 4;
    if (vertices.size() % 4 != 0 || indices.size() != quads * 6) return false;
    auto info = textures_.find(texture);
    if (texture && info == textures_.end()) return false;
    const RenderColor color = vertices[0].color;
    const float textureWidth = texture ? static_cast<float>(info->second.width) : 0.0f;
    const float textureHeight = texture ? static_cast<float>(info->second.height) : 0.0f;

    // Every quad as UIMesh::AddQuad lays it out: lower-left, upper-left, upper-right,
    // lower-right, then the triangles (0 1 2) and (2 3 0).
    struct Copy {
        SDL_Rect source;
        SDL_Rect target;  // whole output pixels, possibly empty
    };
    Copy copies[16];
    if (quads > std::size(copies)) return false;
    for (size_t q = 0; q < quads; ++q) {
        const auto first = static_cast<std::uint32_t>(q * 4);
        const std::uint32_t* index = &indices[q * 6];
        if (index[0] != first || index[1] != first + 1 || index[2] != first + 2 || index[3] != first + 2 ||
            index[4] != first + 3 || index[5] != first) {
            return false;
        }
        const RenderVertex* v = &vertices[first];
        const bool upright = v[0].x == v[1].x && v[2].x == v[3].x && v[1].y == v[2].y && v[0].y == v[3].y &&
                             v[0].x < v[2].x && v[1].y < v[0].y;
        const bool straightPicture = v[0].u == v[1].u && v[2].u == v[3].u && v[1].v == v[2].v && v[0].v == v[3].v &&
                                     v[0].u < v[2].u && v[0].v < v[1].v;
        for (int corner = 0; corner < 4; ++corner) {
            if (!SameColor(v[corner].color, color)) return false;
        }
        if (!upright || (texture && !straightPicture)) return false;
        const int targetLeft = PixelEdge(v[0].x);
        const int targetTop = PixelEdge(v[1].y);
        copies[q].target = {targetLeft, targetTop, PixelEdge(v[2].x) - targetLeft, PixelEdge(v[0].y) - targetTop};
        if (texture) {
            // Pictures are stored top row first: v = 1 is row 0.
            const int left = WholePixels(v[0].u * textureWidth);
            const int top = WholePixels((1.0f - v[1].v) * textureHeight);
            const int right = WholePixels(v[2].u * textureWidth);
            const int bottom = WholePixels((1.0f - v[0].v) * textureHeight);
            if (left < 0 || top < 0 || right <= left || bottom <= top) return false;
            copies[q].source = {left, top, right - left, bottom - top};
        }
    }

    if (!texture) {
        ClearIfPending();
        SDL_SetRenderDrawBlendMode(renderer_, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
        for (size_t q = 0; q < quads; ++q) {
            if (!SDL_RectEmpty(&copies[q].target)) SDL_RenderFillRect(renderer_, &copies[q].target);
        }
        return true;
    }
    auto* sdlTexture = reinterpret_cast<SDL_Texture*>(texture);
    const SDL_BlendMode blend = info->second.opaque && color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    const PixelSize output = OutputSize();
    // An opaque picture copied onto exactly the whole output (at any scale) writes every
    // pixel, so the clear before it would be overwritten.
    const SDL_Rect& first = copies[0].target;
    const bool coversOutput = blend == SDL_BLENDMODE_NONE && color.r == 255 && color.g == 255 && color.b == 255 &&
                              first.x == 0 && first.y == 0 && first.w == output.width && first.h == output.height;
    if (coversOutput) clearPending_ = false;
    ClearIfPending();
    // A white picture tinted a colour (a dimming mask, a plain panel) is a fill of that
    // colour: SDL's modulated blend of a white pixel computes exactly what its blended fill
    // does, and the fill costs a fraction of the copy over a whole screen. Untinted copies
    // take SDL's other blenders, which round differently, so they stay copies.
    if (software_ && info->second.white && !(color.r == 255 && color.g == 255 && color.b == 255)) {
        SDL_SetRenderDrawBlendMode(renderer_, blend);
        SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
        for (size_t q = 0; q < quads; ++q) {
            const SDL_Rect& pixels = copies[q].target;
            if (SDL_RectEmpty(&pixels)) continue;
            const bool inside = pixels.x >= 0 && pixels.y >= 0 && pixels.x + pixels.w <= output.width &&
                                pixels.y + pixels.h <= output.height;
            if (directTarget_ && inside && blend == SDL_BLENDMODE_BLEND) {
                FillDirect(pixels.x, pixels.y, pixels.w, pixels.h, color);
            } else {
                SDL_RenderFillRect(renderer_, &pixels);
            }
        }
        return true;
    }
    for (size_t q = 0; q < quads; ++q) {
        const SDL_Rect& source = copies[q].source;
        const SDL_Rect& pixels = copies[q].target;
        if (SDL_RectEmpty(&pixels)) continue;
        // Kept pictures only where SDL would not clip: a clipped copy scales a clipped region.
        const bool scaled = pixels.w != source.w || pixels.h != source.h;
        const bool unclipped = pixels.x >= 0 && pixels.y >= 0 && pixels.w > 0 && pixels.h > 0 &&
                               pixels.x + pixels.w <= output.width && pixels.y + pixels.h <= output.height;
        const bool untinted = SameColor(color, RenderColor{});
        // Only faded, not tinted: blended by our own code as well.
        const bool faded = color.r == 255 && color.g == 255 && color.b == 255 && color.a < 255;
        // Unscaled blended copies (labels) are kept too where we blend them ourselves.
        const bool blendedDirect = directTarget_ && (untinted || faded) && blend == SDL_BLENDMODE_BLEND;
        ScaledPicture* scaledPicture =
            software_ && unclipped && (scaled || blendedDirect)
                ? ScaledPictureFor({texture, source.x, source.y, source.w, source.h, pixels.w, pixels.h})
                : nullptr;
        if (scaledPicture && !scaledPicture->pixels.empty() && (untinted || (faded && blend == SDL_BLENDMODE_BLEND))) {
            const DirectBlend how = blend != SDL_BLENDMODE_BLEND ? DirectBlend::Replace
                                    : color.a < 255               ? DirectBlend::Divided
                                                                  : DirectBlend::Copy;
            DrawDirect(scaledPicture->pixels.data(), scaledPicture->oneColourARow, pixels.x, pixels.y, pixels.w, pixels.h,
                       how, color.a);
            continue;
        }
        SDL_Texture* picture = scaledPicture ? TextureOf(*scaledPicture, pixels.w, pixels.h) : nullptr;
        // Set for every copy: making a scaled picture changes the source's settings.
        SDL_Texture* copied = picture ? picture : sdlTexture;
        SDL_SetTextureColorMod(copied, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(copied, color.a);
        SDL_SetTextureBlendMode(copied, blend);
        if (picture) {
            SDL_RenderCopy(renderer_, picture, nullptr, &pixels);
        } else {
            SDL_RenderCopy(renderer_, sdlTexture, &source, &pixels);
        }
    }
    return true;
}

SdlRendererBackend::ScaledPicture* SdlRendererBackend::ScaledPictureFor(const ScaledKey& key) {
    auto found = scaled_.find(key);
    if (found != scaled_.end()) {
        found->second.lastFrame = frame_;
        return &found->second;
    }
    // A region drawn at a new size is mostly a panel growing or shrinking: the sizes it
    // had in earlier frames will not come back, and each may be a screen's worth of pixels.
    // Those drawn in this frame stay (two panels of one picture at two sizes).
    std::erase_if(scaled_, [&](const auto& entry) {
        const ScaledKey& kept = entry.first;
        if (kept.source != key.source || kept.left != key.left || kept.top != key.top ||
            kept.regionWidth != key.regionWidth || kept.regionHeight != key.regionHeight ||
            entry.second.lastFrame == frame_) {
            return false;
        }
        if (entry.second.texture) SDL_DestroyTexture(entry.second.texture);
        return true;
    });
    // Scaled (or copied) by the renderer itself, unblended into a picture of the drawn size:
    // the same stretch SDL makes into its temporary surface when it scales a blended copy.
    SDL_Texture* picture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, key.width, key.height);
    if (!picture) return nullptr;
    auto* source = reinterpret_cast<SDL_Texture*>(key.source);
    SDL_Texture* previousTarget = SDL_GetRenderTarget(renderer_);
    const SDL_Rect region{key.left, key.top, key.regionWidth, key.regionHeight};
    const bool made = SDL_SetRenderTarget(renderer_, picture) == 0 && SDL_SetTextureColorMod(source, 255, 255, 255) == 0 &&
                      SDL_SetTextureAlphaMod(source, 255) == 0 &&
                      SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE) == 0 &&
                      SDL_RenderCopy(renderer_, source, &region, nullptr) == 0;
    std::vector<std::uint32_t> pixels;
    if (made && directTarget_) {
        pixels.resize(static_cast<size_t>(key.width) * static_cast<size_t>(key.height));
        if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), key.width * 4) != 0) {
            pixels.clear();
        }
    }
    SDL_SetRenderTarget(renderer_, previousTarget);
    if (!made) {
        SDL_DestroyTexture(picture);
        return nullptr;
    }
    // Pixels we blend ourselves need no texture as well; TextureOf makes one again for a
    // tinted copy.
    if (!pixels.empty()) {
        SDL_DestroyTexture(picture);
        picture = nullptr;
    }
    const auto width = static_cast<size_t>(key.width);
    bool oneColourARow = width > 1 && !pixels.empty();
    for (size_t at = 0; oneColourARow && at < pixels.size(); ++at) oneColourARow = pixels[at] == pixels[at - at % width];
    if (oneColourARow) {
        for (size_t row = 0; row < static_cast<size_t>(key.height); ++row) pixels[row] = pixels[row * width];
        pixels.resize(static_cast<size_t>(key.height));
        pixels.shrink_to_fit();
    }
    return &scaled_.emplace(key, ScaledPicture{picture, frame_, std::move(pixels), oneColourARow}).first->second;
}

std::vector<std::uint32_t> SdlRendererBackend::ScaledPicture::Expanded(int width) const {
    if (!oneColourARow) return pixels;
    std::vector<std::uint32_t> every;
    every.reserve(pixels.size() * static_cast<size_t>(width));
    for (std::uint32_t colour : pixels) every.insert(every.end(), static_cast<size_t>(width), colour);
    return every;
}

SDL_Texture* SdlRendererBackend::TextureOf(ScaledPicture& picture, int width, int height) {
    if (picture.texture || picture.pixels.empty()) return picture.texture;
    picture.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    if (picture.texture && SDL_UpdateTexture(picture.texture, nullptr, picture.Expanded(width).data(), width * 4) != 0) {
        SDL_DestroyTexture(picture.texture);
        picture.texture = nullptr;
    }
    return picture.texture;
}

bool SdlRendererBackend::DrawTilted(TextureHandle texture, std::span<const RenderVertex> vertices,
                                    std::span<const std::uint32_t> indices) {
    if (!software_ || !directTarget_ || !texture) return false;
    const auto info = textures_.find(texture);
    if (info == textures_.end()) return false;
    const int width = info->second.width;
    const std::optional<RasterMesh> mesh = RasterMesh::Place(vertices, indices, width, info->second.height, OutputSize());
    if (!mesh) return false;
    if (mesh->width() <= 0 || mesh->height() <= 0) return true;  // wholly outside the output
    const auto kept = std::find_if(tilted_.begin(), tilted_.end(), [&](const TiltedPicture& picture) {
        return picture.source == texture && picture.mesh.SameShape(*mesh);
    });
    if (kept != tilted_.end() && !kept->pixels.empty()) {
        kept->lastFrame = frame_;
        DrawDirect(kept->pixels.data(), false, mesh->left(), mesh->top(), mesh->width(), mesh->height(), DirectBlend::Divided);
        return true;
    }
    // A picture whose shape changed since the last frame is turning or growing: painting it to
    // keep would be wasted, as the shapes it had will not come back.
    const bool changing = kept == tilted_.end() && std::any_of(tilted_.begin(), tilted_.end(), [&](const TiltedPicture& picture) {
                              return picture.source == texture && picture.lastFrame + 1 == frame_;
                          });
    std::erase_if(tilted_, [&](const TiltedPicture& picture) { return picture.source == texture && picture.lastFrame != frame_; });
    // The texture's own pixels, read back (uploaded pictures keep none on our side).
    const ScaledPicture* texels = ScaledPictureFor({texture, 0, 0, width, info->second.height, width, info->second.height});
    if (!texels || texels->pixels.empty()) return false;
    const std::vector<std::uint32_t> expanded = texels->oneColourARow ? texels->Expanded(width) : std::vector<std::uint32_t>{};
    const std::uint32_t* source = texels->oneColourARow ? expanded.data() : texels->pixels.data();
    TiltedPicture painted{texture, *mesh, {}, frame_};
    // Blended triangle after triangle, as SDL does, where two of them cover one pixel.
    if (changing || !mesh->Paint(source, painted.pixels)) {
        painted.pixels.clear();
        BlendTilted(*mesh, source);
    } else {
        DrawDirect(painted.pixels.data(), false, mesh->left(), mesh->top(), mesh->width(), mesh->height(), DirectBlend::Divided);
    }
    painted.pixels.shrink_to_fit();
    tilted_.push_back(std::move(painted));
    return true;
}

void SdlRendererBackend::BlendTilted(const RasterMesh& mesh, const std::uint32_t* texels) {
    // What SDL has queued lies beneath.
    SDL_RenderFlush(renderer_);
    const auto pitch = static_cast<size_t>(directTarget_->pitch);
    auto* first = static_cast<std::uint8_t*>(directTarget_->pixels) + static_cast<size_t>(mesh.top()) * pitch +
                  static_cast<size_t>(mesh.left()) * 4;
    mesh.Blend(texels, [&](int x, int y, const std::uint32_t* run, int count) {
        auto* row = reinterpret_cast<std::uint32_t*>(first + static_cast<size_t>(y) * pitch);
        BlendFadedRow(row + x, run, count, 255);
    });
}

void SdlRendererBackend::DrawDirect(const std::uint32_t* pixels, bool oneColourARow, int left, int top, int width,
                                    int height, DirectBlend blend, std::uint8_t fade) {
    // What SDL has queued lies beneath.
    SDL_RenderFlush(renderer_);
    const auto pitch = static_cast<size_t>(directTarget_->pitch);
    auto* first = static_cast<std::uint8_t*>(directTarget_->pixels) + static_cast<size_t>(top) * pitch +
                  static_cast<size_t>(left) * 4;
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    // The output rows lie far apart and mostly out of the cache: blending waits on reading
    // them unless they are asked for some rows ahead.
    constexpr int PREFETCH_ROWS = 8;
    const auto prefetchRow = [&](int row) {
        if (blend == DirectBlend::Replace || row >= height) return;
        const std::uint8_t* start = first + static_cast<size_t>(row) * pitch;
        for (size_t offset = 0; offset < rowBytes; offset += 64) __builtin_prefetch(start + offset, 1);
        __builtin_prefetch(start + rowBytes - 1, 1);
    };
    for (int row = 0; row < height; ++row) {
        auto* target = reinterpret_cast<std::uint32_t*>(first + static_cast<size_t>(row) * pitch);
        prefetchRow(row + PREFETCH_ROWS);
        const std::uint32_t* from = nullptr;
        if (oneColourARow) {
            if (oneRow_.size() != rowBytes / 4 || oneRow_[0] != pixels[row]) oneRow_.assign(rowBytes / 4, pixels[row]);
            from = oneRow_.data();
        } else {
            from = pixels + static_cast<size_t>(row) * static_cast<size_t>(width);
        }
        switch (blend) {
        case DirectBlend::Divided: BlendFadedRow(target, from, width, fade); break;
        case DirectBlend::Copy: BlendRow(target, from, width); break;
        case DirectBlend::Replace: std::memcpy(target, from, rowBytes); break;
        }
    }
}

void SdlRendererBackend::FillDirect(int left, int top, int width, int height, RenderColor color) {
    // What SDL has queued lies beneath.
    SDL_RenderFlush(renderer_);
    const auto pitch = static_cast<size_t>(directTarget_->pitch);
    auto* first = static_cast<std::uint8_t*>(directTarget_->pixels) + static_cast<size_t>(top) * pitch +
                  static_cast<size_t>(left) * 4;
    for (int row = 0; row < height; ++row) {
        BlendFillRow(reinterpret_cast<std::uint32_t*>(first + static_cast<size_t>(row) * pitch), width, color);
    }
}

void SdlRendererBackend::DropScaledPictures(TextureHandle source) {
    std::erase_if(tilted_, [&](const TiltedPicture& picture) { return picture.source == source; });
    std::erase_if(scaled_, [&](const auto& entry) {
        if (entry.first.source != source) return false;
        if (entry.second.texture) SDL_DestroyTexture(entry.second.texture);
        return true;
    });
}

void SdlRendererBackend::DropStaleScaledPictures() {
    std::erase_if(tilted_, [&](const TiltedPicture& picture) { return frame_ - picture.lastFrame > SCALED_KEEP_FRAMES; });
    std::erase_if(scaled_, [&](const auto& entry) {
        if (frame_ - entry.second.lastFrame <= SCALED_KEEP_FRAMES) return false;
        if (entry.second.texture) SDL_DestroyTexture(entry.second.texture);
        return true;
    });
}

void SdlRendererBackend::DrawGeometry(TextureHandle texture, std::span<const RenderVertex> vertices,
                                      std::span<const std::uint32_t> indices) {
    auto* sdlTexture = reinterpret_cast<SDL_Texture*>(texture);
    if (sdlTexture) {
        // Vertex colours tint here; the copies' settings must not.
        SDL_SetTextureColorMod(sdlTexture, 255, 255, 255);
        SDL_SetTextureAlphaMod(sdlTexture, 255);
        SDL_SetTextureBlendMode(sdlTexture, SDL_BLENDMODE_BLEND);
    }
    // The caller's vertices are read-only, so v is turned in a scratch copy, which keeps its
    // capacity from mesh to mesh. The turn matches the row order in which CreateTexture stored the
    // picture.
    flipped_.assign(vertices.begin(), vertices.end());
    for (RenderVertex& vertex : flipped_) vertex.v = 1.0f - vertex.v;
    constexpr int stride = static_cast<int>(sizeof(RenderVertex));
    SDL_RenderGeometryRaw(renderer_, sdlTexture, &flipped_[0].x, stride,
                          reinterpret_cast<const SDL_Color*>(&flipped_[0].color), stride, &flipped_[0].u, stride,
                          static_cast<int>(flipped_.size()), indices.data(), static_cast<int>(indices.size()),
                          sizeof(std::uint32_t));
}

bool SdlRendererBackend::SavePng(const std::string& path) {
    // A frame in which nothing was drawn may still have its clear waiting; without this the
    // picture would show the output's earlier content.
    ClearIfPending();
    const PixelSize size = OutputSize();
    SDL_Surface* picture =
        renderer_ ? SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_RGBA32) : nullptr;
    // Each step runs only if the one before it succeeded, and without a renderer there is no
    // surface, so one log line and one release below serve every outcome.
    bool saved = picture && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, picture->pixels,
                                                 picture->pitch) == 0;
    saved = saved && IMG_SavePNG(picture, path.c_str()) == 0;
    if (!saved) Log::Error("Cannot write the screenshot " + path + ": " + SDL_GetError());
    if (picture) SDL_FreeSurface(picture);
    return saved;
}
