#pragma once
// Every picture of the process, by name. A name is loaded from <assetDir>/images/<name>.png on
// first use and kept for the rest of the process, so the pointers handed out never dangle. A
// picture that is missing or unreadable logs one warning and is null from then on.

#include <map>
#include <memory>
#include <string>

#include "engine/render/Sprite.h"

struct SDL_Surface;

namespace engine {

class SpriteLibrary {
public:
    // The SVG art is drawn in world units and rasterised at this many pixels per unit.
    static constexpr float kPixelsPerUnit = 32.f;

    static SpriteLibrary& shared();

    // Folder holding images/ and fonts/. Pictures already loaded stay; names that were missing
    // are looked for again.
    void setAssetDir(std::string dir);
    const std::string& assetDir() const { return assetDir_; }

    // The picture of this name, or null (with one warning) when it cannot be loaded.
    const Sprite* get(const std::string& name);
    // Registers a picture made by the program, taking ownership of the surface. A name already
    // in use gets the new picture under the same pointer.
    const Sprite* add(const std::string& name, SDL_Surface* surface,
                      float pixelsPerUnit = kPixelsPerUnit);

private:
    SpriteLibrary() = default;
    const Sprite* store(const std::string& name, SDL_Surface* surface, float pixelsPerUnit);

    std::string assetDir_ = "assets";
    std::map<std::string, std::unique_ptr<Sprite>> sprites_;  // null: known to be missing
};

}  // namespace engine
