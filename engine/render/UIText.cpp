/*
 * Turns a string into placed line pictures. draw converts world units to screen pixels, has the
 * shared Typesetter set the lines at that size, lays them out in pixels around the block's centre,
 * then converts each offset back to world units and turns it. textSize measures without drawing,
 * taking its scale from the transform and its pixel density from the main camera instead of from a
 * pose and context.
 */
#include "engine/render/UIText.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawContext.h"
#include "engine/render/LookHash.h"
#include "engine/render/Typesetter.h"

namespace engine {

const char* alignmentName(TextAlign align) {
    switch (align) {
        case TextAlign::Left:
            return "left";
        case TextAlign::Center:
            return "center";
        case TextAlign::Right:
            return "right";
    }
    // Reached only by a value outside the enum.
    return "center";
}

void UIText::describe(Fields& f) const {
    f.add("text", text);
    f.add("fontSize", fontSize);
    f.add("color", color);
    f.add("alignment", alignmentName(alignment));
    f.add("boxWidth", boxWidth);
    f.add("lineSpacing", lineSpacing);
}

Vec2 UIText::textSize() const {
    const Camera* camera = engine().mainCamera();
    if (!camera) return {};
    const Vec3 s = transform().lossyScale();
    const float sy = std::fabs(s.y);
    if (sy <= 0.f) return {};
    // Measured at the scaled size, so the wrap width is given in the same scaled units.
    const Vec2 size = measureText(text, fontSize * sy, boxWidth * std::fabs(s.x), lineSpacing,
                                  camera->pixelsPerUnit());
    return size;
}

void UIText::draw(const DrawContext& context, const Pose& pose) const {
    // Text that would not show is dropped before any typesetting is done.
    if (text.empty() || color.a <= 0.f) return;
    const Vec3 scale = pose.scale;
    const Vec3 position = pose.position;
    const float ppuX = context.pixelsPerUnitX();
    const float ppuY = context.pixelsPerUnitY();
    // Font size 5 at scale 1 and 20 pixels per unit gives 100 pixels. The absolute value keeps the
    // size positive under a mirrored scale, so the text is not mirrored.
    const int px = static_cast<int>(std::lround(fontSize * std::fabs(scale.y) * ppuY));
    const float boxPx = boxWidth * std::fabs(scale.x) * ppuX;
    // 0 means no wrapping, so a very narrow box that rounds to 0 pixels is raised to 1 to keep it
    // wrapping.
    const int wrap = boxWidth > 0.f ? std::max(1, static_cast<int>(std::lround(boxPx))) : 0;
    const TextBlock* block = Typesetter::shared().set(text, px, wrap);
    if (!block) return;

    const float rotation = pose.rotation;
    const float rad = rotation * math::kDeg2Rad;
    const float c = std::cos(rad), s = std::sin(rad);
    const float skip = static_cast<float>(block->lineSkip) * lineSpacing;
    const float top = -block->height(lineSpacing) * 0.5f;  // pixels, y down from the centre
    const float box = static_cast<float>(wrap);
    for (size_t i = 0; i < block->lines.size(); ++i) {
        const TextLine& line = block->lines[i];
        // A line without a surface draws nothing, but still counts in i and so keeps its height.
        if (!line.surface) continue;
        const float w = static_cast<float>(line.surface->w);
        const float h = static_cast<float>(line.surface->h);
        float x = 0.f;
        // x is the line's centre. In a 200 pixel box an 80 pixel line sits at -60 on the left and
        // 60 on the right; without a box, left gives 40, so the line starts at the object.
        if (alignment == TextAlign::Left) x = -box * 0.5f + w * 0.5f;
        if (alignment == TextAlign::Right) x = box * 0.5f - w * 0.5f;
        const float y = top + static_cast<float>(i) * skip + h * 0.5f;
        // Offset from the object in world units (y up), turned with the object.
        const float ox = x / ppuX, oy = -y / ppuY;
        const Vec3 centre{position.x + c * ox - s * oy, position.y + s * ox + c * oy, position.z};
        context.drawSurface(line.surface, centre, {w / ppuX, h / ppuY}, rotation, false, false,
                            color, true);
    }
}

}  // namespace engine

namespace engine {

// Covers each member draw reads; a new one that changes the picture belongs here too.
void UIText::addLook(LookHash& hash) const {
    hash.add(text);
    hash.add(fontSize);
    hash.add(color);
    hash.add(alignment);
    hash.add(boxWidth);
    hash.add(lineSpacing);
}

}  // namespace engine
