#pragma once
// Draws a frame: clears with the main camera's background colour, then draws every drawable of
// the shown objects of the current and the kept scene through that camera. Order: by sorting
// order (a canvas element takes its canvas's), world sprites before canvas elements of the same
// order, then hierarchy order (current scene first, then the kept one).
//
// Textures belong to one SDL_Renderer: the scene renderer keeps them per renderer. Call
// releaseTextures(renderer) before destroying a renderer it drew with; the destructor frees
// the textures of every renderer still known, so those renderers must still exist then.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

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

    // alpha: how far from the previous game frame to the current one the objects are drawn
    // (see DrawnPoses); 1, the current frame exactly, unless the engine remembers poses.
    void draw(Engine& engine, SDL_Renderer* renderer, float alpha = 1.f);
    // What the next draw would show, as a hash: equal values draw equal pixels. None when
    // something shown cannot tell its look (then every frame counts as new).
    std::optional<std::uint64_t> look(Engine& engine, float alpha = 1.f) const;
    void releaseTextures(SDL_Renderer* renderer);
    // Textures held for this renderer (for tests and tools).
    size_t textureCount(SDL_Renderer* renderer) const;

    // With layer caching (a window that draws with one renderer), the bottom items that stay
    // the same from frame to frame are drawn once into a texture that stands for them.
    void setLayerCaching(bool on);
    // Items the cached layer stands for in the last frame drawn (0: none).
    size_t layerItems() const { return layer_.count; }

private:
    // Items of a layer: fewer are not worth a texture; more that stood still this many frames
    // make it grow.
    static constexpr size_t kLayerMinItems = 2;
    static constexpr int kLayerGrowAfter = 30;
    struct Layer {
        SDL_Renderer* renderer = nullptr;
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        std::uint64_t frame = 0;
        size_t count = 0;
        std::vector<std::optional<std::uint64_t>> looks;
    };
    // Draws the layer (rebuilt first if need be) and returns how many items it stands for.
    size_t drawStaticLayer(Engine& engine, SDL_Renderer* renderer,
                           const std::vector<DrawnItem>& items, const DrawContext& context,
                           const std::function<void()>& clear);
    void dropLayer();

    std::map<SDL_Renderer*, std::unique_ptr<TextureCache>> caches_;
    unsigned long frames_ = 0;
    bool layerCaching_ = false;
    Layer layer_;
    std::uint64_t previousFrame_ = 0;
    std::vector<std::optional<std::uint64_t>> previousLooks_;
    int grownFor_ = 0;
};

}  // namespace engine
