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

    // Draws the current node tree and shows it; false when the backend skipped the frame.
    bool DrawFrame();
    // Draws the current node tree, writes it to `path` as PNG and shows it.
    bool SaveScreenshot(const std::string& path);

    Color clearColor = Color::black();

    RenderBackend& backend() { return backend_; }
    const TextureCache& textures() const { return textures_; }
    // Null without a rasterizer.
    const LabelCache* labels() const { return labels_.get(); }
    // Graphics drawn in the last frame.
    int drawnCount() const { return drawnCount_; }

private:
    bool Draw(const std::string* pngPath);
    void DrawGraphic(const DrawItem& item);
    // Places mesh_ by `item`'s world matrix into vertices_, tinted `color`.
    void PlaceMesh(const DrawItem& item, Color color, bool snapToPixels);

    RenderBackend& backend_;
    TextureCache textures_;
    std::unique_ptr<LabelCache> labels_;
    DrawList drawList_;
    UIMesh mesh_;
    std::vector<RenderVertex> vertices_;
    TriangleClipper clipper_;
    Vector2 worldToOutput_{1.0f, 1.0f};
    float outputHeight_ = 0.0f;
    int drawnCount_ = 0;
    Engine* engine_ = nullptr;
    int hookId_ = 0;
};
