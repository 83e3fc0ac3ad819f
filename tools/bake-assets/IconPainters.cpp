// Painters for button icons. Each icon is one shape on a 128-unit design grid, filled with
// the piece's colour over a soft shadow in its accent colour, so it reads on any button.
#include "IconPainters.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "DesignGrid.h"
#include "PaintKit.h"
#include "Raster.h"
#include "Sdf.h"

namespace {

// Builds signed-distance shapes for the button symbols and registers a painter for each one. AddTo
// stores instances of PaintIcon under string keys; when one runs, it sets up a DesignGrid for the
// piece, calls its shape function and fills the result twice, shadow first. The shape functions
// only combine Sdf primitives and keep no state. Arguments of g.At, g.Capsule and g.Rounded are
// design units, while Sdf calls work in pixels, so their lengths must go through g(...) first.
// Since y grows downwards, angles start at the right and increase clockwise.
constexpr float PI = std::numbers::pi_v<float>;

// An arrowhead with its tip at `tip` (design units), pointing along the unit direction
// (dx, dy), `size` units long.
Shape ArrowHead(const DesignGrid& g, Point tip, float dx, float dy, float size) {
    // The base lies `size` units behind the tip and reaches 0.8 * size to either side, along the
    // perpendicular (-dy, dx). For tip (112, 88), direction (1, 0) and size 22, its corners are
    // (90, 105.6) and (90, 70.4). A direction that is not of unit length would scale the head.
    const Point back{tip.x - dx * size, tip.y - dy * size};
    return g.Rounded({{tip.x, tip.y}, {back.x - dy * size * 0.8f, back.y + dx * size * 0.8f}, {back.x + dy * size * 0.8f, back.y - dx * size * 0.8f}}, 2);
}

// A circular arrow around (cx, cy) from angle `from` to `to`, head at `to`, going clockwise.
Shape CircularArrow(const DesignGrid& g, float cx, float cy, float radius, float from, float to, float halfWidth, float head) {
    const Point tip{cx + radius * std::cos(to), cy + radius * std::sin(to)};
    // The derivative of (cos, sin) at `to`: the unit tangent towards growing angles, which is the
    // way the head points.
    const float dx = -std::sin(to);
    const float dy = std::cos(to);
    // The stroke stops half a head length early, converted to an angle by dividing by the radius,
    // and the head moves half its length forward, so its base meets the stroke's end. For radius
    // 36 and head 30 the cut is 15 / 36, about 0.42 radians; the sweep must be longer than that.
    const Shape arc = Sdf::Arc(g.At(cx, cy), g(radius), from, to - head * 0.5f / radius, g(halfWidth));
    return Sdf::Union(arc, ArrowHead(g, {tip.x + dx * head * 0.5f, tip.y + dy * head * 0.5f}, dx, dy, head));
}

Shape Pause(const DesignGrid& g) {
    return Sdf::Union(Sdf::Box(g.At(44, 64), g(13), g(38), g(6)), Sdf::Box(g.At(84, 64), g(13), g(38), g(6)));
}

Shape Play(const DesignGrid& g) {
    return g.Rounded({{42, 30}, {100, 64}, {42, 98}}, 6);
}

// A light bulb with a curved glint cut out and three short rays.
Shape Hint(const DesignGrid& g) {
    Shape bulb = Sdf::Union(Sdf::Circle(g.At(64, 56), g(28)), Sdf::Box(g.At(64, 84), g(14), g(10), g(4)));
    // The glint lies in the upper left quarter, between the angles for left (PI) and up (1.5 PI).
    // It is cut before the other parts are joined, so it can only remove bulb.
    bulb = Sdf::Subtract(bulb, Sdf::Arc(g.At(64, 56), g(17), PI * 1.05f, PI * 1.45f, g(3.5f)));
    // Two bars form the socket. The neck ends at y = 94 and the bars span 97 to 105 and 108 to
    // 114, which leaves gaps of 3 units.
    Shape icon = Sdf::Union(bulb, Sdf::Union(Sdf::Box(g.At(64, 101), g(12), g(4), g(3)), Sdf::Box(g.At(64, 111), g(7), g(3), g(2))));
    // Straight up, and 27 degrees above the horizontal on either side. With their round ends the
    // rays run from 32 to 50 units from the bulb's centre, 4 units clear of its radius of 28.
    for (const float angle : {-PI * 0.5f, -PI * 0.15f, -PI * 0.85f}) {
        icon = Sdf::Union(icon, g.Capsule(64 + 36 * std::cos(angle), 56 + 36 * std::sin(angle), 64 + 46 * std::cos(angle),
                                          56 + 46 * std::sin(angle), 4));
    }
    return icon;
}

// Two arrows that cross, the second broken where it passes under the first.
Shape Shuffle(const DesignGrid& g) {
    const Shape first = Sdf::Union(g.Capsule(18, 40, 42, 40, 7), Sdf::Union(g.Capsule(42, 40, 76, 88, 7), g.Capsule(76, 88, 94, 88, 7)));
    const Shape second = Sdf::Union(g.Capsule(18, 88, 42, 88, 7), Sdf::Union(g.Capsule(42, 88, 76, 40, 7), g.Capsule(76, 40, 94, 40, 7)));
    const Shape heads = Sdf::Union(ArrowHead(g, {112, 88}, 1, 0, 22), ArrowHead(g, {112, 40}, 1, 0, 22));
    // Growing the first arrow by 6 units before subtracting it leaves a gap of that width on both
    // sides of the crossing. The heads are joined last so that the cut cannot touch them.
    return Sdf::Union(Sdf::Union(first, Sdf::Subtract(second, Sdf::Grow(first, g(6)))), heads);
}

// A framed landscape with a small pair of turning arrows at its corner.
Shape ChangePicture(const DesignGrid& g) {
    const Shape frame = Sdf::Outline(Sdf::Box(g.At(56, 54), g(38), g(32), g(8)), g(5));
    // The hill polygon reaches x = 92 and y = 84, past the inner box that ends at 90 and 82, so
    // the intersection trims it to the picture area.
    const Shape hills = Sdf::Intersect(g.Rounded({{24, 84}, {46, 56}, {60, 72}, {72, 60}, {92, 84}}, 1),
                                       Sdf::Box(g.At(56, 54), g(34), g(28), g(5)));
    Shape picture = Sdf::Union(frame, Sdf::Union(hills, Sdf::Circle(g.At(76, 38), g(7))));
    // Clears a disc for the arrows, whose strokes reach 19 + 4.5 = 23.5 units from the same
    // centre. This must come before the union below, or it would erase them too.
    picture = Sdf::Subtract(picture, Sdf::Circle(g.At(94, 94), g(30)));
    const Shape turn = Sdf::Union(CircularArrow(g, 94, 94, 19, PI * 1.05f, PI * 1.85f, 4.5f, 14),
                                  CircularArrow(g, 94, 94, 19, PI * 0.05f, PI * 0.85f, 4.5f, 14));
    return Sdf::Union(picture, turn);
}

Shape Restart(const DesignGrid& g) {
    // The sweep leaves 1.3 radians open around the top (-PI / 2 and 1.5 PI are the same
    // direction): 0.55 after it and 0.75 before it, where the head needs more room.
    return CircularArrow(g, 64, 66, 36, -PI * 0.5f + 0.55f, PI * 1.5f - 0.75f, 8, 30);
}

Shape Close(const DesignGrid& g) {
    return Sdf::Union(g.Capsule(34, 34, 94, 94, 11), g.Capsule(94, 34, 34, 94, 11));
}

Shape Plus(const DesignGrid& g) {
    return Sdf::Union(g.Capsule(64, 26, 64, 102, 11), g.Capsule(26, 64, 102, 64, 11));
}

Shape Settings(const DesignGrid& g) {
    const Point centre = g.At(64, 64);
    Shape gear = Sdf::Circle(centre, g(34));
    for (int tooth = 0; tooth < 8; ++tooth) {
        // The tooth spans y = 12 to 36 and the disc begins at y = 30, so each tooth sinks 6 units
        // into it and no seam shows after rotation in steps of 45 degrees.
        gear = Sdf::Union(gear, Sdf::Rotate(Sdf::Box(g.At(64, 24), g(10), g(12), g(3)), centre, PI * 0.25f * static_cast<float>(tooth)));
    }
    return Sdf::Subtract(gear, Sdf::Circle(centre, g(14)));
}

Shape Home(const DesignGrid& g) {
    const Shape roof = g.Rounded({{64, 24}, {106, 62}, {22, 62}}, 4);
    const Shape walls = Sdf::Box(g.At(64, 82), g(30), g(24), g(5));
    // The door reaches y = 108 and the walls end at 106, so the cut opens the bottom edge instead
    // of leaving a sill.
    const Shape door = Sdf::Box(g.At(64, 94), g(9), g(14), g(3));
    return Sdf::Subtract(Sdf::Union(roof, walls), door);
}

Shape Sound(const DesignGrid& g) {
    const Shape speaker = g.Rounded({{24, 52}, {42, 52}, {62, 32}, {62, 96}, {42, 76}, {24, 76}}, 4);
    const Shape nearWave = Sdf::Arc(g.At(64, 64), g(20), -PI * 0.28f, PI * 0.28f, g(5));
    const Shape farWave = Sdf::Arc(g.At(64, 64), g(38), -PI * 0.3f, PI * 0.3f, g(5));
    return Sdf::Union(speaker, Sdf::Union(nearWave, farWave));
}

Shape Music(const DesignGrid& g) {
    const Point left = g.At(42, 96);
    const Point right = g.At(88, 86);
    // Each ellipse turns about its own centre, so the note heads tilt without moving away from
    // their stems.
    const Shape heads = Sdf::Union(Sdf::Rotate(Sdf::Ellipse(left, g(15), g(11)), left, -0.4f),
                                   Sdf::Rotate(Sdf::Ellipse(right, g(15), g(11)), right, -0.4f));
    const Shape stems = Sdf::Union(g.Capsule(54, 92, 54, 34, 5), g.Capsule(100, 82, 100, 24, 5));
    // The beam covers the round stem tops at y = 34 and y = 24; it slopes, so moving a stem means
    // checking that its top still lies inside.
    const Shape beam = g.Rounded({{52, 28}, {102, 16}, {102, 32}, {52, 44}}, 2);
    return Sdf::Union(heads, Sdf::Union(stems, beam));
}

// A film camera: the reward-video symbol.
Shape Video(const DesignGrid& g) {
    const Shape body = Sdf::Box(g.At(52, 64), g(34), g(28), g(9));
    // The lens tip only touches the body's right edge at x = 86; the rounding of 3 units is what
    // makes the two overlap.
    const Shape lens = g.Rounded({{86, 64}, {110, 44}, {110, 84}}, 3);
    const Shape play = g.Rounded({{44, 52}, {64, 64}, {44, 76}}, 2);
    return Sdf::Union(Sdf::Subtract(body, play), lens);
}

// A bell with its clapper below: notifications.
Shape Bell(const DesignGrid& g) {
    // The skirt starts at the circle's centre line with the circle's full width, 36 to 92, so the
    // sides run on without a step.
    const Shape dome = Sdf::Union(Sdf::Circle(g.At(64, 54), g(28)), g.Rounded({{36, 54}, {92, 54}, {104, 90}, {24, 90}}, 4));
    const Shape rim = Sdf::Box(g.At(64, 92), g(42), g(6), g(5));
    return Sdf::Union(Sdf::Union(dome, rim), Sdf::Union(Sdf::Circle(g.At(64, 106), g(10)), Sdf::Circle(g.At(64, 24), g(7))));
}

// A phone shaking, short waves on both sides: vibration.
Shape Vibrate(const DesignGrid& g) {
    const Shape phone = Sdf::Union(Sdf::Outline(Sdf::Box(g.At(64, 64), g(17), g(34), g(7)), g(5)), Sdf::Circle(g.At(64, 86), g(4)));
    Shape icon = phone;
    for (const float radius : {31.0f, 43.0f}) {
        icon = Sdf::Union(icon, Sdf::Arc(g.At(64, 64), g(radius), -PI * 0.18f, PI * 0.18f, g(4)));
        // The same arc mirrored to the left, centred on the angle PI.
        icon = Sdf::Union(icon, Sdf::Arc(g.At(64, 64), g(radius), PI * 0.82f, PI * 1.18f, g(4)));
    }
    return icon;
}

// A clock face with two hands: the level's time limit.
Shape Clock(const DesignGrid& g) {
    const Shape face = Sdf::Outline(Sdf::Circle(g.At(64, 66), g(42)), g(8));
    const Shape hands = Sdf::Union(g.Capsule(64, 66, 64, 40, 6), g.Capsule(64, 66, 84, 78, 6));
    return Sdf::Union(Sdf::Union(face, hands), Sdf::Box(g.At(64, 16), g(12), g(5), g(3)));
}

// A thick arrow pointing down: tiles sliding after a match.
Shape ArrowDown(const DesignGrid& g) {
    // The shaft's round end reaches y = 82, well past the head's base at 112 - 44 = 68, so the
    // joint is hidden.
    return Sdf::Union(g.Capsule(64, 20, 64, 70, 12), ArrowHead(g, {64, 112}, 0, 1, 44));
}

// Three joined dots: sharing.
Shape Share(const DesignGrid& g) {
    const Shape dots = Sdf::Union(Sdf::Circle(g.At(36, 64), g(16)), Sdf::Union(Sdf::Circle(g.At(92, 30), g(16)), Sdf::Circle(g.At(92, 98), g(16))));
    return Sdf::Union(dots, Sdf::Union(g.Capsule(36, 64, 92, 30, 6), g.Capsule(36, 64, 92, 98, 6)));
}

// A globe with its meridian and two parallels: the language setting.
Shape Globe(const DesignGrid& g) {
    const Point centre = g.At(64, 64);
    const Shape rim = Sdf::Outline(Sdf::Circle(centre, g(42)), g(5));
    const Shape meridians = Sdf::Union(Sdf::Outline(Sdf::Ellipse(centre, g(18), g(42)), g(4)), g.Capsule(64, 24, 64, 104, 4));
    const Shape parallels = Sdf::Union(g.Capsule(22, 64, 106, 64, 4), Sdf::Union(g.Capsule(30, 44, 98, 44, 4), g.Capsule(30, 84, 98, 84, 4)));
    // The round ends of the lines stick out past the globe: the equator would reach x = 18 and
    // 110. Clipping to the radius of 42 removes them, and the rim stays outside the intersection
    // so that its outer part survives.
    return Sdf::Union(rim, Sdf::Intersect(Sdf::Union(meridians, parallels), Sdf::Circle(centre, g(42))));
}

using IconShape = Shape (*)(const DesignGrid&);

// Taking the shape function as a template argument gives each icon its own plain function with the
// painter signature, ready to be stored in the table.
template <IconShape Make>
void PaintIcon(Raster& raster, const UiPiece& piece) {
    const DesignGrid g(piece);
    const Shape icon = Make(g);
    // The shadow goes first so the icon covers it. Shifted 3 units down and fading over 3 more, it
    // reaches 6 units below the icon, so a shape needs that much free space at the bottom: the
    // bell ends at 116 and its shadow at 122 of 128.
    raster.FillSoft(Sdf::Translate(icon, 0, g(3)), piece.accent, g(3));
    raster.Fill(icon, piece.colour);
}

}  // namespace

