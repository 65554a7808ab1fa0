#pragma once
// Draws a frame: clears with the main camera's background colour, then draws every drawable of
// the shown objects of the current and the kept scene through that camera. Order: by sorting
// order (a canvas element takes its canvas's), world sprites before canvas elements of the same
// order, then hierarchy order (current scene first, then the kept one).
//
// Textures belong to one SDL_Renderer: the scene renderer keeps them per renderer. Call
// releaseTextures(renderer) before destroying a renderer it drew with; the destructor frees
// the textures of every renderer still known, so those renderers must still exist then.

#include <map>
#include <memory>

struct SDL_Renderer;

namespace engine {

class Engine;
class TextureCache;

class SceneRenderer {
public:
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    void draw(Engine& engine, SDL_Renderer* renderer);
    void releaseTextures(SDL_Renderer* renderer);
    // Textures held for this renderer (for tests and tools).
    size_t textureCount(SDL_Renderer* renderer) const;

private:
    std::map<SDL_Renderer*, std::unique_ptr<TextureCache>> caches_;
    unsigned long frames_ = 0;
};

}  // namespace engine
