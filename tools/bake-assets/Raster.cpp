// Raster drawing, blurring, resampling and PNG and JPEG output for the baker.
#include "Raster.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"

// Holds an image as floats, four per pixel with colour premultiplied by alpha, and carries it from
// drawing to file. Fill and FillSoft sample a signed-distance shape at pixel centres, turn
// distance into coverage and hand it to Blend, which composites over what is there, so call order
// is stacking order. Draw, Silhouette, Blurred and Resampled work on premultiplied values
// directly, which keeps transparent pixels from tinting their neighbours. FromSurface multiplies
// alpha in and ToSurface divides it out again for the straight colour of SDL surfaces. A new
// raster starts fully transparent.
Raster::Raster(int pixelWidth, int pixelHeight)
    : width(pixelWidth), height(pixelHeight), pixels(static_cast<size_t>(pixelWidth) * pixelHeight * 4, 0.0f) {}

// Source-over for one pixel: the straight `colour` is premultiplied here, and what was there keeps
// 1 - alpha. Alpha 0.5 at coverage 0.5 gives 0.25 on an empty pixel and 0.25 + 0.25 * 0.75 =
// 0.4375 when repeated. It does not check x and y; the fills clip first.
void Raster::Blend(int x, int y, const Colour& colour, float coverage) {
    const float alpha = colour.a * coverage;
    if (alpha <= 0.0f) return;
    float* p = MutablePixel(x, y);
    const float keep = 1.0f - alpha;
    p[0] = colour.r * alpha + p[0] * keep;
    p[1] = colour.g * alpha + p[1] * keep;
    p[2] = colour.b * alpha + p[2] * keep;
    p[3] = alpha + p[3] * keep;
}

// Right and bottom are exclusive. Bounds wholly outside give left >= right or top >= bottom, for
// example 120 to 100 on a raster 100 wide, and the loops then do nothing.
Bounds Raster::Clip(Bounds bounds) const {
    return {std::max(bounds.left, 0), std::max(bounds.top, 0), std::min(bounds.right, width), std::min(bounds.bottom, height)};
}

void Raster::Fill(const Shape& shape, const Colour& colour, Bounds bounds) {
    // Capturing by reference is enough because the paint is used only during this call.
    Fill(shape, [&colour](float, float) { return colour; }, bounds);
}

void Raster::Fill(const Shape& shape, const Paint& paint, Bounds bounds) {
    const Bounds area = Clip(bounds);
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            const float cx = static_cast<float>(x) + 0.5f;
            const float cy = static_cast<float>(y) + 0.5f;
            // Distances are negative inside, so coverage falls from 1 to 0 across the one pixel
            // centred on the edge: 0.75 at -0.25, 0.5 on the edge itself. This is the
            // antialiasing, and it relies on shapes measuring in pixels.
            const float coverage = std::clamp(0.5f - shape(cx, cy), 0.0f, 1.0f);
            if (coverage > 0.0f) Blend(x, y, paint(cx, cy), coverage);
        }
    }
}

void Raster::FillSoft(const Shape& shape, const Colour& colour, float softness, Bounds bounds) {
    const Bounds area = Clip(bounds);
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            const float d = shape(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            // Maps the distance from +softness to -softness onto 0 to 1, and the smoothstep below
            // rounds both ends of the ramp. The edge itself gets one half, so the shape fades
            // outwards as well as inwards. `softness` is a divisor and must be above zero.
            const float t = std::clamp((softness - d) / (2.0f * softness), 0.0f, 1.0f);
            Blend(x, y, colour, t * t * (3.0f - 2.0f * t));
        }
    }
}

// The position may be negative or run past the edges; pixels that fall outside are skipped.
void Raster::Draw(const Raster& source, int x, int y, float opacity) {
    for (int sy = 0; sy < source.height; ++sy) {
        const int dy = y + sy;
        if (dy < 0 || dy >= height) continue;
        for (int sx = 0; sx < source.width; ++sx) {
            const int dx = x + sx;
            if (dx < 0 || dx >= width) continue;
            const float* s = source.Pixel(sx, sy);
            float* d = MutablePixel(dx, dy);
            const float keep = 1.0f - s[3] * opacity;
            // The source is already premultiplied, so opacity scales all four channels alike,
            // alpha included.
            for (int c = 0; c < 4; ++c) d[c] = s[c] * opacity + d[c] * keep;
        }
    }
}

