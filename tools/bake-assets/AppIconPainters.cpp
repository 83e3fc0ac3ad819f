// The home-screen icon in its three cuts. The variant says who shapes its outline:
//   "rounded"   a rounded square with clear corners, for launchers that take the picture as it is;
//   "maskable"  the whole square filled, the picture inside the middle 80 % circle that every
//               launcher's mask keeps (a circle, a squircle, a teardrop);
//   "square"    the whole square filled, the picture at full size, for systems that round
//               the corners themselves (the apple touch icon).
#include "AppIconPainters.h"

#include <string>

#include "DesignGrid.h"
#include "PaintKit.h"
#include "Raster.h"
#include "Sdf.h"

namespace {

// The part of a launcher's mask that every shape keeps: a circle of 40 % of the side.
constexpr float MASK_SAFE_SCALE = 0.8f;
const Colour TILE_FACE = {1.0f, 0.957f, 0.878f, 1.0f};  // the panels' cream
const Colour TILE_LIP = {0.890f, 0.718f, 0.482f, 1.0f};
const Colour STAR = {1.0f, 0.784f, 0.239f, 1.0f};
const Colour STAR_EDGE = {0.878f, 0.478f, 0.063f, 1.0f};

// The 128-unit design grid shrunk by `scale` about the middle of the piece.
DesignGrid Shrunk(const UiPiece& piece, float scale) {
    DesignGrid g(piece);
    g.offsetX += 64.0f * g.unit * (1.0f - scale);
    g.offsetY += 64.0f * g.unit * (1.0f - scale);
    g.unit *= scale;
    return g;
}

void PaintBackground(Raster& raster, const UiPiece& piece, bool clearCorners) {
    const DesignGrid g(piece);
    const Shape square = clearCorners ? Sdf::Box(g.At(64, 64), g(60), g(60), g(26))
                                      : Sdf::Box(g.At(64, 64), g(70), g(70), 0.0f);
    raster.Fill(square, PaintKit::VerticalGradient(piece.colour, piece.accent, g.Y(0), g.Y(128)));
}

// One tile with a star on it, standing on the grid's point (x, y) (its middle).
void PaintTile(Raster& raster, const DesignGrid& g, float x, float y) {
    const Shape tile = Sdf::Box(g.At(x, y), g(21), g(24), g(7));
    PaintKit::Raised(raster, tile, TILE_FACE, TILE_LIP, g(5), g.Y(y - 24), g.Y(y + 24), 0.25f);
    const Shape star = Sdf::Grow(Sdf::Polygon(Sdf::StarPoints(g.At(x, y - 3), g(15), g(7), 5, 0.0f)), g(1.5f));
    PaintKit::Body(raster, star, STAR, STAR_EDGE, g.Y(y - 18), g.Y(y + 12), g(1.5f));
}

// Two tiles of the same picture and the path that links them: up, across, down.
void PaintLinkedPair(Raster& raster, const DesignGrid& g) {
    const float left = 38.0f;
    const float right = 90.0f;
    const float tileMiddle = 80.0f;
    const float pathTop = 30.0f;
    const float tileTop = tileMiddle - 24.0f;
    const Shape path = Sdf::Union(Sdf::Union(g.Capsule(left, tileTop, left, pathTop, 4.5f), g.Capsule(left, pathTop, right, pathTop, 4.5f)),
                                  g.Capsule(right, pathTop, right, tileTop, 4.5f));
    PaintKit::DropShadow(raster, path, g(2), g(2), 0.35f);
    raster.Fill(path, Colour::White());
    PaintTile(raster, g, left, tileMiddle);
    PaintTile(raster, g, right, tileMiddle);
}

void PaintAppIcon(Raster& raster, const UiPiece& piece) {
    const bool maskable = piece.variant == "maskable";
    PaintBackground(raster, piece, piece.variant == "rounded");
    PaintLinkedPair(raster, Shrunk(piece, maskable ? MASK_SAFE_SCALE : 1.0f));
}

}  // namespace

namespace AppIconPainters {

void AddTo(UiPainterTable& table) { table["appIcon"] = PaintAppIcon; }

}  // namespace AppIconPainters
