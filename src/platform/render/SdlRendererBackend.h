// SdlRendererBackend: the drawing both SDL backends share, through an SDL_Renderer:
// textures, triangles, clearing and reading the frame back as PNG. WindowRenderBackend
// gives it a window's renderer, OffscreenRenderBackend a software renderer over a
// surface; each adds its output size and how a frame ends.
//
// Speed on the software renderer, where most widgets are upright rectangles:
// - a mesh made only of upright quads with one colour (plain, stretched and sliced images,
//   bars, labels) is drawn as rectangle copies, which SDL blits several times faster
//   than general triangles; everything else (turned, radial fills) goes to
//   SDL_RenderGeometry;
// - pictures are stored top row first, as SDL keeps them, so copies need no flip (flipped
//   copies take SDL's slow rotating path);
// - a picture without transparent pixels drawn without transparency is copied, not blended;
// - on the software renderer a picture drawn at another size is scaled once into a picture
//   of the drawn size, kept while it is drawn every few frames (and only at its latest size
//   unless two sizes are drawn in one frame): SDL would otherwise scale
//   it into a fresh temporary surface at every copy, and the scaling is most of the cost.
//   The kept picture is blended exactly as SDL blends its temporary one, so the pixels
//   are the same;
// - where the output is a surface in memory (offscreen), untinted or only faded pictures
//   (scaled ones, and unscaled ones with transparency such as labels) are kept likewise and
//   blended onto it by our own code, four pixels at a time, with the arithmetic of SDL's
//   blenders (same pixels, without their branches for every pixel);
// - there too, turned pictures are drawn by our own code as SDL's triangle filler draws
//   them (RasterMesh): one that keeps its shape (a tilted tile) is painted once and blended
//   from then on, where SDL would fill its triangles again at every frame, several times
//   slower; one still turning is blended as it is painted;
// - on the software renderer the clear waits for the first draw and is left out when that
//   draw is an opaque picture over the whole output (a full-screen background).
#pragma once

#include "platform/render/RasterMesh.h"
#include "platform/render/RenderBackend.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

class SdlRendererBackend : public RenderBackend {
public:
    ~SdlRendererBackend() override;

    TextureHandle CreateTexture(int width, int height, const std::uint8_t* rgba) override;
    void DestroyTexture(TextureHandle texture) override;
    bool BeginFrame(Color clear) override;
    void DrawTriangles(TextureHandle texture, std::span<const RenderVertex> vertices,
                       std::span<const std::uint32_t> indices) override;
    bool SavePng(const std::string& path) override;
    // Turned meshes drawn by our own code in the last few frames (see above), for the tests
    // that compare them with SDL's.
    size_t tiltedPictureCount() const { return tilted_.size(); }

protected:
    SdlRendererBackend() = default;
    // Takes ownership; destroyed before the derived class's window or surface.
    void AdoptRenderer(SDL_Renderer* renderer);
    SDL_Renderer* renderer() const { return renderer_; }
    // Destroys the renderer (and every texture with it) now.
    void DestroyRenderer();
    // Clears the output now if BeginFrame's clear is still waiting; every EndFrame calls it.
    void ClearIfPending();
    // The RGBA32 surface the software renderer draws into, which this class may then also
    // write directly; null (the default) when there is none.
    void SetDirectTarget(SDL_Surface* surface) { directTarget_ = surface; }

private:
    struct TextureInfo {
        int width = 0;
        int height = 0;
        bool opaque = false;
        // Every pixel opaque white (a plain panel or mask picture, coloured by its tint).
        bool white = false;
    };

