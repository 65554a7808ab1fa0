#pragma once
// A UI picture in world units: the sprite at `size` (the sprite's own size unless set) times
// the object's scale, tinted by color. Without a sprite it is a plain rectangle of the colour,
// one world unit square unless a size is set.

#include <optional>
#include <string>

#include "engine/render/Drawable.h"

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
};

}  // namespace engine
