/*
 * Hands a picture, its tint and its layout to the draw context at a given pose, and reports those
 * same settings by name and as a hash of the look. All three paths take their size from
 * baseSize(), so a size override and the picture's own size are treated alike.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Fields.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawContext.h"
#include "engine/render/LookHash.h"
#include "engine/render/Sprite.h"

namespace engine {

std::string SpriteRenderer::spriteName() const {
    return sprite ? sprite->name() : std::string();
}

Vec2 SpriteRenderer::baseSize() const {
    if (size) return *size;
    return sprite ? sprite->size() : Vec2{};
}

void SpriteRenderer::describe(Fields& f) const {
    f.add("sprite", sprite);
    f.add("color", color);
    f.add("flipX", flipX);
    f.add("flipY", flipY);
    f.add("sortingOrder", sortingOrder);
    f.add("size", baseSize());
    f.add("drawMode", drawModeName(drawMode));
    if (drawMode == DrawMode::Sliced) {
        f.add("border", std::vector<float>{border.left, border.bottom, border.right, border.top});
    }
    if (inParts) f.add("inParts", inParts);
}

// The scale goes in twice: multiplied into the size, and by itself for the borders and repeats. A
// 2 by 1 base at scale (3, 2) is drawn 6 by 2.
void SpriteRenderer::draw(const DrawContext& context, const Pose& pose) const {
    if (!sprite) return;
    const Vec2 base = baseSize();
    context.drawPicture(*sprite, pose.position, {base.x * pose.scale.x, base.y * pose.scale.y},
                        pose.rotation, flipX, flipY, color, drawMode, border,
                        {pose.scale.x, pose.scale.y}, inParts);
}

}  // namespace engine

namespace engine {

// The pose is not hashed here; a new field that changes the drawing has to be added.
void SpriteRenderer::addLook(LookHash& hash) const {
    hash.add(sprite);
    hash.add(color);
    hash.add(flipX);
    hash.add(flipY);
    hash.add(sortingOrder);
    hash.add(baseSize());
    hash.add(drawMode);
    hash.add(border);
    hash.add(inParts);
}

}  // namespace engine
