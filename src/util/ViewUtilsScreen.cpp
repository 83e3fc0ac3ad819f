// ViewUtils: screen shape and platform, measures in the user interface, texture scaling,
// and the debugging log helpers.
#include "platform/engine/Log.h"
#include "platform/resources/Texture.h"
#include "platform/widgets/Camera.h"
#include "platform/widgets/CanvasScaler.h"
#include "platform/widgets/Screen.h"
#include "ui/base/NodeTags.h"
#include "ui/SysDefine.h"
#include "util/AppHelper.h"
#include "util/ViewUtils.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace {

// The casts come before the division, so 1920 by 1080 gives about 1.78 where integer division
// would give 1.
float ScreenAspect() { return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()); }

// Channel `channel` of the source at (u, v) in 0..1, mixed from the four nearest texels
// whose centres surround the point; edges repeat the outermost texels.
float SampleBilinear(const Texture& source, float u, float v, int channel) {
    // Texel centres lie at half positions, so taking off 0.5 turns the point into texel indices:
    // with a width of 4, u = 0.5 gives x = 1.5, halfway between texels 1 and 2.
    const float x = u * static_cast<float>(source.width) - 0.5f;
    const float y = v * static_cast<float>(source.height) - 0.5f;
    // Rounds down instead of cutting towards zero: at u = 0, x is -0.5, which must give index -1
    // and a fraction of 0.5. A plain cast would give 0 and a negative weight.
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0);
    const float fy = y - static_cast<float>(y0);
    auto texel = [&source, channel](int tx, int ty) {
        // The indices can fall one outside the texture on either side, -1 at the near edge and the
        // full width or height at the far one.
        tx = std::clamp(tx, 0, source.width - 1);
        ty = std::clamp(ty, 0, source.height - 1);
        // Rows lie one after another with four bytes to a texel. Widening before multiplying keeps
        // the index of a large texture from overflowing an int.
        const size_t index = (static_cast<size_t>(ty) * static_cast<size_t>(source.width) + static_cast<size_t>(tx)) * 4;
        return static_cast<float>(source.pixels[index + static_cast<size_t>(channel)]);
    };
    // Blends along x in both rows, then along y. The weights add up to one, so the result stays
    // within 0 to 255.
    const float bottom = texel(x0, y0) * (1.0f - fx) + texel(x0 + 1, y0) * fx;
    const float top = texel(x0, y0 + 1) * (1.0f - fx) + texel(x0 + 1, y0 + 1) * fx;
    return bottom * (1.0f - fy) + top * fy;
}

}  // namespace

bool ViewUtils::IsIpad() { return ScreenAspect() < 1.55f; }

// Starts where IsIpad stops, so no shape answers to both: 1280 by 800 gives 1.6 and belongs here.
bool ViewUtils::IsAround16To10() {
    const float aspect = ScreenAspect();
    return aspect >= 1.55f && aspect <= 1.62f;
}

bool ViewUtils::IsMobilePlatform() { return AppHelper::IsAndroid() || AppHelper::IsIOS(); }

Vector2 ViewUtils::GetUICanvasReferenceRect() {
    Node* canvas = NodeTags::FindWithTag(SysDefine::SYS_TAG_CANVAS);
    // A missing canvas and a canvas without a scaler both end as a zero size, so check the result
    // before dividing by it.
    const auto* scaler = canvas ? canvas->GetComponent<CanvasScaler>() : nullptr;
    return scaler ? scaler->referenceResolution : Vector2::zero();
}

Vector2 ViewUtils::GetUISizeInWorld(const Node* rect) {
    Node* cameraNode = NodeTags::FindWithTag(SysDefine::SYS_TAG_UICAMERA);
    if (!rect || !cameraNode || !cameraNode->GetComponent<Camera>()) {
        Log::Warning("ViewUtils.GetUISizeInWorld: needs a rectangle and the user-interface camera");
        return Vector2::zero();
    }
    // The canvases lay world space out in screen pixels, so the camera shows a world point
    // at the same place on the screen.
    const auto corners = rect->transform()->GetWorldCorners();
    // Corners 0 and 2 are taken as opposite ends of the diagonal, so one subtraction gives both
    // width and height.
    return {corners[2].x - corners[0].x, corners[2].y - corners[0].y};
}

// Builds a new texture under the source's name and leaves the source as it was. Callers must
// expect null for a source without pixels or a size below one.
std::shared_ptr<Texture> ViewUtils::ScaleTexture(const Texture& source, int width, int height) {
    if (!source.HasPixels() || width < 1 || height < 1) {
        Log::Warning("ViewUtils.ScaleTexture: needs a texture with pixels and a size of at least one pixel");
        return nullptr;
    }
    auto scaled = std::make_shared<Texture>();
    scaled->name = source.name;
    scaled->width = width;
    scaled->height = height;
    scaled->pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float u = static_cast<float>(x) / static_cast<float>(width);
            const float v = static_cast<float>(y) / static_cast<float>(height);
            const size_t index = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
            for (int channel = 0; channel < 4; ++channel) {
                const float value = SampleBilinear(source, u, v, channel);
                // Rounds to the nearest level instead of cutting off, so 127.6 becomes 128. A
                // blend of bytes cannot leave their range, so the cast does not wrap.
                scaled->pixels[index + static_cast<size_t>(channel)] = static_cast<std::uint8_t>(std::lround(value));
            }
        }
    }
    return scaled;
}

// --- Logging ------------------------------------------------------------------------------

void ViewUtils::TestLog(const std::string& message, int option) {
    try {
        // Options other than 1, 2 and 3 write nothing, so 0 can serve to silence a call.
        switch (option) {
        case 3: Log::Error(message); break;
        case 2: Log::Warning(message); break;
        case 1: Log::Info(message); break;
        default: break;
        }
    } catch (const std::exception& error) {
        // A log sink that fails must not take the caller down with it.
        Log::Info(error.what());
    }
}

// True only sets the starting point; false reports the time since then and starts anew.
void ViewUtils::LogDeltime(bool inited) {
    if (inited) {
        log_time = DateTime::Now();
    } else {
        // Between the two overloads a bare string literal would convert to bool and come back
        // here, so the text has to be a std::string.
        LogDeltime(std::string());
    }
}

void ViewUtils::LogDeltime(const std::string& msg) {
    // One reading serves both log lines and the next start, so the two figures describe the same
    // span. The time spent on logging counts towards the next span.
    const DateTime now = DateTime::Now();
    const long long ticks = now.Ticks() - log_time.Ticks();
    Log::Info(fmt::format("{} {}", msg, ticks));
    Log::Info(fmt::format("{} {}", msg, now.SecondsSince(log_time)));
    log_time = now;
}