// Keeps only the alpha of the image, scaled by the alpha of `colour`, and replaces its colours;
// the result is premultiplied like any other raster.
Raster Raster::Silhouette(const Colour& colour) const {
    Raster out(width, height);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        const float alpha = pixels[i + 3] * colour.a;
        out.pixels[i] = colour.r * alpha;
        out.pixels[i + 1] = colour.g * alpha;
        out.pixels[i + 2] = colour.b * alpha;
        out.pixels[i + 3] = alpha;
    }
    return out;
}

// Three box passes in each direction come close to a Gaussian blur and spread the image by up to 3
// * radius pixels. The size stays the same, so the picture needs that much empty margin or its
// blur is cut off.
Raster Raster::Blurred(int radius) const {
    Raster out = *this;
    if (radius <= 0) return out;
    std::vector<float> line;
    const float norm = 1.0f / static_cast<float>(2 * radius + 1);
    // One running-sum box pass along rows or columns; edges read as transparent.
    auto pass = [&](bool horizontal) {
        const int lines = horizontal ? height : width;
        const int length = horizontal ? width : height;
        line.assign(static_cast<size_t>(length) * 4, 0.0f);
        for (int l = 0; l < lines; ++l) {
            auto at = [&](int i) { return horizontal ? out.MutablePixel(i, l) : out.MutablePixel(l, i); };
            // The pass writes back into `out`, so it must read from a copy of the line; otherwise
            // the sum would later subtract values that are already blurred.
            for (int i = 0; i < length; ++i) std::copy_n(at(i), 4, &line[static_cast<size_t>(i) * 4]);
            for (int c = 0; c < 4; ++c) {
                float sum = 0.0f;
                // Sums the window around pixel 0. Positions outside the line add nothing, yet
                // `norm` still divides by the full window, which makes the edges fade.
                for (int i = -radius; i <= radius; ++i) {
                    if (i >= 0 && i < length) sum += line[static_cast<size_t>(i) * 4 + c];
                }
                for (int i = 0; i < length; ++i) {
                    at(i)[c] = sum * norm;
                    // Moves the window one step, so the cost per pixel does not depend on the
                    // radius. With radius 2 at i = 5 the window is 3 to 7; for i = 6, pixel 3
                    // leaves and pixel 8 enters.
                    const int leaving = i - radius;
                    const int entering = i + radius + 1;
                    if (leaving >= 0) sum -= line[static_cast<size_t>(leaving) * 4 + c];
                    if (entering < length) sum += line[static_cast<size_t>(entering) * 4 + c];
                }
            }
        }
    };
    for (int i = 0; i < 3; ++i) {
        pass(true);
        pass(false);
    }
    return out;
}

Raster Raster::Resampled(float sx, float sy, float sw, float sh, int newWidth, int newHeight) const {
    // Separable area average: each output pixel is the exact mean of the source area it
    // covers, which is the right filter for the modest downscales the baker does.
    struct Tap {
        int index;
        float weight;
    };
    // Lists, for each output pixel, the source pixels it covers and their share. Three pixels
    // reduced to two give a step of 1.5: output 0 takes pixel 0 at 0.667 and pixel 1 at 0.333,
    // output 1 takes pixel 1 at 0.333 and pixel 2 at 0.667.
    auto taps = [](float start, float span, int outCount, int inCount) {
        std::vector<std::vector<Tap>> all(static_cast<size_t>(outCount));
        const float step = span / static_cast<float>(outCount);
        for (int o = 0; o < outCount; ++o) {
            const float from = start + step * static_cast<float>(o);
            const float to = from + step;
            for (int i = static_cast<int>(std::floor(from)); i < static_cast<int>(std::ceil(to)); ++i) {
                const float overlap = std::min(to, static_cast<float>(i + 1)) - std::max(from, static_cast<float>(i));
                // Parts outside the source are dropped without rescaling the other weights, so a
                // source area that overhangs the image fades to transparent there.
                if (overlap > 0.0f && i >= 0 && i < inCount) all[static_cast<size_t>(o)].push_back({i, overlap / step});
            }
        }
        return all;
    };
    const auto columns = taps(sx, sw, newWidth, width);
    const auto rows = taps(sy, sh, newHeight, height);
    // Keeps the full source height, because the row taps of the second pass index source rows.
    Raster horizontal(newWidth, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < newWidth; ++x) {
            float* d = horizontal.MutablePixel(x, y);
            for (const Tap& tap : columns[static_cast<size_t>(x)]) {
                const float* s = Pixel(tap.index, y);
                for (int c = 0; c < 4; ++c) d[c] += s[c] * tap.weight;
            }
        }
    }
    Raster out(newWidth, newHeight);
    for (int y = 0; y < newHeight; ++y) {
        for (int x = 0; x < newWidth; ++x) {
            float* d = out.MutablePixel(x, y);
            for (const Tap& tap : rows[static_cast<size_t>(y)]) {
                const float* s = horizontal.Pixel(x, tap.index);
                for (int c = 0; c < 4; ++c) d[c] += s[c] * tap.weight;
            }
        }
    }
    return out;
}

