// Painters for panels, buttons, bars, switches and the tile background.
#include "PanelPainters.h"

#include <algorithm>
#include <numbers>

#include "PaintKit.h"
#include "Raster.h"
#include "Sdf.h"

namespace {

constexpr float PI = std::numbers::pi_v<float>;

float W(const UiPiece& piece) { return static_cast<float>(piece.width); }
float H(const UiPiece& piece) { return static_cast<float>(piece.height); }

// A rounded box leaving `side` pixels free left, right and above, and `below` pixels below,
// room for the drop shadow.
Shape InsetBox(const UiPiece& piece, float side, float below, float radius) {
    const float top = side;
    const float bottom = H(piece) - below;
    return Sdf::Box({W(piece) * 0.5f, (top + bottom) * 0.5f}, W(piece) * 0.5f - side, (bottom - top) * 0.5f, radius);
}

// Panels and buttons: a raised body with a lip at the bottom.
void PaintRaised(Raster& raster, const UiPiece& piece, float radius, float lip, float gloss) {
    const float side = 3.0f;
    const float below = 6.0f;
    PaintKit::Raised(raster, InsetBox(piece, side, below, radius), piece.colour, piece.accent, lip, side, H(piece) - below,
                     gloss);
}

void PaintPanel(Raster& raster, const UiPiece& piece) {
    PaintRaised(raster, piece, std::min(W(piece), H(piece)) * 0.28f, 8.0f, 0.18f);
}

void PaintButton(Raster& raster, const UiPiece& piece) {
    PaintRaised(raster, piece, std::min(W(piece), H(piece)) * 0.36f, 9.0f, 0.35f);
}

void PaintRoundButton(Raster& raster, const UiPiece& piece) {
    const float radius = std::min(W(piece), H(piece)) * 0.5f - 4.0f;
    const Shape disc = Sdf::Circle({W(piece) * 0.5f, H(piece) * 0.5f - 2.0f}, radius);
    PaintKit::Raised(raster, disc, piece.colour, piece.accent, 8.0f, H(piece) * 0.5f - 2.0f - radius,
                     H(piece) * 0.5f - 2.0f + radius, 0.35f);
}

// A sunken well inside panels (lists, text fields): a shadow under its top edge and a light
// line along its bottom edge, each kept within the corner rows so that stretching the middle
// of the piece stretches only flat colour.
void PaintWell(Raster& raster, const UiPiece& piece) {
    const float radius = std::min(W(piece), H(piece)) * 0.25f;
    const Shape box = InsetBox(piece, 1.0f, 1.0f, radius);
    raster.Fill(box, piece.colour);
    const Shape topRows = [radius](float, float y) { return y - radius; };
    const Shape bottomRows = [radius, &piece](float, float y) { return H(piece) - radius - y; };
    const Shape topShadow = Sdf::Intersect(Sdf::Subtract(box, Sdf::Translate(box, 0.0f, 5.0f)), topRows);
    raster.FillSoft(topShadow, Colour{0.1f, 0.06f, 0.03f, 0.22f}, 1.5f);
    raster.Fill(Sdf::Intersect(Sdf::Subtract(Sdf::Grow(box, 1.0f), Sdf::Translate(box, 0.0f, -1.5f)), bottomRows),
                Colour::White().WithAlpha(0.6f));
}

Shape TileShape(const UiPiece& piece) {
    return InsetBox(piece, 4.0f, 8.0f, std::min(W(piece), H(piece)) * 0.18f);
}

void PaintTile(Raster& raster, const UiPiece& piece) {
    PaintKit::Raised(raster, TileShape(piece), piece.colour, piece.accent, 11.0f, 4.0f, H(piece) - 8.0f, 0.25f);
}

// A golden halo around the tile's outline, for hinted or highlighted tiles.
void PaintTileGlow(Raster& raster, const UiPiece& piece) {
    const Shape outline = Sdf::Outline(Sdf::Grow(TileShape(piece), -1.0f), 2.5f);
    raster.FillSoft(outline, piece.accent, 4.0f);
    raster.Fill(outline, piece.colour);
}

Shape Pill(const UiPiece& piece, float inset) {
    const float half = H(piece) * 0.5f - inset;
    return Sdf::Box({W(piece) * 0.5f, H(piece) * 0.5f}, W(piece) * 0.5f - inset, half, half);
}

void PaintBarTrack(Raster& raster, const UiPiece& piece) {
    const Shape track = Pill(piece, 2.0f);
    raster.Fill(track, piece.colour);
    PaintKit::InnerShadow(raster, track, 5.0f, 0.3f);
    raster.Fill(Sdf::Outline(track, 1.0f), piece.accent);
}

void PaintBarFill(Raster& raster, const UiPiece& piece) {
    const Shape bar = Pill(piece, 5.0f);
    raster.Fill(Sdf::Grow(bar, 1.5f), piece.accent);
    raster.Fill(bar, PaintKit::VerticalGradient(piece.colour.Lighter(0.35f), piece.colour, 5.0f, H(piece) - 5.0f));
    const float y = H(piece) * 0.36f;
    const float inset = H(piece) * 0.5f;
    raster.Fill(Sdf::Capsule({inset, y}, {W(piece) - inset, y}, H(piece) * 0.09f), Colour::White().WithAlpha(0.45f));
}

// A pill track with a white knob; "on" puts the knob right and a tick on the free side,
// "off" puts it left and a ring on the free side, so the state reads without colour.
void PaintSwitch(Raster& raster, const UiPiece& piece) {
    const bool on = piece.variant == "on";
    const Shape track = Pill(piece, 3.0f);
    raster.Fill(track, piece.accent);
    raster.Fill(Sdf::Grow(track, -2.5f), PaintKit::VerticalGradient(piece.colour.Darker(0.12f), piece.colour, 0.0f, H(piece)));
    PaintKit::InnerShadow(raster, Sdf::Grow(track, -2.5f), 5.0f, 0.25f);
    const float knobRadius = H(piece) * 0.5f - 9.0f;
    const float cy = H(piece) * 0.5f;
    const float knobX = on ? W(piece) - H(piece) * 0.5f : H(piece) * 0.5f;
    const float markX = on ? H(piece) * 0.55f : W(piece) - H(piece) * 0.55f;
    const float mark = H(piece) * 0.16f;
    if (on) {
        const Shape tick = Sdf::Union(Sdf::Capsule({markX - mark, cy}, {markX - mark * 0.3f, cy + mark * 0.75f}, 4.0f),
                                      Sdf::Capsule({markX - mark * 0.3f, cy + mark * 0.75f}, {markX + mark, cy - mark * 0.8f}, 4.0f));
        raster.Fill(tick, Colour::White());
    } else {
        raster.Fill(Sdf::Outline(Sdf::Circle({markX, cy}, mark), 3.5f), Colour::White().WithAlpha(0.9f));
    }
    const Shape knob = Sdf::Circle({knobX, cy}, knobRadius);
    PaintKit::DropShadow(raster, knob, 2.5f, 3.0f, 0.35f);
    raster.Fill(knob, PaintKit::VerticalGradient(Colour::White(), Colour{0.9f, 0.91f, 0.93f, 1.0f}, cy - knobRadius, cy + knobRadius));
}

// A dark veil over a locked preview, with a padlock in the middle.
void PaintLockCover(Raster& raster, const UiPiece& piece) {
    raster.Fill(TileShape(piece), piece.colour);
    const float cx = W(piece) * 0.5f;
    const float cy = H(piece) * 0.5f;
    const float unit = std::min(W(piece), H(piece)) / 160.0f;
    const Shape shackle = Sdf::Union(Sdf::Arc({cx, cy - 10 * unit}, 19 * unit, PI, 2.0f * PI, 6 * unit),
                                     Sdf::Union(Sdf::Capsule({cx - 19 * unit, cy - 10 * unit}, {cx - 19 * unit, cy + 4 * unit}, 6 * unit),
                                                Sdf::Capsule({cx + 19 * unit, cy - 10 * unit}, {cx + 19 * unit, cy + 4 * unit}, 6 * unit)));
    raster.Fill(Sdf::Grow(shackle, 2.0f), piece.accent.Darker(0.45f));
    raster.Fill(shackle, Colour{0.86f, 0.88f, 0.92f, 1.0f});
    const Shape body = Sdf::Box({cx, cy + 18 * unit}, 30 * unit, 23 * unit, 8 * unit);
    PaintKit::DropShadow(raster, body, 3.0f, 3.0f, 0.35f);
    PaintKit::Body(raster, body, piece.accent, piece.accent.Darker(0.45f), cy - 5 * unit, cy + 41 * unit, 2.5f);
    const Shape keyhole = Sdf::Union(Sdf::Circle({cx, cy + 13 * unit}, 6 * unit),
                                     Sdf::Capsule({cx, cy + 13 * unit}, {cx, cy + 27 * unit}, 3 * unit));
    raster.Fill(keyhole, piece.accent.Darker(0.6f));
}

void PaintWhite(Raster& raster, const UiPiece& piece) {
    raster.Fill([](float, float) { return -1.0f; }, piece.colour);
}

}  // namespace

namespace PanelPainters {

void AddTo(UiPainterTable& table) {
    table["panel"] = PaintPanel;
    table["well"] = PaintWell;
    table["button"] = PaintButton;
    table["roundButton"] = PaintRoundButton;
    table["tile"] = PaintTile;
    table["tileGlow"] = PaintTileGlow;
    table["barTrack"] = PaintBarTrack;
    table["barFill"] = PaintBarFill;
    table["switch"] = PaintSwitch;
    table["lockCover"] = PaintLockCover;
    table["white"] = PaintWhite;
}

}  // namespace PanelPainters
