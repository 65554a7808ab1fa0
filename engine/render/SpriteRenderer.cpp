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

void SpriteRenderer::describe(Fields& f) const {
    f.add("sprite", sprite);
    f.add("color", color);
    f.add("flipX", flipX);
    f.add("flipY", flipY);
    f.add("sortingOrder", sortingOrder);
}

void SpriteRenderer::draw(const DrawContext& context, const Pose& pose) const {
    if (!sprite) return;
    const Vec2 size = sprite->size();
    context.drawSurface(sprite->sharedSurface(), pose.position,
                        {size.x * pose.scale.x, size.y * pose.scale.y}, pose.rotation, flipX, flipY,
                        color);
}

}  // namespace engine

namespace engine {

void SpriteRenderer::addLook(LookHash& hash) const {
    hash.add(sprite);
    hash.add(color);
    hash.add(flipX);
    hash.add(flipY);
    hash.add(sortingOrder);
}

}  // namespace engine