// `surface` must not be null; it stays the caller's, and only the converted copy is freed here. If
// the conversion fails, the result is a transparent raster of the same size.
Raster Raster::FromSurface(SDL_Surface* surface) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    Raster out(surface->w, surface->h);
    if (rgba == nullptr) return out;
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are `pitch` bytes apart, which may be more than width * 4.
        const auto* row = static_cast<const Uint8*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            const float alpha = static_cast<float>(row[x * 4 + 3]) / 255.0f;
            float* d = out.MutablePixel(x, y);
            for (int c = 0; c < 3; ++c) d[c] = static_cast<float>(row[x * 4 + c]) / 255.0f * alpha;
            d[3] = alpha;
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return out;
}

// The caller must free the returned surface; null means that SDL could not create it.
SDL_Surface* Raster::ToSurface(bool dither) const {
    // 4 x 4 Bayer matrix, thresholds centred on zero, in units of one 8-bit step.
    static constexpr float BAYER[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) return nullptr;
    SDL_LockSurface(surface);
    for (int y = 0; y < height; ++y) {
        auto* row = static_cast<Uint8*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch;
        for (int x = 0; x < width; ++x) {
            const float* p = Pixel(x, y);
            const float alpha = std::clamp(p[3], 0.0f, 1.0f);
            // The offset stays within 0.47 of a step, so whole values never change, while
            // fractions round up in a matching share of the cells: 100.3 becomes 101 where the
            // matrix holds 11 or more, in 5 of 16. Alpha is rounded without dither.
            const float offset = dither ? (BAYER[y & 3][x & 3] + 0.5f) / 16.0f - 0.5f : 0.0f;
            for (int c = 0; c < 3; ++c) {
                // A fully transparent pixel has no colour to recover, so it is written as black
                // instead of dividing by zero.
                const float straight = alpha > 0.0f ? p[c] / alpha : 0.0f;
                row[x * 4 + c] = static_cast<Uint8>(std::clamp(std::floor(straight * 255.0f + 0.5f + offset), 0.0f, 255.0f));
            }
            row[x * 4 + 3] = static_cast<Uint8>(std::floor(alpha * 255.0f + 0.5f));
        }
    }
    SDL_UnlockSurface(surface);
    return surface;
}

// `write` returns 0 on success, as the SDL_image savers do, and is not called when there is no
// surface. It must not keep the surface, which is freed here on success and failure alike;
// SDL_FreeSurface accepts null.
bool Raster::Save(const std::filesystem::path& path, bool dither, const std::function<int(SDL_Surface*)>& write) const {
    SDL_Surface* surface = ToSurface(dither);
    const bool saved = surface != nullptr && write(surface) == 0;
    if (!saved) Log::Error(fmt::format("bake-assets: cannot write {}: {}", path.string(), SDL_GetError()));
    SDL_FreeSurface(surface);
    return saved;
}

bool Raster::SavePng(const std::filesystem::path& path, bool dither) const {
    return Save(path, dither, [&path](SDL_Surface* surface) { return IMG_SavePNG(surface, path.string().c_str()); });
}

// JPEG stores no alpha, so this suits only rasters that are opaque throughout.
bool Raster::SaveJpeg(const std::filesystem::path& path, int quality) const {
    // Dithered as the PNG was, so the encoder starts from the same pixels.
    return Save(path, true, [&path, quality](SDL_Surface* surface) { return IMG_SaveJPG(surface, path.string().c_str(), quality); });
}
