#pragma once
// What a drawable needs to put itself on the output: the renderer, its textures and the
// camera's mapping from world units to the output's pixels (origin top-left, y down).

#include <SDL.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/PictureLayout.h"

namespace engine {

class Camera;
class Sprite;
class TextureCache;

// Pixels put on the output while drawing, every copy counted where it lands inside `clip`
// (an overlap counts as often as it is drawn). A copy wholly outside the clip is not made.
struct DrawnPixels {
    SDL_Rect clip{0, 0, 0, 0};
    long long count = 0;
    // Counts a rectangle of output pixels, or the box of a picture filling `area` of it; false
    // when it lies wholly outside the clip.
    bool add(const SDL_Rect& rect, double area = -1.0);
};

struct DrawContext {
    SDL_Renderer* renderer = nullptr;
    TextureCache* textures = nullptr;
    const Camera* camera = nullptr;
    // Output pixels per screen pixel (1 unless the output is not the engine's screen size).
    float outputScaleX = 1.f;
    float outputScaleY = 1.f;
    int outputHeight = 0;
    // Where the camera is drawn from, when not where its transform is (between game frames).
    std::optional<Vec3> eye;
    // When set, drawing puts nothing on the output and grows this rectangle (output pixels,
    // empty to start with) to take in every pixel the drawing could touch.
    SDL_Rect* reach = nullptr;
    // When set too, measuring also tells the output pixels the drawing certainly paints over
    // with opaque pixels, whatever lay under them: an unturned picture, fully opaque and at
    // full alpha, in one piece or in pieces that tile a rectangle, covers all but its edge
    // pixels. Left empty when none.
    SDL_Rect* cover = nullptr;
    // When set too, every copy measured adds the pixels it could touch here: a picture drawn in
    // parts (see drawPicture) tells where each of them lands. With splitTurned, a long turned
    // copy (a tilted plank) adds a row of boxes along its length rather than the one box
    // around it, most of which it leaves alone.
    std::vector<SDL_Rect>* parts = nullptr;
    bool splitTurned = false;
    // When drawing, counts the pixels drawn and skips copies outside its clip.
    DrawnPixels* drawn = nullptr;

    // Output pixels per world unit, across and up.
    float pixelsPerUnitX() const;
    float pixelsPerUnitY() const;
    SDL_FPoint toOutput(Vec3 world) const;

    // Draws a picture centred on a world point at a size in world units (a negative side
    // mirrors it), turned counter-clockwise by rotation degrees and tinted. snapToPixels keeps
    // unrotated pictures drawn at their own size on whole pixels (crisp text).
    void drawSurface(const std::shared_ptr<SDL_Surface>& surface, Vec3 centre, Vec2 size,
                     float rotation, bool flipX, bool flipY, Color tint,
                     bool snapToPixels = false) const;
    // Pieces of a picture over a rectangle centred on a world point (see PictureLayout.h),
    // mirrored and turned as one. Unturned, the pieces' edges land on whole pixels, so that
    // neighbours meet without a gap or an overlap.
    void drawPieces(const std::shared_ptr<SDL_Surface>& surface, Vec3 centre,
                    const std::vector<PicturePiece>& pieces, float rotation, bool flipX, bool flipY,
                    Color tint) const;
    // A sprite over a rectangle placed like drawSurface, filled as `mode` says. The borders of
    // a sliced picture and the copies of a tiled one are the picture's own size times
    // `pieceScale` (the object's scale for a world sprite, 1 for a UI picture).
    // `inParts`: a picture that is mostly empty (a few stars in the dark) is drawn as the
    // separate parts of it that hold any pixels (Sprite::islands()), each a small copy of its
    // own that marks only its own place as changed when it moves.
    void drawPicture(const Sprite& sprite, Vec3 centre, Vec2 size, float rotation, bool flipX,
                     bool flipY, Color tint, DrawMode mode, const Borders& borders, Vec2 pieceScale,
                     bool inParts = false) const;
    // A filled rectangle of the colour, placed like drawSurface.
    void fillRect(Vec3 centre, Vec2 size, float rotation, Color color) const;

private:
    // While measuring: whether the picture about to be copied paints opaquely, and what the
    // copies measured so far cover.
    mutable bool opaqueCopy_ = false;
    mutable bool covers_ = true;      // every copy so far opaque and unturned
    mutable SDL_FRect coverBox_{};    // the copies' bounding box
    mutable double coverArea_ = 0.0;  // and the sum of their areas

    // A picture drawn: a sprite's (its texture made from pixels read only when it has none)
    // or a surface the program made.
    struct Picture {
        const Sprite* sprite = nullptr;
        const std::shared_ptr<SDL_Surface>* surface = nullptr;
        bool present() const;
        const void* key() const;
    };
    void drawWhole(Picture picture, Vec3 centre, Vec2 size, float rotation, bool flipX, bool flipY,
                   Color tint, bool snapToPixels) const;
    void piecesOf(Picture picture, Vec3 centre, const std::vector<PicturePiece>& pieces,
                  float rotation, bool flipX, bool flipY, Color tint) const;
    // The picture's texture tinted, when drawing (none when measuring, or when it fails).
    // A fully opaque picture drawn at full alpha is copied without blending.
    SDL_Texture* tinted(Picture picture, Color tint) const;
    // drawPicture of a picture in parts.
    void drawParts(const Sprite& sprite, Vec3 centre, Vec2 size, float rotation, bool flipX,
                   bool flipY, Color tint, DrawMode mode, Vec2 pieceScale) const;
    // The boxes a measured copy adds to `parts`; `box` is the one around all of it.
    void addParts(const SDL_FRect& dst, float rotation, float margin, const SDL_Rect& box) const;
    // A picture put at dst, turned about its centre: drawn, or its pixels added to `reach`.
    void copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& dst, float rotation,
              int flip) const;
};

}  // namespace engine
