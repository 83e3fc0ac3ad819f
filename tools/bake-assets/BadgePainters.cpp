// Painters for badges: check, star, heart, bomb, gifts, coin, rays and spinner.
//
// Every painter draws on a design grid of 128 x 128 units scaled to the piece's size, so a
// recipe may ask for any size and get the same picture.
#include "BadgePainters.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "DesignGrid.h"
#include "PaintKit.h"
#include "Raster.h"
#include "Sdf.h"

namespace {

// Paints each badge by stacking filled shapes from back to front, so a later fill covers an
// earlier one and the order of the calls decides the picture. A shape is a function of pixel
// position whose value is negative inside. Nearly all painters build a DesignGrid from the piece
// and pass coordinates and lengths through it; the rays work in pixels instead. AddTo enters the
// painters in the table by name, and they share no state with each other.
constexpr float PI = std::numbers::pi_v<float>;

// A glint: a small tilted white ellipse.
void Glint(Raster& raster, const DesignGrid& g, float x, float y, float rx, float ry, float opacity) {
    // Turning the ellipse about its own centre tilts it by about 34 degrees without moving it from
    // (x, y).
    raster.Fill(Sdf::Rotate(Sdf::Ellipse(g.At(x, y), g(rx), g(ry)), g.At(x, y), -0.6f), Colour::White().WithAlpha(opacity));
}

void PaintCheck(Raster& raster, const UiPiece& piece) {
    const DesignGrid g(piece);
    const Shape disc = Sdf::Circle(g.At(64, 62), g(56));
    PaintKit::DropShadow(raster, disc, g(3), g(4), 0.3f);
    raster.Fill(disc, Colour::White());
    // The disc spans 6 to 118 vertically; shrinking it by 7 gives 13 to 111, the same limits as
    // the gradient below. Change them together.
    const Shape inner = Sdf::Grow(disc, -g(7));
    raster.Fill(inner, PaintKit::VerticalGradient(piece.colour.Lighter(0.3f), piece.colour, g.Y(13), g.Y(111)));
    // Both strokes use (55, 83) as an end point, so their round ends merge into one corner.
    const Shape tick = Sdf::Union(Sdf::Capsule(g.At(36, 64), g.At(55, 83), g(9)), Sdf::Capsule(g.At(55, 83), g.At(92, 44), g(9)));
    // The accent copy sits 3 units lower and is filled first, so it shows as a lower edge under
    // the white tick.
    raster.Fill(Sdf::Translate(tick, 0, g(3)), piece.accent);
    raster.Fill(tick, Colour::White());
}

void PaintStar(Raster& raster, const UiPiece& piece) {
    const DesignGrid g(piece);
    // Growing the pointed polygon by 5 rounds its tips. The points are already in pixels here, so
    // they must not go through g.Map.
    const Shape star = Sdf::Grow(Sdf::Polygon(Sdf::StarPoints(g.At(64, 68), g(52), g(24), 5, 0.0f)), g(5));
    PaintKit::DropShadow(raster, star, g(3), g(3), 0.3f);
    PaintKit::Body(raster, star, piece.colour, piece.accent, g.Y(10), g.Y(118), g(3));
    // Intersecting with y - 62 keeps the part above that line, where the gloss fades to nothing.
    // The lambda holds g by reference, so this shape must not outlive the function.
    const Shape upper = Sdf::Intersect(Sdf::Grow(star, -g(6)), [&g](float, float y) { return y - g.Y(62); });
    PaintKit::Gloss(raster, upper, g.Y(14), g.Y(62), 0.45f);
}

void PaintHeart(Raster& raster, const UiPiece& piece) {
    const DesignGrid g(piece);
    // These points are made in design units, unlike the star's, so g.Map has to turn them into
    // pixels.
    const Shape heart = Sdf::Polygon(g.Map(Sdf::HeartPoints({64, 66}, 108)));
    PaintKit::DropShadow(raster, heart, g(3), g(3), 0.3f);
    PaintKit::Body(raster, heart, piece.colour, piece.accent, g.Y(16), g.Y(116), g(3));
    Glint(raster, g, 38, 40, 13, 8, 0.55f);
}

void PaintBomb(Raster& raster, const UiPiece& piece) {
    const DesignGrid g(piece);
    const Shape body = Sdf::Circle(g.At(58, 74), g(44));
    PaintKit::DropShadow(raster, body, g(3), g(3), 0.3f);
    // The cap's centre is about 42.5 units from the body's centre, within its radius of 44.
    // Painting the body after the cap therefore hides the cap's inner end.
    const Shape cap = Sdf::Rotate(Sdf::Box(g.At(86, 42), g(13), g(10), g(3)), g.At(86, 42), PI / 4.0f);
    PaintKit::Body(raster, cap, Colour{0.55f, 0.58f, 0.64f, 1}, piece.colour.Darker(0.5f), g.Y(28), g.Y(56), g(2.5f));
    PaintKit::Body(raster, body, piece.colour, piece.colour.Darker(0.5f), g.Y(30), g.Y(118), g(3));
    Glint(raster, g, 40, 58, 12, 7, 0.5f);
    const Shape fuse = Sdf::Union(Sdf::Capsule(g.At(92, 34), g.At(99, 22), g(3.5f)), Sdf::Capsule(g.At(99, 22), g.At(108, 16), g(3.5f)));
    raster.Fill(fuse, Colour{0.85f, 0.7f, 0.48f, 1});
    const Point spark = g.At(110, 15);
    // The spark goes from a soft glow to a large star to a small pale one, each on top of the
    // last. The large star reaches 15 units from (110, 15), so it just fits under the grid's top
    // edge.
    raster.FillSoft(Sdf::Circle(spark, g(9)), piece.accent.WithAlpha(0.6f), g(4));
    raster.Fill(Sdf::Polygon(Sdf::StarPoints(spark, g(15), g(5), 8, 0.2f)), piece.accent);
    raster.Fill(Sdf::Polygon(Sdf::StarPoints(spark, g(8), g(3), 8, 0.0f)), Colour{1.0f, 0.96f, 0.72f, 1});
}

// The bomb's timer fill: a plain disc meant to be drawn with a radial fill over the bomb.
void PaintBombFill(Raster& raster, const UiPiece& piece) {
    const DesignGrid g(piece);
    raster.Fill(Sdf::Circle(g.At(64, 64), g(62)), piece.colour);
}

// Three gift boxes told apart by shape as well as colour: "square" with a crossed ribbon,
// "tall" with dots and one ribbon, "wide" with stripes and a belt.
void PaintGift(Raster& raster, const UiPiece& piece) {
    const DesignGrid g(piece);
    struct Proportions {
        float bodyHalfWidth;
        float bodyTop;
        float lidHalfWidth;
    };
    // Any variant other than "tall" or "wide", including an empty one, gets the square
    // proportions.
    const Proportions size = piece.variant == "tall"   ? Proportions{31, 46, 37}
                             : piece.variant == "wide" ? Proportions{52, 70, 58}
                                                       : Proportions{40, 56, 47};
    const float bodyHalfWidth = size.bodyHalfWidth;
    const float bodyTop = size.bodyTop;
    const float bodyBottom = 116;
    const float lidHalfWidth = size.lidHalfWidth;
    // The lid is 18 units high but starts 16 above the body, so it overlaps the body by 2 and
    // leaves no gap. For "tall" the body starts at 46 and the lid covers 30 to 48.
    const float lidTop = bodyTop - 16;
    const Colour edge = piece.colour.Darker(0.45f);
    const Colour ribbon = piece.accent;
    const Shape body = Sdf::Box(g.At(64, (bodyTop + bodyBottom) / 2), g(bodyHalfWidth), g((bodyBottom - bodyTop) / 2), g(5));
    const Shape lid = Sdf::Box(g.At(64, lidTop + 9), g(lidHalfWidth), g(9), g(5));
    PaintKit::DropShadow(raster, Sdf::Union(body, lid), g(3), g(3), 0.3f);
    PaintKit::Body(raster, body, piece.colour.Darker(0.08f), edge, g.Y(bodyTop), g.Y(bodyBottom), g(2.5f));
    if (piece.variant == "tall") {
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 2; ++column) {
                // Even rows put their dots at x 46 and 82; the odd row moves both inwards by 6, to
                // 52 and 76.
                const float x = 64 + (column == 0 ? -18.0f : 18.0f) + (row % 2 == 0 ? 0.0f : (column == 0 ? 6.0f : -6.0f));
                raster.Fill(Sdf::Circle(g.At(x, bodyTop + 14 + row * 19.0f), g(5)), Colour::White().WithAlpha(0.7f));
            }
        }
    } else if (piece.variant == "wide") {
        const Shape stripes = [&g](float x, float y) {
            // Distance across the diagonal stripes in design units; the factor 0.7071 (one over
            // root two) makes it perpendicular to them.
            const float u = (x - y) / g(1) * 0.70710678f;
            // Distance to the nearest multiple of 18, less a half width of 4, gives stripes 8 wide
            // with gaps of 10. At u = 20 the nearest is 18, so 2 - 4 = -2 is inside; at u = 9 the
            // result is 5, outside. Multiplying by g(1) returns to pixels.
            return (std::fabs(u - 18.0f * std::floor(u / 18.0f + 0.5f)) - 4.0f) * g(1);
        };
        raster.Fill(Sdf::Intersect(Sdf::Grow(body, -g(1)), stripes), piece.colour.Lighter(0.35f));
        raster.Fill(Sdf::Intersect(body, Sdf::Box(g.At(64, (bodyTop + bodyBottom) / 2), g(80), g(6), 0)), ribbon);
    }
    // The box is taller than the gift and is cut to the body. The lid uses the same box further
    // down, so the two ribbon pieces line up.
    raster.Fill(Sdf::Intersect(body, Sdf::Box(g.At(64, 80), g(8), g(60), 0)), ribbon);
    PaintKit::Body(raster, lid, piece.colour.Lighter(0.05f), edge, g.Y(lidTop), g.Y(lidTop + 18), g(2.5f));
    raster.Fill(Sdf::Intersect(lid, Sdf::Box(g.At(64, 80), g(8), g(60), 0)), ribbon);
    // The bow: two loops and a knot on the lid.
    const float bowY = lidTop - 7;
    // The side mirrors both the position and the tilt, so one set of numbers draws both loops.
    for (const float side : {-1.0f, 1.0f}) {
        const Point loopCentre = g.At(64 + side * 15, bowY);
        const Shape loop = Sdf::Rotate(Sdf::Ellipse(loopCentre, g(16), g(10)), loopCentre, side * -0.45f);
        raster.Fill(Sdf::Grow(loop, g(2.5f)), ribbon.Darker(0.35f));
        raster.Fill(loop, ribbon);
        raster.Fill(Sdf::Rotate(Sdf::Ellipse(loopCentre, g(7), g(3.5f)), loopCentre, side * -0.45f), ribbon.Darker(0.25f));
    }
    // Painted after the loops so that it covers the place where they meet.
    const Shape knot = Sdf::Circle(g.At(64, bowY + 1), g(7));
    raster.Fill(Sdf::Grow(knot, g(2.5f)), ribbon.Darker(0.35f));
    raster.Fill(knot, ribbon.Lighter(0.2f));
}

