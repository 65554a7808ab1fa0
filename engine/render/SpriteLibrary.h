#pragma once
// Every picture of the process, by name. The build rasterises each picture at a few densities
// into <assetDir>/images/<pixels per unit>/<name>.webp (a .png is read too); the library reads
// those of the density nearest above the screen's need (a picture only in images/ itself
// counts as 32 per unit).
// A name gets its Sprite on first lookup and keeps it for the rest of the process, so the
// pointers handed out never dangle; its pixels are decoded when first drawn and freed by trim()
// when no scene shows them. A picture that is missing or unreadable logs one warning and is null
// from then on.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"

struct SDL_Surface;

namespace engine {

class SpriteLibrary {
public:
    // The density of a picture kept in images/ itself, and of those the program makes.
    static constexpr float kPixelsPerUnit = 32.f;

    static SpriteLibrary& shared();

    // Folder holding images/ and fonts/. Pictures already looked up stay; names that were
    // missing are looked for again.
    void setAssetDir(std::string dir);
    const std::string& assetDir() const { return assetDir_; }

    // The screen's pixels per world unit: pictures are read at the first density at or above
    // it (the highest there is when none is). Pictures already looked up move to the new
    // density, under the same pointers, when it changes.
    void setScreenPixelsPerUnit(float pixelsPerUnit);
    // The density pictures are read at now (0 when the folder has no density folders).
    int density() const { return density_; }
    // The densities the asset folder holds, lowest first.
    const std::vector<int>& densities() const { return densities_; }

    // The picture of this name, or null (with one warning) when it cannot be found.
    const Sprite* get(const std::string& name);
    // Registers a picture made by the program, taking ownership of the surface. A name already
    // in use gets the new picture under the same pointer.
    const Sprite* add(const std::string& name, SDL_Surface* surface,
                      float pixelsPerUnit = kPixelsPerUnit);

    // Frees the pixels of every picture from a file that is not in keep.
    void trim(const std::set<const Sprite*>& keep);
    // Bytes of decoded pixels held now.
    size_t pixelBytes() const;

private:
    SpriteLibrary() = default;
    void findDensities();
    int chooseDensity(float pixelsPerUnit) const;
    // The file of name at the current density and its density, or false when there is none.
    bool locate(const std::string& name, std::string& path, float& pixelsPerUnit) const;
    // A lazily read sprite of the file at path, or null with a warning.
    std::unique_ptr<Sprite> open(const std::string& name) const;

    std::string assetDir_ = "assets";
    std::vector<int> densities_;
    int density_ = 0;
    float screenPixelsPerUnit_ = 0.f;  // 0: not told; the highest density is used
    std::map<std::string, std::unique_ptr<Sprite>> sprites_;  // null: known to be missing
};

}  // namespace engine
