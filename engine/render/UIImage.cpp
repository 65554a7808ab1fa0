/*
 * Draws one sprite or a plain rectangle, and reports and hashes the settings behind it. baseSize
 * is the shared step: draw scales it by the pose, while describe and addLook take it unscaled. The
 * pose stays out of the hash, which covers only the image's own members.
 */
#include "engine/render/UIImage.h"

#include "engine/core/Fields.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawContext.h"
#include "engine/render/LookHash.h"
#include "engine/render/Sprite.h"

namespace engine {

std::string UIImage::spriteName() const {
    return sprite ? sprite->name() : std::string();
}

Vec2 UIImage::baseSize() const {
    if (size) return *size;
    return sprite ? sprite->size() : Vec2{1.f, 1.f};
}

void UIImage::describe(Fields& f) const {
    f.add("sprite", sprite);
    f.add("color", color);
    f.add("size", baseSize());
    f.add("flipX", flipX);
    f.add("flipY", flipY);
    f.add("drawMode", drawModeName(drawMode));
    // The border is listed for sliced pictures only, though addLook hashes it in every mode.
    if (drawMode == DrawMode::Sliced) {
        f.add("border", std::vector<float>{border.left, border.bottom, border.right, border.top});
    }
}

void UIImage::draw(const DrawContext& context, const Pose& pose) const {
    const Vec2 base = baseSize();
    // A 2 by 1 base at scale (3, 2) is drawn 6 by 2.
    const Vec2 drawn{base.x * pose.scale.x, base.y * pose.scale.y};
    if (sprite) {
        context.drawPicture(*sprite, pose.position, drawn, pose.rotation, flipX, flipY, color,
                            drawMode, border, {1.f, 1.f});
    } else {
        context.fillRect(pose.position, drawn, pose.rotation, color);
    }
}

}  // namespace engine

namespace engine {

void UIImage::addLook(LookHash& hash) const {
    hash.add(sprite);
    hash.add(color);
    hash.add(baseSize());
    hash.add(flipX);
    hash.add(flipY);
    hash.add(drawMode);
    hash.add(border);
}

}  // namespace engine
