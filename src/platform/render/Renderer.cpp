/*
 * Flattens the widget tree into one list of triangles and replays it to the backend. Draw drives
 * both halves: LayOut walks the draw list, and LayOutGraphic has each graphic meshed, placed,
 * clipped and appended to layout_; the commands are then sent between BeginFrame and EndFrame.
 * mesh_, vertices_ and clipper_ are scratch that the next graphic overwrites, so AddCommand copies
 * out of them. layout_ and lastShown_ swap roles after each frame drawn, which gives the next one
 * its reference.
 */
#include "platform/render/Renderer.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/TextFallbackHint.h"
#include "platform/resources/Material.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/RawImage.h"
#include "platform/widgets/Screen.h"
#include "platform/widgets/Text.h"

#include <algorithm>
#include <cmath>

namespace {

std::uint8_t ToByte(float channel) {
    // The cast truncates, so adding 0.5 rounds to nearest: 0.5 gives 127.5 + 0.5 = 128. The clamp
    // keeps the result within a byte.
    return static_cast<std::uint8_t>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f);
}

RenderColor ToRenderColor(Color color) { return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)}; }

// The colour moved `amount` of the way to its luminance, as TextureCache greys pictures.
Color Greyed(Color color, float amount) {
    if (amount <= 0.0f) return color;
    // The weights sum to 1, so white and greys stay as they are. Pure red at amount 0.5 has luma
    // 0.299 and becomes about (0.65, 0.15, 0.15); alpha is kept.
    const float luma = 0.299f * color.r + 0.587f * color.g + 0.114f * color.b;
    const float keep = 1.0f - amount;
    return {color.r * keep + luma * amount, color.g * keep + luma * amount, color.b * keep + luma * amount, color.a};
}

float GreyAmountOf(const Graphic& graphic) {
    if (!graphic.material) return 0.0f;
    return std::clamp(graphic.material->GetFloat(Material::GREY_AMOUNT), 0.0f, 1.0f);
}

std::shared_ptr<Texture> PictureOf(const Graphic& graphic) {
    if (const auto* image = dynamic_cast<const Image*>(&graphic)) {
        return image->sprite ? image->sprite->texture : nullptr;
    }
    if (const auto* raw = dynamic_cast<const RawImage*>(&graphic)) return raw->texture;
    return nullptr;
}

}  // namespace

Renderer::Renderer(RenderBackend& backend, TextRasterizer* rasterizer) : backend_(backend), textures_(backend) {
    if (rasterizer) labels_ = std::make_unique<LabelCache>(backend, *rasterizer);
}

// The hook captures this, so it must be gone before the renderer is.
Renderer::~Renderer() { Detach(); }

void Renderer::Attach(Engine& engine) {
    // hookId_ remembers a single hook: attaching again without this would leave the earlier one
    // registered with no way to remove it.
    Detach();
    engine_ = &engine;
    hookId_ = engine.AddFrameHook(FramePhase::Render, [this] { DrawFrame(); });
}

void Renderer::Detach() {
    if (engine_) engine_->RemoveFrameHook(hookId_);
    engine_ = nullptr;
    hookId_ = 0;
}

bool Renderer::DrawFrame() { return Draw(nullptr); }

bool Renderer::SaveScreenshot(const std::string& path) {
    if (Draw(&path)) return true;
    Log::Error("No screenshot written to " + path);
    return false;
}

bool Renderer::FrameLayout::SameAs(const FrameLayout& other) const {
    const auto sameVertex = [](const RenderVertex& a, const RenderVertex& b) {
        // Floats are compared exactly; a tiny difference costs a redraw and never hides a change.
        return a.x == b.x && a.y == b.y && a.u == b.u && a.v == b.v && a.color.r == b.color.r &&
               a.color.g == b.color.g && a.color.b == b.color.b && a.color.a == b.color.a;
    };
    // Both layouts must be valid, so the first frame and one after RedrawNextFrame never match.
    // The cheap comparisons come first and the vertices last.
    return valid && other.valid && output == other.output && clear.r == other.clear.r && clear.g == other.clear.g &&
           clear.b == other.clear.b && clear.a == other.clear.a && uploads == other.uploads &&
           commands == other.commands && indices == other.indices &&
           std::equal(vertices.begin(), vertices.end(), other.vertices.begin(), other.vertices.end(), sameVertex);
}

