#pragma once
// A UI picture in world units: the sprite at `size` (the sprite's own size unless set) times
// the object's scale, tinted by color. Without a sprite it is a plain rectangle of the colour,
// one world unit square unless a size is set. Sliced or tiled, the borders and the repeated
// picture keep the picture's own world size whatever the object's scale: the scale sizes the
// rectangle only, as for a panel stretched to the screen.

#include <optional>
#include <string>

#include "engine/render/Drawable.h"
#include "engine/render/PictureLayout.h"

namespace engine {

class Sprite;

class UIImage : public Drawable {
public:
    const char* typeName() const override { return "Image"; }
    void describe(Fields& f) const override;
    void draw(const DrawContext& context, const Pose& pose) const override;
    void addLook(LookHash& hash) const override;

    std::string spriteName() const;
    // Size in world units at scale 1.
    Vec2 baseSize() const;

    const Sprite* sprite = nullptr;  // owned by the sprite library
    Color color;
    std::optional<Vec2> size;
    bool flipX = false;
    bool flipY = false;
    DrawMode drawMode = DrawMode::Simple;
    Borders border;  // of a sliced picture
};

}  // namespace engine
