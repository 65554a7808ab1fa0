#pragma once
// Draws a sprite in the world: at `size` (the sprite's own size unless set) times the object's
// scale, centred on the object, turned with it, tinted by color (alpha included) and optionally
// mirrored. Sliced or tiled, the borders and the repeated picture are the picture's own size
// times the object's scale too.

#include <optional>
#include <string>

#include "engine/render/Drawable.h"
#include "engine/render/PictureLayout.h"

namespace engine {

class Sprite;

class SpriteRenderer : public Drawable {
public:
    const char* typeName() const override { return "SpriteRenderer"; }
    void describe(Fields& f) const override;
    void draw(const DrawContext& context, const Pose& pose) const override;
    void addLook(LookHash& hash) const override;
    int worldSortingOrder() const override { return sortingOrder; }
    bool isUIElement() const override { return false; }

    // Name of the sprite shown, "" when none.
    std::string spriteName() const;
    // Size in world units at scale 1.
    Vec2 baseSize() const;

    const Sprite* sprite = nullptr;  // owned by the sprite library
    Color color;
    bool flipX = false;
    bool flipY = false;
    int sortingOrder = 0;  // higher draws on top
    std::optional<Vec2> size;
    DrawMode drawMode = DrawMode::Simple;
    Borders border;  // of a sliced picture, at scale 1
    // Drawn as the parts of the picture that hold pixels (a star field: see
    // DrawContext::drawPicture), unless sliced.
    bool inParts = false;
};

}  // namespace engine
