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

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace engine {

class Camera;
class Drawable;
class Engine;
class TextureCache;
struct DrawContext;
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
    // Canvas pixels the last drawFrame drew again (rectangles that overlap count twice).
    long long redrawnPixels() const { return redrawn_; }

    void releaseTextures(SDL_Renderer* renderer);
    // Textures held for this renderer (for tests and tools).
    size_t textureCount(SDL_Renderer* renderer) const;
    // Textures made for this renderer so far: a frame that made some uploaded pictures.
    unsigned long texturesMade(SDL_Renderer* renderer) const;

private:
    // What a drawable showed when the canvas was last drawn.
    struct Shown {
        const Drawable* drawable;
        std::optional<std::uint64_t> look;  // none: unknown, drawn again every frame
        SDL_Rect reach;                     // canvas pixels it may touch
        SDL_Rect cover;                     // canvas pixels it paints opaquely, if any
        int stillFor = 0;                   // frames it has shown the same
    };
    struct Canvas {
        SDL_Renderer* renderer = nullptr;
        SDL_Texture* texture = nullptr;  // none: drawn on the output itself, in `area`
        int width = 0, height = 0;
        SDL_Rect area{0, 0, 0, 0};
        bool valid = false;  // holds the frame of `frame` and `shown`
        std::uint64_t frame = 0;
        std::vector<Shown> shown;
    };

    TextureCache& textures(SDL_Renderer* renderer);
    bool makeCanvas(SDL_Renderer* renderer, int width, int height);
    // Draws again what changed into the canvas (its texture, or `area` of the output); returns
    // whether anything did.
    bool updateCanvas(Engine& engine, SDL_Renderer* renderer, const SDL_Rect& area, float alpha);
    // Where the drawable stood among the last frame's (`i` now), if it was drawn then.
    std::optional<size_t> shownBefore(size_t i, const Drawable* drawable);
    bool makeLayer(SDL_Renderer* renderer, int width, int height);
    void dropLayer();
    bool makeTop(SDL_Renderer* renderer, int width, int height);
    void dropTop();
    // Whether the rectangle may be drawn from the upper layer whose members `in` marks (every
    // member reaching into it lies below everything else that does), and how many pictures
    // are then drawn over it.
    bool topFits(const SDL_Rect& rect, const std::vector<char>& in, size_t& draws) const;
    // Pictures drawn into the rectangle over the still layer (or from nothing).
    size_t drawsOverLayer(const SDL_Rect& rect) const;
    // Pictures the rectangle takes drawn from a layer (or from nothing), the copy counted.
    size_t usualDraws(const SDL_Rect& rect) const;
    // Draws the rectangle again: from the topmost picture above the still layer that covers a
    // good part of it opaquely, there, since nothing under it shows; the rest as usual.
    void drawRect(const SDL_Rect& rect, const std::vector<DrawnItem>& items,
                  const DrawContext& context, const Camera* camera, int depth);
    // The least area a cover must hide for its part of a rectangle to be drawn apart.
    static constexpr long long kCoverMinArea = 64 * 64;
    // A picture drawn into a rectangle costs its set-up, as much as drawing this many pixels.
    static constexpr long long kDrawCost = 1024;
    // The final step: the canvas onto the output.
    void copyCanvas(SDL_Renderer* renderer, const SDL_Rect& band);
    void dropCanvas();

    std::map<SDL_Renderer*, std::unique_ptr<TextureCache>> caches_;
    unsigned long frames_ = 0;
    // The leading items that stood still this many frames, at least this many of them, get a
    // layer.
    static constexpr int kLayerAfter = 30;
    static constexpr size_t kLayerMinItems = 2;
    struct Layer {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        size_t count = 0;  // the leading items it stands for
    };

    // The upper still layer: every picture that has shown the same for a while, wherever it
    // lies in the stack, drawn once. Where only pictures above all of them change (a hand
    // moving over a still shade that also covers a flickering flame), they are drawn over it
    // and nothing else is.
    struct TopLayer {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        std::vector<const Drawable*> members;  // sorted by address
    };

    Canvas canvas_;
    Layer layer_;
    TopLayer top_;
    int topWait_ = 0;            // frames since the upper layer was made or went
    std::vector<char> inTop_;    // per item of this frame: a member of the upper layer
    std::vector<char> wouldBe_;  // per item: still long enough to join one
    // How many leading items were the same as the frame before, in each of the last frames.
    std::array<size_t, kLayerAfter> recentSteady_{};
    size_t recentAt_ = 0;      // where the next frame's goes
    size_t recentFrames_ = 0;  // frames noted since the canvas was last drawn whole
    bool outputKept_ = false;
    bool noCanvas_ = false;  // the renderer cannot draw into textures: frames are drawn whole
    long long redrawn_ = 0;
    // The last frame's drawables by address, for those that moved in the order (kept to
    // spare an allocation a frame).
    std::vector<std::pair<const Drawable*, size_t>> byDrawable_;
    // This frame's items, what they show and which of last frame's are kept: buffers used
    // again each frame.
    std::vector<DrawnItem> items_;
    std::vector<Shown> spareShown_;
    std::vector<char> kept_;
    SDL_Renderer* clipChecked_ = nullptr;  // the renderer clipsExactly_ tells of
    bool clipsExactly_ = true;
};

}  // namespace engine
