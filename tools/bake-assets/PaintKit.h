// PaintKit: the few finishing touches every UI painter shares, so that the pieces look like
// one family: vertical gradients, soft drop shadows and a glossy top light.
#pragma once

#include "Colour.h"
#include "Raster.h"
#include "Sdf.h"

namespace PaintKit {

// From `top` at y = y0 to `bottom` at y = y1, clamped outside.
Paint VerticalGradient(const Colour& top, const Colour& bottom, float y0, float y1);
// A soft shadow of the shape, moved down by `drop` pixels.
void DropShadow(Raster& raster, const Shape& shape, float drop, float softness, float opacity);
// A white sheen over the upper part of the shape (above y = lowest), strongest at the top.
void Gloss(Raster& raster, const Shape& shape, float top, float lowest, float opacity);
// A flat-shaded body: the shape in `colour` with a lighter top, outlined by `edge`.
void Body(Raster& raster, const Shape& shape, const Colour& colour, const Colour& edge, float top, float bottom,
          float edgeWidth);

// A raised, button-like body: a dark edge, then `accent` as a lip showing `lip` pixels at
// the bottom, then the face in a gradient of `colour`, then a gloss on the face's upper half.
// `top` and `bottom` are the shape's vertical extent.
void Raised(Raster& raster, const Shape& shape, const Colour& colour, const Colour& accent, float lip, float top,
            float bottom, float glossOpacity);
// The part of `shape` inside the band of `depth` pixels below its top edge, softened: an
// inner shadow for sunken wells and tracks.
void InnerShadow(Raster& raster, const Shape& shape, float depth, float opacity);

}  // namespace PaintKit