    // A region of a texture (pixels, top row first) scaled to a size in whole output pixels.
    struct ScaledKey {
        TextureHandle source = 0;
        int left = 0;
        int top = 0;
        int regionWidth = 0;
        int regionHeight = 0;
        int width = 0;
        int height = 0;
        bool operator==(const ScaledKey&) const = default;
    };
    struct ScaledKeyHash {
        size_t operator()(const ScaledKey& key) const;
    };
    struct ScaledPicture {
        SDL_Texture* texture = nullptr;  // null while only `pixels` are needed
        std::uint64_t lastFrame = 0;
        std::vector<std::uint32_t> pixels;  // RGBA32, only with a direct target
        // `pixels` hold one colour for each row: a stretched panel's middle, a screen's worth
        // of pixels that differ only from row to row, kept in a few kilobytes.
        bool oneColourARow = false;
        // Every pixel, `width` a row.
        std::vector<std::uint32_t> Expanded(int width) const;
    };
    // A turned mesh of a texture painted as SDL would fill it, straight alpha.
    struct TiltedPicture {
        TextureHandle source = 0;
        RasterMesh mesh;
        std::vector<std::uint32_t> pixels;  // the mesh's box, RGBA32; none while it changes shape
        std::uint64_t lastFrame = 0;
    };
    // How pixels of our own go onto the direct target, each as one of SDL's blitters would.
    enum class DirectBlend {
        Replace,  // a copy without blending
        Copy,     // SDL's blended copy: (s·a >> 8) + (d·(255 − a) >> 8)
        Divided,  // SDL's modulated copy and triangle filler: s·a / 255 + d·(255 − a) / 255
    };
    // Scaled and tilted pictures not drawn in this many frames are dropped.
    static constexpr std::uint64_t SCALED_KEEP_FRAMES = 3;
    // The most a picture's upload stages at a time.
    static constexpr size_t STAGING_BYTES = 256 * 1024;

    // Draws the mesh as rectangle copies, each quad's edges moved to the nearest pixel
    // boundaries; false (drawing nothing) when it is not made of upright, unmirrored quads
    // of one colour whose picture regions fall on whole pixels.
    bool DrawAsRectangles(TextureHandle texture, std::span<const RenderVertex> vertices,
                          std::span<const std::uint32_t> indices);
    // The picture `key` names, made on first use; null when it cannot be made (the caller
    // then lets SDL scale).
    ScaledPicture* ScaledPictureFor(const ScaledKey& key);
    // The picture's texture, made from its pixels when it has none yet; null when it
    // cannot be made.
    SDL_Texture* TextureOf(ScaledPicture& picture, int width, int height);
    // Puts `width` × `height` RGBA32 `pixels` (or, `oneColourARow`, one for each row), faded
    // to `fade` (only with Divided), onto the direct target at `left`, `top`, where they lie
    // wholly inside.
    void DrawDirect(const std::uint32_t* pixels, bool oneColourARow, int left, int top, int width, int height,
                    DirectBlend blend, std::uint8_t fade = 255);
    // Draws a turned textured mesh by our own code: from its tilted picture, painted when the
    // mesh keeps its shape from one frame to the next, else blended as it is painted. False
    // (drawing nothing) where SDL must draw it: no direct target, a mesh SDL would not fill as
    // triangles.
    bool DrawTilted(TextureHandle texture, std::span<const RenderVertex> vertices, std::span<const std::uint32_t> indices);
    // Blends `mesh` onto the direct target triangle after triangle, as SDL's filler does.
    void BlendTilted(const RasterMesh& mesh, const std::uint32_t* texels);
    // Blends `color` over a rectangle of the direct target's pixels, as SDL's fill would.
    void FillDirect(int left, int top, int width, int height, RenderColor color);
    void DropScaledPictures(TextureHandle source);
    void DropStaleScaledPictures();
    void DrawGeometry(TextureHandle texture, std::span<const RenderVertex> vertices,
                      std::span<const std::uint32_t> indices);

    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* directTarget_ = nullptr;
    bool software_ = false;
    bool clearPending_ = false;
    RenderColor clearColor_;
    std::uint64_t frame_ = 0;
    std::unordered_map<TextureHandle, TextureInfo> textures_;
    std::unordered_map<ScaledKey, ScaledPicture, ScaledKeyHash> scaled_;
    std::vector<TiltedPicture> tilted_;  // few: the turned pictures on the screen
    std::vector<std::uint8_t> rows_;       // scratch: a band of a picture's rows, top row first
    std::vector<std::uint32_t> oneRow_;    // scratch: a row of one colour
    std::vector<RenderVertex> flipped_;    // scratch: vertices with v counted from the top
};