void Renderer::FrameLayout::Clear() {
    // Clearing keeps the vectors' capacity for the next frame. The output, colour and upload count
    // are left alone, as LayOut overwrites them.
    commands.clear();
    vertices.clear();
    indices.clear();
    valid = false;
}

bool Renderer::Draw(const std::string* pngPath) {
    LayOut();
    // A screenshot is always drawn; so is a frame the output may no longer show.
    const bool unchanged = !pngPath && !backend_.OutputLost() && layout_.SameAs(lastShown_);
    // Stays false on both ways out without drawing: an unchanged frame and one BeginFrame refused.
    // A refused frame also leaves lastShown_ alone, so the next is still compared with what was
    // really shown.
    lastFrameDrawn_ = false;
    bool saved = false;
    if (!unchanged && backend_.BeginFrame(clearColor)) {
        for (const DrawCommand& command : layout_.commands) {
            backend_.DrawTriangles(command.texture,
                                   std::span(layout_.vertices).subspan(command.firstVertex, command.vertexCount),
                                   std::span(layout_.indices).subspan(command.firstIndex, command.indexCount));
        }
        // Saved while the frame is still open, since SavePng writes what was drawn since
        // BeginFrame. Without a path this is simply true; a failed save still ends and counts the
        // frame.
        saved = !pngPath || backend_.SavePng(*pngPath);
        backend_.EndFrame();
        std::swap(layout_, lastShown_);
        lastFrameDrawn_ = true;
        ++shownCount_;
    }
    // Comes after drawing, because the commands hold bare texture handles that must last until the
    // backend has used them.
    textures_.ReleaseUnused();
    if (labels_) labels_->ReleaseUnused();
    return saved;
}

void Renderer::LayOut() {
    layout_.Clear();
    const PixelSize output = backend_.OutputSize();
    layout_.output = output;
    layout_.clear = ToRenderColor(clearColor);
    // Each axis has its own factor: a screen 1920 wide on an output 1280 wide gives x = 0.667.
    worldToOutput_ = {static_cast<float>(output.width) / static_cast<float>(Screen::width()),
                      static_cast<float>(output.height) / static_cast<float>(Screen::height())};
    outputHeight_ = static_cast<float>(output.height);
    drawList_.Rebuild();
    drawnCount_ = 0;
    for (const DrawItem& item : drawList_.items()) LayOutGraphic(item);
    // Read after the loop, so that uploads made while laying out this very frame are counted too.
    layout_.uploads = textures_.uploadCount() + (labels_ ? labels_->rasterCount() : 0);
    layout_.valid = true;
}

TextStyle Renderer::LabelStyle(const Text& label, Vector2 rectSize, float pixelScale) {
    TextStyle style;
    style.font = label.font;
    // Font size 14 at scale 1.5 gives 21 pixels; the floor of 1 keeps tiny labels from rounding to
    // size 0.
    style.pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(label.fontSize) * pixelScale)));
    style.fontStyle = label.fontStyle;
    style.alignment = label.alignment;
    style.lineSpacing = label.lineSpacing;
    style.wrapWidth = std::max(1, static_cast<int>(std::lround(rectSize.x * pixelScale)));
    style.fallbackHint = TextFallbackHint::Current();
    if (label.bestFit) {
        style.fitHeight = std::max(1, static_cast<int>(std::lround(rectSize.y * pixelScale)));
        style.minPixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(label.minFontSize) * pixelScale)));
    }
    return style;
}

