// Full-screen backgrounds: gradients with faint patterns.
#include "BackgroundBaker.h"

#include <fmt/format.h>

#include <cmath>
#include <map>
#include <numbers>
#include <string>

#include "BakeOutput.h"
#include "JobList.h"
#include "Raster.h"
#include "RecipeFile.h"
#include "SeededRandom.h"

namespace {

constexpr float PI = std::numbers::pi_v<float>;

// The settings of one picture, handed to the gradient and then to one pattern painter. Width and
// height come from the recipe's root, the rest from the entry. Only the bokeh and sparkles
// painters read the seed, and the rays painter ignores the scale.
struct Background {
    int width = 1080;
    int height = 1920;
    Colour top;
    Colour bottom;
    Colour ink;  // the pattern's colour; its alpha is the pattern's strength
    float scale = 1.0f;
    uint32_t seed = 1;
};

using PatternPainter = void (*)(Raster&, const Background&);

void PaintGradient(Raster& raster, const Background& background) {
    const float h = static_cast<float>(background.height);
    // The shape is -1 everywhere, and negative means inside, so the fill covers the whole raster
    // and the second function alone decides the colour.
    const float w = static_cast<float>(background.width);
    // A gentle S-curve between the two colours, and a faint light from the top centre so the
    // picture has depth without drawing the eye.
    raster.Fill([](float, float) { return -1.0f; }, [&](float x, float y) {
        const float t = y / h;
        // The curve is flat at both ends: a quarter of the way down, t = 0.25 gives a mix of about
        // 0.16.
        const Colour base = Colour::Mix(background.top, background.bottom, t * t * (3.0f - 2.0f * t));
        // Offsets are fractions of the width and height, so the glow stretches with the picture.
        // At the top centre dy is 0.05 and the light about 0.178; at the bottom it is below 0.001.
        const float dx = (x - w * 0.5f) / w;
        const float dy = (y + h * 0.05f) / h;
        const float light = std::exp(-(dx * dx + dy * dy) * 5.0f) * 0.18f;
        return Colour::Mix(base, Colour::White(), light);
    });
}

// Large soft circles scattered at random, like out-of-focus lights.
void PaintBokeh(Raster& raster, const Background& background) {
    SeededRandom random(background.seed);
    for (int i = 0; i < 26; ++i) {
        // Braces evaluate the draws left to right, x before y. A seed repeats its picture only
        // while the number and order of draws stay the same. Centres may lie 80 pixels outside, so
        // some discs are cut by the edge.
        const Point centre{random.Uniform(-80.0f, static_cast<float>(background.width) + 80.0f),
                           random.Uniform(-80.0f, static_cast<float>(background.height) + 80.0f)};
        const float radius = random.Uniform(50.0f, 190.0f) * background.scale;
        const float strength = random.Uniform(0.35f, 1.0f);
        // The margin leaves room for the soft rim. The casts drop the fraction, hence one more on
        // the far side: centre 100.6 and radius 50 give 155, still 4.4 beyond the disc.
        const Bounds box{static_cast<int>(centre.x - radius - 4), static_cast<int>(centre.y - radius - 4),
                         static_cast<int>(centre.x + radius + 5), static_cast<int>(centre.y + radius + 5)};
        const Shape disc = Sdf::Circle(centre, radius);
        raster.FillSoft(disc, background.ink.WithAlpha(background.ink.a * strength * 0.6f), 2.5f, box);
        raster.Fill(Sdf::Outline(Sdf::Grow(disc, -3.0f), 2.0f), background.ink.WithAlpha(background.ink.a * strength * 0.5f), box);
    }
}

// A hexagonal lattice of small dots.
void PaintDots(Raster& raster, const Background& background) {
    const float spacing = 90.0f * background.scale;
    // The factor is half the square root of three, which puts neighbours in adjacent rows one
    // spacing apart: 45 across and 77.9 down make 90.
    const float rowHeight = spacing * 0.8660254f;
    const float radius = 11.0f * background.scale;
    raster.Fill([=](float x, float y) {
        // Adding a half before the floor picks the nearest row, and odd rows shift by half a
        // spacing. For (100, 80) at scale 1 the row is 1 and the shift 45, so the nearest dot is
        // 35 to the right and 2 up: about 24 outside its edge.
        const float row = std::floor(y / rowHeight + 0.5f);
        const float shift = std::fmod(std::fabs(row), 2.0f) * spacing * 0.5f;
        const float cx = x - shift - spacing * std::floor((x - shift) / spacing + 0.5f);
        const float cy = y - row * rowHeight;
        return std::sqrt(cx * cx + cy * cy) - radius;
    }, background.ink);
}

// Broad diagonal stripes.
void PaintStripes(Raster& raster, const Background& background) {
    const float period = 140.0f * background.scale;
    const float halfWidth = 30.0f * background.scale;
    raster.Fill([=](float x, float y) {
        // The factor turns x + y into a true distance across the stripes, so period and half width
        // are in pixels: bands 60 wide, repeating every 140 at scale 1.
        const float u = (x + y) * 0.70710678f;
        // Distance to the nearest stripe's middle. At (100, 100) u is 141.4, the offset 1.4 and
        // the result -28.6, inside the stripe.
        const float offset = u - period * std::floor(u / period + 0.5f);
        return std::fabs(offset) - halfWidth;
    }, background.ink);
}

// Layered waves along the lower part, each layer a little stronger than the one behind.
void PaintWaves(Raster& raster, const Background& background) {
    const float w = static_cast<float>(background.width);
    const float h = static_cast<float>(background.height);
    // Each layer uses the same ink and fills from its surface down to the bottom edge, so the
    // strength builds up where layers overlap.
    for (int layer = 0; layer < 4; ++layer) {
        const float base = h * (0.58f + 0.1f * static_cast<float>(layer));
        const float amplitude = 26.0f * background.scale;
        const float waveLength = w * (0.9f - 0.12f * static_cast<float>(layer));
        const float phase = static_cast<float>(layer) * 1.7f;
        // Starts two pixels above the highest crest, so no wave top is cut off.
        const Bounds box{0, static_cast<int>(base - amplitude - 2), background.width, background.height};
        raster.Fill([=](float x, float y) {
            const float surface = base + amplitude * std::sin(2.0f * PI * x / waveLength + phase);
            // The vertical gap overstates the distance to a sloping surface, so it is reduced a
            // little. y grows downwards, which makes points below the surface negative.
            return (surface - y) * 0.95f;
        }, background.ink, box);
    }
}

// Soft wedges of light from a point above the top edge.
void PaintRays(Raster& raster, const Background& background) {
    // Lying 260 above the picture, the origin never meets a pixel, and the wedges are already
    // apart at the top edge.
    const Point origin{static_cast<float>(background.width) * 0.5f, -260.0f};
    constexpr int WEDGES = 18;
    const float wedge = 2.0f * PI / WEDGES;
    // Needed for the fade: the ink falls from full strength at the top to a quarter at the bottom.
    const float h = static_cast<float>(background.height);
    raster.Fill([=](float x, float y) {
        const float dx = x - origin.x;
        const float dy = y - origin.y;
        const float angle = std::atan2(dy, dx);
        // Angle from the nearest wedge's middle, at most 10 degrees either way. At 98 degrees the
        // nearest is 100, the offset -2, and the point is lit because the limit is 5.
        const float offset = angle - wedge * std::floor(angle / wedge + 0.5f);
        // Half of each wedge is lit; the distance is the arc length to the wedge's edge.
        return (std::fabs(offset) - wedge * 0.25f) * std::sqrt(dx * dx + dy * dy);
    }, [=](float, float y) { return background.ink.WithAlpha(background.ink.a * (1.0f - 0.75f * y / h)); });
}

// Scattered four-pointed sparkles and small dots, as on a clear evening sky.
void PaintSparkles(Raster& raster, const Background& background) {
    SeededRandom random(background.seed);
    for (int i = 0; i < 140; ++i) {
        const Point centre{random.Uniform(0.0f, static_cast<float>(background.width)),
                           random.Uniform(0.0f, static_cast<float>(background.height))};
        // The index, not a random draw, picks the larger ones, so changing that choice leaves the
        // other positions as they were.
        const float size = random.Uniform(3.0f, 9.0f) * background.scale * (i % 7 == 0 ? 2.2f : 1.0f);
        const float strength = random.Uniform(0.3f, 1.0f);
        const Bounds box{static_cast<int>(centre.x - size * 2 - 3), static_cast<int>(centre.y - size * 2 - 3),
                         static_cast<int>(centre.x + size * 2 + 4), static_cast<int>(centre.y + size * 2 + 4)};
        Shape sparkle = Sdf::Circle(centre, size * 0.35f);
        // Every third sparkle becomes a star whose tips reach twice the size, the reach the box is
        // built around.
        if (i % 3 == 0) {
            const std::vector<Point> points = Sdf::StarPoints(centre, size * 2.0f, size * 0.35f, 4, 0.0f);
            sparkle = Sdf::Polygon(points);
        }
        // The glow goes first so that the sharp sparkle lies on top of it.
        raster.FillSoft(Sdf::Circle(centre, size * 1.4f), background.ink.WithAlpha(background.ink.a * strength * 0.25f), size, box);
        raster.Fill(sparkle, background.ink.WithAlpha(background.ink.a * strength), box);
    }
}

const std::map<std::string, PatternPainter>& Patterns() {
    static const std::map<std::string, PatternPainter> patterns = {
        {"bokeh", PaintBokeh}, {"dots", PaintDots},   {"stripes", PaintStripes},
        {"waves", PaintWaves}, {"rays", PaintRays},   {"sparkles", PaintSparkles},
    };
    return patterns;
}

}  // namespace

