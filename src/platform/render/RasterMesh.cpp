/*
 * Places a textured triangle mesh on whole output pixels and rasterizes it in integer arithmetic.
 * Place checks the input, truncates the corners, cuts the mesh's box to the output and stores the
 * corners relative to that box, or gives up on the whole mesh. Paint and Blend then send the
 * triangles in order through PaintTriangle, which walks the box row by row and emits runs of
 * covered pixels. Paint gathers the runs in a picture the size of the box and Blend passes them
 * straight on. Both read the caller's texels by the texture size given to Place, so the array must
 * have that size.
 */
#include "platform/render/RasterMesh.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

// SDL's triangle filler counts in half pixels.
constexpr int HALF_PIXEL_BITS = 1;
// Meshes with a corner this far out are left to SDL: the edge sums here would overflow.
constexpr int FARTHEST_CORNER = 4096;

// A position in half pixels: corners land on even numbers and pixel centres on odd ones, so both
// stay exact integers.
struct HalfPoint {
    int x = 0;
    int y = 0;
};

// The cross product (b − a) × (c − a).
int Cross(HalfPoint a, HalfPoint b, int cx, int cy) { return (b.x - a.x) * (cy - a.y) - (b.y - a.y) * (cx - a.x); }

// Whether the edge from `a` to `b` is a top or a left edge, whose pixel centres count as inside.
bool TopLeft(HalfPoint a, HalfPoint b, bool clockwise) {
    // With y growing downwards, a clockwise triangle's top edge runs to the right and its left
    // edge runs upwards; the other winding reverses both.
    if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

// Rounds towards minus infinity for a positive divisor, where plain division rounds towards zero:
// −7 / 3 gives −2 with remainder −1, corrected here to −3.
std::int64_t FloorDivide(std::int64_t value, std::int64_t divisor) {
    std::int64_t quotient = value / divisor;
    if (value % divisor < 0) --quotient;
    return quotient;
}

// A texel coordinate stepped along a row: value / area for a value that grows by the same
// step from pixel to pixel, without a division at each pixel (the value is never negative
// inside the triangle, so rounding down is what SDL's division does there).
struct SteppedQuotient {
    std::int64_t quotient = 0;
    std::int64_t remainder = 0;
    std::int64_t stepQuotient = 0;
    std::int64_t stepRemainder = 0;
    std::int64_t area = 1;

    // The members are initialized in the order they are declared, and each remainder needs its
    // quotient first, so the declarations must keep this order. Flooring leaves both remainders
    // from 0 to area − 1 even for a falling value.
    SteppedQuotient(std::int64_t value, std::int64_t step, std::int64_t divisor)
        : quotient(FloorDivide(value, divisor)),
          remainder(value - quotient * divisor),
          stepQuotient(FloorDivide(step, divisor)),
          stepRemainder(step - stepQuotient * divisor),
          area(divisor) {}

    // Two remainders below area add up to less than twice area, so one carry is enough. With area
    // 4, value 10 and step −3, the state 2 rest 2 becomes 1 rest 3, which is 7 / 4.
    void Step() {
        quotient += stepQuotient;
        remainder += stepRemainder;
        if (remainder >= area) {
            remainder -= area;
            ++quotient;
        }
    }
};

bool SameColor(RenderColor a, RenderColor b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

}  // namespace

// Corners are compared in their stored order, so the same triangle listed from another corner
// counts as different.
bool RasterMesh::Triangle::operator==(const Triangle& other) const {
    for (int corner = 0; corner < 3; ++corner) {
        if (target[corner] != other.target[corner] || source[corner] != other.source[corner] ||
            !SameColor(color[corner], other.color[corner])) {
            return false;
        }
    }
    return true;
}

std::optional<RasterMesh> RasterMesh::Place(std::span<const RenderVertex> vertices, std::span<const std::uint32_t> indices,
                                            int textureWidth, int textureHeight, PixelSize output) {
    if (indices.empty() || indices.size() % 3 != 0 || textureWidth <= 0 || textureHeight <= 0) return std::nullopt;
    RasterMesh mesh;
    mesh.textureWidth_ = textureWidth;
    mesh.textureHeight_ = textureHeight;
    int minX = INT_MAX;
    int minY = INT_MAX;
    int maxX = INT_MIN;
    int maxY = INT_MIN;
    for (size_t first = 0; first < indices.size(); first += 3) {
        Triangle triangle;
        for (int corner = 0; corner < 3; ++corner) {
            // One unusable corner refuses the whole mesh, so a caller never gets part of it.
            if (indices[first + corner] >= vertices.size()) return std::nullopt;
            const RenderVertex& vertex = vertices[indices[first + corner]];
            // The picture is stored top row first.
            const float u = vertex.u;
            const float v = 1.0f - vertex.v;
            // Written as a negated range test so that NaN, which fails every comparison, is
            // refused too; the corner test below works the same way.
            if (!(u >= 0.0f && u <= 1.0f && v >= 0.0f && v <= 1.0f)) return std::nullopt;
            if (!(std::fabs(vertex.x) < FARTHEST_CORNER && std::fabs(vertex.y) < FARTHEST_CORNER)) return std::nullopt;
            // A coordinate of exactly 1 gives the texture's size, one past the last texel: 64 for
            // a width of 64. PaintTriangle pulls it in to 63.
            triangle.source[corner] = {static_cast<int>(u * static_cast<float>(textureWidth)),
                                       static_cast<int>(v * static_cast<float>(textureHeight))};
            triangle.target[corner] = {static_cast<int>(vertex.x), static_cast<int>(vertex.y)};
            triangle.color[corner] = vertex.color;
            minX = std::min(minX, triangle.target[corner].x);
            minY = std::min(minY, triangle.target[corner].y);
            maxX = std::max(maxX, triangle.target[corner].x);
            maxY = std::max(maxY, triangle.target[corner].y);
        }
        // SDL copies a pair of triangles that make an upright rectangle as a rectangle; such a
        // pair has corners on one row or column, and no turned picture has.
        for (int a = 0; a < 3; ++a) {
            // Compares the corners before truncation. Heights 10.2 and 10.7 pass here yet both
            // become row 10, so PaintTriangle still has to handle level edges and triangles
            // without area.
            const RenderVertex& one = vertices[indices[first + a]];
            const RenderVertex& other = vertices[indices[first + (a + 1) % 3]];
            if (one.x == other.x || one.y == other.y) return std::nullopt;
        }
        mesh.triangles_.push_back(triangle);
    }
    // SDL fills a triangle's box up to, not including, its last column and row, cut to the output.
    mesh.left_ = std::clamp(minX, 0, output.width);
    mesh.top_ = std::clamp(minY, 0, output.height);
    // Both ends are clamped to the same range, so the size is never negative; a mesh wholly
    // outside the output gets an empty box. Corners from x = −10 to 40 give left 0 and width 40.
    mesh.width_ = std::clamp(maxX, 0, output.width) - mesh.left_;
    mesh.height_ = std::clamp(maxY, 0, output.height) - mesh.top_;
    for (Triangle& triangle : mesh.triangles_) {
        // Corners may still lie outside the box where the output cut it, since moving them would
        // change the slopes of the edges. PaintTriangle does the cutting per triangle.
        for (Point& point : triangle.target) point = {point.x - mesh.left_, point.y - mesh.top_};
    }
    return mesh;
}

// The box's position is left out on purpose, so a mesh that moved can still match. Equal texture
// sizes say nothing about equal texels; that is for the caller to know.
bool RasterMesh::SameShape(const RasterMesh& other) const {
    return textureWidth_ == other.textureWidth_ && textureHeight_ == other.textureHeight_ && width_ == other.width_ &&
           height_ == other.height_ && triangles_ == other.triangles_;
}

bool RasterMesh::Paint(const std::uint32_t* texels, std::vector<std::uint32_t>& pixels) const {
    const size_t count = static_cast<size_t>(width_) * static_cast<size_t>(height_);
    pixels.assign(count, 0);
    // Coverage needs its own array because a covered pixel may be fully transparent and look just
    // like an untouched one.
    std::vector<std::uint8_t> covered(count, 0);
    bool overlapped = false;
    std::vector<std::uint32_t> run;
    const RunBlender keep = [&](int x, int y, const std::uint32_t* painted, int length) {
        const size_t first = static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
        // Must run before the fill below, or the run would find its own marks. Where triangles
        // overlap, the later one replaces the earlier pixel, and the false result tells that the
        // picture is not what blending twice would give.
        for (size_t at = first; at < first + static_cast<size_t>(length); ++at) overlapped = overlapped || covered[at] != 0;
        std::fill_n(&covered[first], length, std::uint8_t{1});
        std::copy_n(painted, length, &pixels[first]);
    };
    for (const Triangle& triangle : triangles_) PaintTriangle(triangle, texels, run, keep);
    return !overlapped;
}

// Runs come in box coordinates, so the callback has to add left() and top() itself. The run buffer
// is reused, so its pointer is good only during the call.
void RasterMesh::Blend(const std::uint32_t* texels, const RunBlender& blend) const {
    std::vector<std::uint32_t> run;
    for (const Triangle& triangle : triangles_) PaintTriangle(triangle, texels, run, blend);
}

void RasterMesh::PaintTriangle(const Triangle& triangle, const std::uint32_t* texels, std::vector<std::uint32_t>& run,
                               const RunBlender& emit) const {
    HalfPoint d[3];
    for (int corner = 0; corner < 3; ++corner) {
        d[corner] = {triangle.target[corner].x << HALF_PIXEL_BITS, triangle.target[corner].y << HALF_PIXEL_BITS};
    }
    // Twice the triangle's area in half-pixel units, its sign telling the winding. Truncation can
    // put the corners on one line, and the zero area must leave here because it is the divisor
    // further down.
    int area = Cross(d[0], d[1], d[2].x, d[2].y);
    if (area == 0) return;

    // Texel coordinates interpolate up to their largest value included: that one is pulled in.
    Point s[3] = {triangle.source[0], triangle.source[1], triangle.source[2]};
    const int sourceMaxX = std::max({s[0].x, s[1].x, s[2].x});
    const int sourceMaxY = std::max({s[0].y, s[1].y, s[2].y});
    // An axis where all corners share one texel is not pulled in: three corners at 0 would
    // otherwise end up at −1.
    const bool sourceWide = sourceMaxX > std::min({s[0].x, s[1].x, s[2].x});
    const bool sourceTall = sourceMaxY > std::min({s[0].y, s[1].y, s[2].y});
    for (Point& point : s) {
        if (sourceWide && point.x == sourceMaxX) --point.x;
        if (sourceTall && point.y == sourceMaxY) --point.y;
    }
    const RenderColor* c = triangle.color;
    const bool uniform = SameColor(c[0], c[1]) && SameColor(c[1], c[2]);
    // A channel times 255 / 255 is itself, so the multiplications can be skipped when the corners
    // are all 255.
    bool modulateColour = false;
    bool modulateAlpha = false;
    for (int corner = 0; corner < 3; ++corner) {
        modulateColour = modulateColour || c[corner].r != 255 || c[corner].g != 255 || c[corner].b != 255;
        modulateAlpha = modulateAlpha || c[corner].a != 255;
    }

    // The triangle's box (up to, not including, its last column and row) cut to the mesh's.
    const int minX = std::min({d[0].x, d[1].x, d[2].x});
    const int minY = std::min({d[0].y, d[1].y, d[2].y});
    const int firstColumn = std::max(minX >> HALF_PIXEL_BITS, 0);
    const int firstRow = std::max(minY >> HALF_PIXEL_BITS, 0);
    const int endColumn = std::min(std::max({d[0].x, d[1].x, d[2].x}) >> HALF_PIXEL_BITS, width_);
    const int endRow = std::min(std::max({d[0].y, d[1].y, d[2].y}) >> HALF_PIXEL_BITS, height_);
    if (endColumn <= firstColumn || endRow <= firstRow) return;

    const bool clockwise = area > 0;
    area = std::abs(area);
    // The sign makes the weights positive inside the triangle for either winding, so one coverage
    // test serves both.
    const int sign = clockwise ? 1 : -1;
    // The edge functions' steps from one pixel to the next (right, then down).
    const int step0X = sign * ((d[1].y - d[2].y) << HALF_PIXEL_BITS);
    // A pixel is two half pixels wide, hence the shift: the step is the cross product's slope
    // times two.
    const int step1X = sign * ((d[2].y - d[0].y) << HALF_PIXEL_BITS);
    const int step2X = sign * ((d[0].y - d[1].y) << HALF_PIXEL_BITS);
    const int step0Y = sign * ((d[2].x - d[1].x) << HALF_PIXEL_BITS);
    const int step1Y = sign * ((d[0].x - d[2].x) << HALF_PIXEL_BITS);
    const int step2Y = sign * ((d[1].x - d[0].x) << HALF_PIXEL_BITS);
    // At the centre of the first pixel.
    const int centreX = (firstColumn << HALF_PIXEL_BITS) + (1 << HALF_PIXEL_BITS) / 2;
    const int centreY = (firstRow << HALF_PIXEL_BITS) + (1 << HALF_PIXEL_BITS) / 2;
    // Each weight belongs to the corner opposite its edge, and at any pixel the three add up to
    // area. That makes them barycentric weights once divided by it.
    int row0 = sign * Cross(d[1], d[2], centreX, centreY);
    int row1 = sign * Cross(d[2], d[0], centreX, centreY);
    int row2 = sign * Cross(d[0], d[1], centreX, centreY);
    // A bias of −1 turns "at least 0" into "above 0", so a centre lying exactly on a bottom or
    // right edge is left out. Two triangles sharing an edge thus do not both claim the centres on
    // it. The bias enters only the test; the weights stay exact for texels and colours.
    const int bias0 = TopLeft(d[1], d[2], clockwise) ? 0 : -1;
    const int bias1 = TopLeft(d[2], d[0], clockwise) ? 0 : -1;
    const int bias2 = TopLeft(d[0], d[1], clockwise) ? 0 : -1;

    const std::int64_t s20X = s[0].x - s[2].x;
    const std::int64_t s21X = s[1].x - s[2].x;
    const std::int64_t s20Y = s[0].y - s[2].y;
    const std::int64_t s21Y = s[1].y - s[2].y;
    // With w2 replaced by area − w0 − w1, the weighted sum of the corners becomes s2 · area + w0 ·
    // (s0 − s2) + w1 · (s1 − s2), so a texel needs two weights. The sums are 64-bit because area
    // times a texel coordinate can outgrow an int.
    const std::int64_t base2X = std::int64_t{s[2].x} * area;
    const std::int64_t base2Y = std::int64_t{s[2].y} * area;
    const std::int64_t texelStepX = step0X * s20X + step1X * s21X;
    const std::int64_t texelStepY = step0X * s20Y + step1X * s21Y;

    for (int y = firstRow; y < endRow; ++y, row0 += step0Y, row1 += step1Y, row2 += step2Y) {
        int w0 = row0;
        int w1 = row1;
        int w2 = row2;
        SteppedQuotient texelX(w0 * s20X + w1 * s21X + base2X, texelStepX, area);
        SteppedQuotient texelY(w0 * s20Y + w1 * s21Y + base2Y, texelStepY, area);
        run.clear();
        int runStart = firstColumn;
        const auto flush = [&] {
            if (!run.empty()) emit(runStart, y, run.data(), static_cast<int>(run.size()));
            run.clear();
        };
        for (int x = firstColumn; x < endColumn; ++x, w0 += step0X, w1 += step1X, w2 += step2X, texelX.Step(), texelY.Step()) {
            // Skipped pixels still advance the weights and texel quotients, as these step in the
            // loop header. The row may start outside the triangle, where the quotients can be
            // negative, which is why they round down.
            if (w0 + bias0 < 0 || w1 + bias1 < 0 || w2 + bias2 < 0) {
                flush();
                continue;
            }
            if (run.empty()) runStart = x;
            // Clamped only against a texture coordinate SDL itself would read outside the picture.
            const auto tx = static_cast<int>(std::clamp<std::int64_t>(texelX.quotient, 0, textureWidth_ - 1));
            const auto ty = static_cast<int>(std::clamp<std::int64_t>(texelY.quotient, 0, textureHeight_ - 1));
            const std::uint32_t texel = texels[static_cast<size_t>(ty) * static_cast<size_t>(textureWidth_) + static_cast<size_t>(tx)];
            std::uint32_t r = texel & 0xFF;
            std::uint32_t g = (texel >> 8) & 0xFF;
            std::uint32_t b = (texel >> 16) & 0xFF;
            std::uint32_t a = texel >> 24;
            RenderColor tint = c[0];
            if (!uniform) {
                // Weights of 16, 16 and 32 over an area of 64 with reds 255, 255 and 0 give 8160 /
                // 64, cut to 127. On covered pixels no weight is negative and they add up to area,
                // so the result fits a byte.
                const auto mix = [&](std::uint8_t RenderColor::*channel) {
                    return static_cast<std::uint8_t>(
                        (std::int64_t{w0} * c[0].*channel + std::int64_t{w1} * c[1].*channel + std::int64_t{w2} * c[2].*channel) / area);
                };
                tint = {mix(&RenderColor::r), mix(&RenderColor::g), mix(&RenderColor::b), mix(&RenderColor::a)};
            }
            if (modulateColour) {
                r = r * tint.r / 255;
                g = g * tint.g / 255;
                b = b * tint.b / 255;
            }
            if (modulateAlpha) a = a * tint.a / 255;
            run.push_back(r | g << 8 | b << 16 | a << 24);
        }
        // Emits a run that reaches the box's last column, where no uncovered pixel follows to end
        // it.
        flush();
    }
}