void PaintCoin(Raster& raster, const UiPiece& piece) {
    const DesignGrid g(piece);
    const Shape rim = Sdf::Circle(g.At(64, 62), g(58));
    PaintKit::DropShadow(raster, rim, g(3), g(3), 0.3f);
    raster.Fill(rim, piece.accent.Darker(0.25f));
    raster.Fill(Sdf::Grow(rim, -g(3)), PaintKit::VerticalGradient(piece.colour, piece.accent, g.Y(6), g.Y(118)));
    const Shape face = Sdf::Circle(g.At(64, 62), g(45));
    // The face runs from accent to light, the reverse of the rim's gradient, which makes it look
    // sunken.
    raster.Fill(face, PaintKit::VerticalGradient(piece.accent, piece.colour.Lighter(0.25f), g.Y(17), g.Y(107)));
    raster.Fill(Sdf::Outline(face, g(1.5f)), piece.accent.Darker(0.2f));
    const Shape emblem = Sdf::Grow(Sdf::Polygon(Sdf::StarPoints(g.At(64, 64), g(24), g(11), 5, 0.0f)), g(2));
    raster.Fill(Sdf::Translate(emblem, g(1.5f), g(2)), piece.accent.Darker(0.2f));
    raster.Fill(emblem, piece.colour.Lighter(0.35f));
    // The highlight covers radii 49.5 to 54.5, inside the band between the face at 45 and the
    // rim's inner edge at 55. With y pointing down, these angles lie at the upper left.
    raster.Fill(Sdf::Arc(g.At(64, 62), g(52), PI * 1.1f, PI * 1.4f, g(2.5f)), Colour::White().WithAlpha(0.7f));
}

