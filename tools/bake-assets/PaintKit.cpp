// Shared finishing touches for the UI painters.
#include "PaintKit.h"

#include <algorithm>

namespace PaintKit {

// Supplies the gradients, shadows and edges that the painters layer over their shapes. Raised
// combines most of the others into a whole button-like surface, calling them from back to front.
// All lengths are in pixels, so callers must scale them first.
Paint VerticalGradient(const Colour& top, const Colour& bottom, float y0, float y1) {
    // The divisor is at least 1, so equal limits do not divide by zero.
    return [=](float, float y) { return Colour::Mix(top, bottom, (y - y0) / std::max(y1 - y0, 1.0f)); };
}

void DropShadow(Raster& raster, const Shape& shape, float drop, float softness, float opacity) {
    raster.FillSoft(Sdf::Translate(shape, 0.0f, drop), Colour{0.16f, 0.10f, 0.06f, opacity}, softness);
}

void Gloss(Raster& raster, const Shape& shape, float top, float lowest, float opacity) {
    raster.Fill(shape, [=](float, float y) {
        const float t = std::clamp((y - top) / std::max(lowest - top, 1.0f), 0.0f, 1.0f);
        return Colour::White().WithAlpha(opacity * (1.0f - t));
    });
}

void Body(Raster& raster, const Shape& shape, const Colour& colour, const Colour& edge, float top, float bottom,
          float edgeWidth) {
    // The edge lies outside the shape, so a body takes up edgeWidth more on each side than its
    // shape.
    raster.Fill(Sdf::Grow(shape, edgeWidth), edge);
    raster.Fill(shape, VerticalGradient(colour.Lighter(0.3f), colour, top, bottom));
}

void Raised(Raster& raster, const Shape& shape, const Colour& colour, const Colour& accent, float lip, float top,
            float bottom, float glossOpacity) {
    DropShadow(raster, shape, 2.5f, 3.0f, 0.28f);
    raster.Fill(shape, accent.Darker(0.35f));
    const Shape inner = Sdf::Grow(shape, -2.5f);
    raster.Fill(inner, accent);
    // Intersecting the inner shape with a copy moved up by `lip` leaves a strip of accent showing
    // along the bottom, like the front of a key.
    const Shape face = Sdf::Intersect(inner, Sdf::Translate(inner, 0.0f, -lip));
    raster.Fill(face, VerticalGradient(colour.Lighter(0.3f), colour, top, bottom - lip));
    const float middle = top + (bottom - lip - top) * 0.5f;
    const Shape upperHalf = [middle](float, float y) { return y - middle; };
    Gloss(raster, Sdf::Intersect(Sdf::Grow(face, -4.0f), upperHalf), top, middle, glossOpacity);
}

void InnerShadow(Raster& raster, const Shape& shape, float depth, float opacity) {
    // What remains of the shape after removing a copy moved down by `depth` is a strip along its
    // top edge.
    const Shape band = Sdf::Intersect(shape, Sdf::Subtract(Sdf::Grow(shape, depth * 4.0f), Sdf::Translate(shape, 0.0f, depth)));
    raster.FillSoft(band, Colour{0.1f, 0.06f, 0.03f, opacity}, 1.5f);
}

}  // namespace PaintKit