namespace IconPainters {

// A shape function is reachable only through its entry here. Assignment replaces a painter already
// stored under the same key.
void AddTo(UiPainterTable& table) {
    table["iconPause"] = PaintIcon<Pause>;
    table["iconPlay"] = PaintIcon<Play>;
    table["iconHint"] = PaintIcon<Hint>;
    table["iconShuffle"] = PaintIcon<Shuffle>;
    table["iconChangePicture"] = PaintIcon<ChangePicture>;
    table["iconRestart"] = PaintIcon<Restart>;
    table["iconClose"] = PaintIcon<Close>;
    table["iconPlus"] = PaintIcon<Plus>;
    table["iconSettings"] = PaintIcon<Settings>;
    table["iconHome"] = PaintIcon<Home>;
    table["iconSound"] = PaintIcon<Sound>;
    table["iconMusic"] = PaintIcon<Music>;
    table["iconVideo"] = PaintIcon<Video>;
    table["iconBell"] = PaintIcon<Bell>;
    table["iconVibrate"] = PaintIcon<Vibrate>;
    table["iconClock"] = PaintIcon<Clock>;
    table["iconArrowDown"] = PaintIcon<ArrowDown>;
    table["iconShare"] = PaintIcon<Share>;
    table["iconGlobe"] = PaintIcon<Globe>;
}

}  // namespace IconPainters