// Wedges of light around the centre, fading outwards; turned slowly behind a reward.
void PaintRays(Raster& raster, const UiPiece& piece) {
    const Point centre{static_cast<float>(piece.width) * 0.5f, static_cast<float>(piece.height) * 0.5f};
    const float reach = std::min(centre.x, centre.y);
    constexpr int WEDGES = 16;
    const float wedge = 2.0f * PI / WEDGES;
    const Shape wedges = [=](float x, float y) {
        const float dx = x - centre.x;
        const float dy = y - centre.y;
        const float angle = std::atan2(dy, dx);
        // Angle from the nearest wedge centre. Wedges are 22.5 degrees apart, so 20 degrees gives
        // -2.5. A half turn is exactly eight wedges, so the pattern meets cleanly where atan2
        // jumps from +PI to -PI.
        const float offset = angle - wedge * std::floor(angle / wedge + 0.5f);
        // Each wedge is lit for 0.27 of the spacing to either side, about 6 degrees. Multiplying
        // by the distance from the centre turns the angle into a length, as the fill expects of a
        // shape.
        return (std::fabs(offset) - wedge * 0.27f) * std::sqrt(dx * dx + dy * dy);
    };
    raster.Fill(wedges, [=](float x, float y) {
        const float distance = std::sqrt((x - centre.x) * (x - centre.x) + (y - centre.y) * (y - centre.y)) / reach;
        // Squared below, so halfway out a quarter of the opacity is left. It reaches zero at the
        // shorter half side, which keeps the light off the piece's edges.
        const float fade = std::clamp(1.0f - distance, 0.0f, 1.0f);
        return piece.colour.WithAlpha(piece.colour.a * fade * fade);
    });
    raster.FillSoft(Sdf::Circle(centre, reach * 0.25f), piece.accent.WithAlpha(piece.accent.a * 0.5f), reach * 0.25f);
}