void Renderer::LayOutGraphic(const DrawItem& item) {
    const Graphic& graphic = *item.graphic;
    const float grey = GreyAmountOf(graphic);
    Color color = Greyed(graphic.color, grey);
    color.a *= item.alpha;
    // Leaves before any picture is fetched or label rasterized for a graphic that would not show.
    if (color.a <= 0.0f) return;

    TextureHandle texture = 0;
    if (const auto* label = dynamic_cast<const Text*>(&graphic)) {
        if (!labels_ || label->text.empty()) return;
        // Drawn at the size it has on the output, so one label pixel is one output pixel.
        const float pixelScale = item.canvas->scaleFactor() * worldToOutput_.x;
        TextStyle style = LabelStyle(*label, {item.rect.width, item.rect.height}, pixelScale);
        style.color = ToRenderColor(color);
        const LabelCache::Picture& picture = labels_->Get(*label, style);
        if (!picture.texture) return;
        texture = picture.texture;
        // Back from output pixels to the units of item.rect, which PlaceMesh expects: 300 pixels
        // at scale 1.5 are 200 units. In a rectangle 260 wide, an anchor.x of 0.5 then starts the
        // quad 30 units in.
        const float width = static_cast<float>(picture.width) / pixelScale;
        const float height = static_cast<float>(picture.height) / pixelScale;
        const Vector2 anchor = AnchorFraction(label->alignment);
        mesh_.Clear();
        mesh_.AddQuad({item.rect.x + (item.rect.width - width) * anchor.x,
                       item.rect.y + (item.rect.height - height) * anchor.y, width, height},
                      {0.0f, 0.0f, 1.0f, 1.0f});
        // The label's colour is in its picture; only its alpha tints it.
        PlaceMesh(item, {1.0f, 1.0f, 1.0f, color.a}, true);
    } else {
        graphic.BuildMesh(item.rect, mesh_);
        if (mesh_.indices.empty()) return;
        // The same grey amount has already gone into the tint, so picture and colour are greyed
        // alike.
        texture = textures_.Get(PictureOf(graphic), grey);
        PlaceMesh(item, color, false);
    }
    // Clipping follows placement, so rotated graphics are cut by an upright output rectangle.
    // Flipping y makes yMax the top edge: with output height 1080 and scale 1, a clip at y 100 and
    // 200 high starts at 780.
    if (item.clipped) {
        // The clip in output pixels, y down.
        const Rect clip{item.clip.x * worldToOutput_.x, outputHeight_ - item.clip.yMax() * worldToOutput_.y,
                        item.clip.width * worldToOutput_.x, item.clip.height * worldToOutput_.y};
        clipper_.Clip(vertices_, mesh_.indices, clip);
        if (clipper_.indices().empty()) return;
        AddCommand(texture, clipper_.vertices(), clipper_.indices());
    } else {
        AddCommand(texture, vertices_, mesh_.indices);
    }
    ++drawnCount_;
}

void Renderer::AddCommand(TextureHandle texture, std::span<const RenderVertex> vertices,
                          std::span<const std::uint32_t> indices) {
    // The offsets are taken before the arrays grow. Indices stay relative to the command's own
    // vertices: a second quad has firstVertex 4 and firstIndex 6, yet still indexes 0 to 3.
    layout_.commands.push_back({texture, static_cast<std::uint32_t>(layout_.vertices.size()),
                                static_cast<std::uint32_t>(vertices.size()), static_cast<std::uint32_t>(layout_.indices.size()),
                                static_cast<std::uint32_t>(indices.size())});
    layout_.vertices.insert(layout_.vertices.end(), vertices.begin(), vertices.end());
    layout_.indices.insert(layout_.indices.end(), indices.begin(), indices.end());
}

void Renderer::PlaceMesh(const DrawItem& item, Color color, bool snapToPixels) {
    const RenderColor tint = ToRenderColor(color);
    vertices_.resize(mesh_.vertices.size());
    for (size_t i = 0; i < mesh_.vertices.size(); ++i) {
        const UIVertex& source = mesh_.vertices[i];
        const Vector3 world = item.localToWorld.MultiplyPoint({source.position.x, source.position.y, 0.0f});
        // World y runs up and output y down: at height 1080 and scale 1, y 100 lands at 980.
        vertices_[i] = {world.x * worldToOutput_.x, outputHeight_ - world.y * worldToOutput_.y, tint, source.uv.x,
                        source.uv.y};
    }
    // An upright picture drawn pixel for pixel stays sharp only on whole pixels.
    if (snapToPixels && !vertices_.empty() && vertices_[0].x == vertices_[1].x && vertices_[1].y == vertices_[2].y) {
        // The whole quad shifts by its first corner's rounding error, so its size is unchanged: a
        // corner at x 10.3 moves everything by −0.3. The test above relies on AddQuad's corner
        // order, where 0 and 1 share the left edge and 1 and 2 the top.
        const float dx = std::round(vertices_[0].x) - vertices_[0].x;
        const float dy = std::round(vertices_[0].y) - vertices_[0].y;
        for (RenderVertex& vertex : vertices_) vertex.x += dx, vertex.y += dy;
    }
}
