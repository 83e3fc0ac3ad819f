// Raster: an RGBA picture in floating point, premultiplied by alpha, that the painters draw
// into with anti-aliased shapes and that is saved as PNG (or, for opaque pictures where size
// matters more than the last bit, as JPEG).
//
// Premultiplied storage keeps compositing and resampling free of dark fringes around
// transparent edges. Saving un-premultiplies and rounds to 8 bits, optionally with an
// ordered dither so that the wide, gentle gradients of the backgrounds show no banding.
#pragma once

#include <filesystem>
#include <functional>
#include <vector>

#include "Colour.h"
#include "Sdf.h"

struct SDL_Surface;

using Paint = std::function<Colour(float x, float y)>;

// A pixel rectangle, right and bottom exclusive; drawing is clipped to it and to the raster.
struct Bounds {
    int left = 0;
    int top = 0;
    int right = 1 << 30;
    int bottom = 1 << 30;
};

class Raster {
public:
    Raster(int pixelWidth, int pixelHeight);

    int Width() const { return width; }
    int Height() const { return height; }

    // Covers the shape with a flat colour or a paint; edges are anti-aliased over one pixel.
    void Fill(const Shape& shape, const Colour& colour, Bounds bounds = {});
    void Fill(const Shape& shape, const Paint& paint, Bounds bounds = {});
    // A soft shape: coverage fades from full at `softness` pixels inside the outline to
    // none at `softness` outside (shadows and glows).
    void FillSoft(const Shape& shape, const Colour& colour, float softness, Bounds bounds = {});
    // Draws another raster over this one with its top-left corner at (x, y), times `opacity`.
    void Draw(const Raster& source, int x, int y, float opacity = 1.0f);
    // Every pixel's colour replaced by `colour`, its alpha scaled by the colour's alpha.
    Raster Silhouette(const Colour& colour) const;
    // Box blur of the given radius, three passes (close to a Gaussian).
    Raster Blurred(int radius) const;
    // Area-averaged resampling of the region (sx, sy, sw, sh) to a new size.
    Raster Resampled(float sx, float sy, float sw, float sh, int newWidth, int newHeight) const;

    // Reads a 32-bit SDL surface (any RGBA order) into a new raster.
    static Raster FromSurface(SDL_Surface* surface);
    // Writes the raster as PNG; false (and an error logged) when the file cannot be written.
    bool SavePng(const std::filesystem::path& path, bool dither) const;
    // Writes the raster, dithered, as JPEG of the given quality (1 to 100); alpha is dropped.
    bool SaveJpeg(const std::filesystem::path& path, int quality) const;

    // Premultiplied channels of a pixel, 0..1: index 0 red, 1 green, 2 blue, 3 alpha.
    const float* Pixel(int x, int y) const { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }

private:
    // The raster in 8 bits a channel; none when out of memory.
    SDL_Surface* ToSurface(bool dither) const;
    // Writes the 8-bit surface with `write` (0 on success), logging a failure.
    bool Save(const std::filesystem::path& path, bool dither, const std::function<int(SDL_Surface*)>& write) const;
    Bounds Clip(Bounds bounds) const;
    void Blend(int x, int y, const Colour& colour, float coverage);
    float* MutablePixel(int x, int y) { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }

    int width;
    int height;
    std::vector<float> pixels;
};