// Turns each recipe entry into one job that paints and saves a JPEG; nothing is painted here. It
// stops at the first bad entry and returns false, but jobs added for earlier entries stay in the
// list.
bool BackgroundBaker::Plan(RecipeFile& recipe, BakeOutput& output, JobList& jobs) {
    const auto& root = recipe.Root();
    const std::string folder = recipe.String(root, "folder", "Images/Backgrounds");
    const int width = recipe.Integer(root, "width", 1080);
    const int height = recipe.Integer(root, "height", 1920);
    const int quality = recipe.Integer(root, "jpegQuality", 90);
    for (const auto& entry : recipe.Array(root, "backgrounds")) {
        Background background;
        background.width = width;
        background.height = height;
        const std::string name = recipe.String(entry, "name");
        const std::string pattern = recipe.String(entry, "pattern");
        background.top = recipe.ColourOf(entry, "top");
        background.bottom = recipe.ColourOf(entry, "bottom");
        background.ink = recipe.ColourOf(entry, "ink");
        background.scale = recipe.Number(entry, "scale", 1.0f);
        background.seed = static_cast<uint32_t>(recipe.Integer(entry, "seed", 1));
        const auto painter = Patterns().find(pattern);
        if (painter == Patterns().end()) recipe.Fail(fmt::format("background \"{}\": unknown pattern \"{}\"", name, pattern));
        // Must come before painter->second is read: an unknown pattern leaves painter at the end
        // of the map, and the failure reported above is what stops it here.
        if (!recipe.Ok()) return false;
        const auto path = output.Produce(fmt::format("{}/{}.jpg", folder, name));
        // Captures by value, so the job does not depend on this loop's locals. The gradient covers
        // the whole raster and therefore has to precede the pattern.
        jobs.Add([background, paintPattern = painter->second, path, quality] {
            Raster raster(background.width, background.height);
            PaintGradient(raster, background);
            paintPattern(raster, background);
            return raster.SaveJpeg(path, quality);
        });
    }
    // Also covers a failure while reading the root values when there are no entries to check it.
    return recipe.Ok();
}
