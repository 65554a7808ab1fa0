#pragma once
// Draws a frame: clears with the main camera's background colour, then draws every drawable of
// the shown objects of the current and the kept scene through that camera. Order: by sorting
// order (a canvas element takes its canvas's), world sprites before canvas elements of the same
// order, then hierarchy order (current scene first, then the kept one).
//
// A window draws through drawFrame(): the scene is kept drawn in a canvas (a texture of the
// band's size, or the window itself where it keeps its pixels), and each frame only the
// rectangles where something shown changed since the canvas was last drawn are drawn again
// (cleared, then every drawable reaching into them, bottom to top, clipped to them; where an
// opaque picture hides a large part of one, that part from the picture up), which
// gives the same pixels as drawing everything (SDL's software renderer, whose clipping of
// scaled pictures is not exact, draws a changed frame whole). A frame where nothing changed
// draws nothing at all.
//
// Textures belong to one SDL_Renderer: the scene renderer keeps them per renderer. Call
// releaseTextures(renderer) before destroying a renderer it drew with; the destructor frees
// the textures of every renderer still known, so those renderers must still exist then.

#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/render/DrawContext.h"
#include "engine/render/ShownItem.h"
#include "engine/render/StillLayers.h"

namespace engine {

class Camera;
class DirtyRegion;
class Drawable;
class Engine;
class TextureCache;
struct DrawnItem;

class SceneRenderer {
public:
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Draws the whole frame into the renderer's target, scaled to its viewport. alpha: how far
    // from the previous game frame to the current one the objects are drawn (see DrawnPoses);
    // 1, the current frame exactly, unless the engine remembers poses.
    void draw(Engine& engine, SDL_Renderer* renderer, float alpha = 1.f);
    // What the next draw would show, as a hash: equal values draw equal pixels. None when
    // something shown cannot tell its look (then every frame counts as new).
    std::optional<std::uint64_t> look(Engine& engine, float alpha = 1.f) const;

    // Brings the canvas up to date (all of it drawn anew when `force` asks: the window was
    // exposed, or the renderer lost its textures) and, when it changed, puts it on the
    // renderer's output in `band`, the rest of the output black. Returns
    // whether the output was drawn, so is worth presenting.
    bool drawFrame(Engine& engine, SDL_Renderer* renderer, const SDL_Rect& band, float alpha = 1.f,
                   bool force = false);
    // Whether the renderer's output keeps its pixels from one present to the next (see
    // outputKeepsPixels()): then it is the canvas itself, and only what changed is drawn into
    // it, with no copy.
    void setOutputKept(bool kept);
    // Whether a frame that changed is drawn whole straight onto the output, with no canvas
    // (see outputDrawnWhole()): where switching render targets costs more than drawing it all.
    void setDrawnWhole(bool whole);
    // Canvas pixels the last drawFrame drew again (rectangles that overlap count twice).
    long long redrawnPixels() const { return redrawn_; }
    // Pixels the last drawFrame put anywhere: fills, every picture as often as it was
    // drawn over another, the still layers made and the canvas copied to the output.
    long long drawnPixels() const { return drawn_.count; }

    void releaseTextures(SDL_Renderer* renderer);
    // Textures held for this renderer (for tests and tools).
    size_t textureCount(SDL_Renderer* renderer) const;
    // Textures made for this renderer so far: a frame that made some uploaded pictures.
    unsigned long texturesMade(SDL_Renderer* renderer) const;

private:
    struct Canvas {
        SDL_Renderer* renderer = nullptr;
        SDL_Texture* texture = nullptr;  // none: drawn on the output itself, in `area`
        int width = 0, height = 0;
        SDL_Rect area{0, 0, 0, 0};
        bool valid = false;  // holds the frame of `frame` and `shown`
        std::uint64_t frame = 0;
        std::vector<ShownItem> shown;
    };
    // What changed since the canvas was last drawn, besides where.
    struct Changes {
        size_t steady = 0;    // leading items the same as last frame, in their places
        bool inOrder = true;  // the items kept from last frame stack as they did
    };

