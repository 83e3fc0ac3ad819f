// Renderer: draws the widgets of every loaded scene through a RenderBackend, back to
// front in DrawList order (which is also the order the event system hits them in).
//
// Per drawn graphic: its mesh (Graphic::BuildMesh: simple, sliced, filled, preserved
// aspect) placed by the node's world matrix (position, rotation, scale), its colour
// multiplied by the alpha of the canvas groups above it, its picture from TextureCache.
// A material whose float Material::GREY_AMOUNT is above 0 draws it that much grey. Labels are
// pictures from LabelCache, drawn at the canvas's scale so they stay sharp, placed in
// their rectangle by their alignment.
//
// World space is screen pixels (see Canvas), stretched onto the backend's output should
// the two sizes differ.
//
// A frame is first laid out (meshes, pictures, labels) and drawn only when that layout
// differs from the frame last shown, when a picture was uploaded since, or when the
// backend lost what it showed: an idle screen costs its layout, not its drawing.
#pragma once

#include "platform/render/LabelCache.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/TextureCache.h"
#include "platform/render/TriangleClipper.h"
#include "platform/widgets/DrawList.h"
#include "platform/widgets/UIMesh.h"

#include <memory>
#include <string>
#include <vector>

class Engine;
class Text;

class Renderer {
public:
    // Without a rasterizer, labels are not drawn. Both must outlive the renderer.
    Renderer(RenderBackend& backend, TextRasterizer* rasterizer);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Joins `engine`'s render phase, so every frame is drawn and shown. The engine must
    // outlive the renderer, or Detach first.
    void Attach(Engine& engine);
    void Detach();

    // Draws the current node tree and shows it; false when nothing was drawn: the frame is
    // the one last shown, or the backend skipped it.
    bool DrawFrame();
    // The next DrawFrame draws even when nothing changed (to measure a whole frame).
    void RedrawNextFrame() { lastShown_.valid = false; }
    // Draws the current node tree, writes it to `path` as PNG and shows it.
    bool SaveScreenshot(const std::string& path);

    Color clearColor = Color::black();

    RenderBackend& backend() { return backend_; }
    const TextureCache& textures() const { return textures_; }
    // Null without a rasterizer.
    const LabelCache* labels() const { return labels_.get(); }
    // Graphics laid out in the last frame.
    int drawnCount() const { return drawnCount_; }
    // Frames drawn and shown since the renderer was made.
    long long shownCount() const { return shownCount_; }
    // Whether the last DrawFrame drew (false: it found the frame unchanged or was skipped).
    bool lastFrameDrawn() const { return lastFrameDrawn_; }

    // The style `label` is drawn in: at its size on the output (`pixelScale` output pixels
    // a canvas unit), its lines broken to fit its rectangle (`rectSize` canvas units), which a
    // best-fit label also fits its height to. The colour is left to the caller, as greying
    // and fading decide it.
    static TextStyle LabelStyle(const Text& label, Vector2 rectSize, float pixelScale);

private:
    // One graphic's triangles in a frame's layout.
    struct DrawCommand {
        TextureHandle texture = 0;
        std::uint32_t firstVertex = 0;
        std::uint32_t vertexCount = 0;
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
        bool operator==(const DrawCommand&) const = default;
    };
    // Everything a frame sends to the backend, and what its pictures were made from.
    struct FrameLayout {
        std::vector<DrawCommand> commands;
        std::vector<RenderVertex> vertices;
        std::vector<std::uint32_t> indices;
        PixelSize output;
        RenderColor clear;
        long long uploads = 0;  // pictures uploaded until then (a new one may reuse a handle)
        bool valid = false;
        bool SameAs(const FrameLayout& other) const;
        void Clear();
    };

    bool Draw(const std::string* pngPath);
    void LayOut();
    void LayOutGraphic(const DrawItem& item);
    // Appends one graphic's triangles to the frame's layout.
    void AddCommand(TextureHandle texture, std::span<const RenderVertex> vertices, std::span<const std::uint32_t> indices);
    // Places mesh_ by `item`'s world matrix into vertices_, tinted `color`.
    void PlaceMesh(const DrawItem& item, Color color, bool snapToPixels);

    RenderBackend& backend_;
    TextureCache textures_;
    std::unique_ptr<LabelCache> labels_;
    DrawList drawList_;
    UIMesh mesh_;
    std::vector<RenderVertex> vertices_;
    TriangleClipper clipper_;
    FrameLayout layout_;     // the frame being drawn
    FrameLayout lastShown_;  // the frame the output shows
    Vector2 worldToOutput_{1.0f, 1.0f};
    float outputHeight_ = 0.0f;
    int drawnCount_ = 0;
    long long shownCount_ = 0;
    bool lastFrameDrawn_ = false;
    Engine* engine_ = nullptr;
    int hookId_ = 0;
};