// Twelve spokes fading around the circle; the game turns it in steps of one spoke.
void PaintSpinner(Raster& raster, const UiPiece& piece) {
    const DesignGrid g(piece);
    constexpr int SPOKES = 12;
    for (int i = 0; i < SPOKES; ++i) {
        // Spoke 0 points straight up and the rest follow clockwise, 30 degrees apart.
        const float angle = -PI / 2.0f + 2.0f * PI * static_cast<float>(i) / SPOKES;
        // Opacity climbs from about 0.27 at spoke 0 to 1 at spoke 11, so the one sharp step lies
        // between the last spoke and the first.
        const float opacity = 0.2f + 0.8f * static_cast<float>(i + 1) / SPOKES;
        const Point inner = g.At(64 + 30 * std::cos(angle), 64 + 30 * std::sin(angle));
        const Point outer = g.At(64 + 52 * std::cos(angle), 64 + 52 * std::sin(angle));
        raster.Fill(Sdf::Capsule(inner, outer, g(6.5f)), piece.colour.WithAlpha(piece.colour.a * opacity));
    }
}

}  // namespace

namespace BadgePainters {

// Assigning a name again replaces its painter, so names must be unique across the painter sets.
// The icon painters start theirs with "icon" and do not clash with these.
void AddTo(UiPainterTable& table) {
    table["check"] = PaintCheck;
    table["star"] = PaintStar;
    table["heart"] = PaintHeart;
    table["bomb"] = PaintBomb;
    table["bombFill"] = PaintBombFill;
    table["gift"] = PaintGift;
    table["coin"] = PaintCoin;
    table["rays"] = PaintRays;
    table["spinner"] = PaintSpinner;
}

}  // namespace BadgePainters