    TextureCache& textures(SDL_Renderer* renderer);
    bool makeCanvas(SDL_Renderer* renderer, int width, int height);
    // Draws again what changed into the canvas (its texture, or `area` of the output); returns
    // whether anything did.
    bool updateCanvas(Engine& engine, SDL_Renderer* renderer, const SDL_Rect& area, float alpha);
    // What each of this frame's items looks like and which pixels it may touch, into
    // spareShown_.
    void measureItems(const DrawContext& context, bool whole);
    // Where the measured items differ from what the canvas shows, into `dirty`.
    Changes findChanges(DirtyRegion& dirty, bool whole);
    // Grows the changed rectangles until every picture from `first` on that they reach lies
    // wholly within each of them (a renderer that clips scaled pictures inexactly).
    void keepPicturesWhole(DirtyRegion& dirty, size_t first);
    // Where the drawable stood among the last frame's (`i` now), if it was drawn then.
    std::optional<size_t> shownBefore(size_t i, const Drawable* drawable);
    // Draws the changed rectangles into the canvas, after a still layer due this frame: a lower
    // one of the `lower` leading items, or else an upper one if worth it.
    void paint(SDL_Renderer* renderer, const SDL_Rect& area, DirtyRegion& dirty,
               const DrawContext& context, const Camera* camera, size_t lower, bool whole);
    void paintStillLayer(SDL_Renderer* renderer, const std::vector<SDL_Rect>& rects,
                         const DrawContext& context, const Camera* camera, size_t lower);
    // Draws the rectangle again: from the topmost picture above the lower still layer that
    // covers a good part of it opaquely, there, since nothing under it shows; the rest as usual.
    void drawRect(const SDL_Rect& rect, const DrawContext& context, const Camera* camera,
                  int depth);
    // The cover part of drawRect: whether a cover was worth it, and the rectangle so drawn.
    bool drawAroundCover(const SDL_Rect& rect, const DrawContext& context, const Camera* camera,
                         int depth);
    // The least area a cover must hide for its part of a rectangle to be drawn apart.
    static constexpr long long kCoverMinArea = 64 * 64;
    // A picture drawn into a rectangle costs its set-up, as much as drawing this many pixels.
    static constexpr long long kDrawCost = 1024;
    // The final step: the canvas onto the output.
    void copyCanvas(SDL_Renderer* renderer, const SDL_Rect& band);
    // Everything straight into the band of the output, the rest black.
    void drawWhole(Engine& engine, SDL_Renderer* renderer, const SDL_Rect& band, float alpha);
    // drawWhole, unless the output shows this look in this band already; whether it drew.
    bool drawWholeIfChanged(Engine& engine, SDL_Renderer* renderer, const SDL_Rect& band,
                            float alpha, bool force);
    void dropCanvas();

    std::map<SDL_Renderer*, std::unique_ptr<TextureCache>> caches_;
    unsigned long frames_ = 0;
    Canvas canvas_;
    StillLayers layers_;
    bool outputKept_ = false;
    bool noCanvas_ = false;  // the renderer cannot draw into textures: frames are drawn whole
    bool drawnWhole_ = false;
    std::optional<std::uint64_t> wholeLook_;  // what drawWholeIfChanged last drew, and where
    SDL_Rect wholeBand_{0, 0, 0, 0};
    long long redrawn_ = 0;
    DrawnPixels drawn_;
    // The last frame's drawables by address, for those that moved in the order (kept to
    // spare an allocation a frame).
    std::vector<std::pair<const Drawable*, size_t>> byDrawable_;
    // This frame's items, what they show and which of last frame's are kept: buffers used
    // again each frame.
    std::vector<DrawnItem> items_;
    std::vector<ShownItem> spareShown_;
    std::vector<SDL_Rect> spareParts_;
    std::vector<char> kept_;
    SDL_Renderer* clipChecked_ = nullptr;  // the renderer clipsExactly_ tells of
    bool clipsExactly_ = true;
};

}  // namespace engine
