#pragma once
// The textures of one SDL_Renderer, one per surface or sprite. An entry holds what it is known
// by alive (the surface, or the sprite's texture owner), so an address is never reused for
// another picture while its texture is cached; a sprite's pixels are freed once its texture is
// made. Textures that nobody else holds the owner of any more are freed by sweep().

#include <memory>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class Sprite;

class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    // Must run while the renderer still exists.
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The surface's texture, created (with linear filtering) on first use; null if it fails.
    // `opaque`, when given, tells whether every pixel of the picture is fully opaque.
    SDL_Texture* get(const std::shared_ptr<SDL_Surface>& surface, bool* opaque = nullptr);
    // The sprite's texture, made from its pixels (read if need be, then freed) on first use.
    SDL_Texture* get(const Sprite& sprite, bool* opaque = nullptr);
    // Whether the texture known by this surface or sprite key is made already and every pixel
    // of it is fully opaque (false for a picture not uploaded yet).
    bool knownOpaque(const void* key) const;
    void sweep();
    size_t size() const { return entries_.size(); }
    // Textures made so far (pictures uploaded), ever growing.
    unsigned long created() const { return created_; }

private:
    struct Entry {
        std::shared_ptr<const void> owner;
        SDL_Texture* texture;
        bool opaque;
    };
    SDL_Texture* make(const void* key, std::shared_ptr<const void> owner, SDL_Surface* surface,
                      bool* opaque);

    SDL_Renderer* renderer_;
    std::unordered_map<const void*, Entry> entries_;
    bool warned_ = false;
    unsigned long created_ = 0;
};

}  // namespace engine
