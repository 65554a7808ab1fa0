#pragma once
// A UI text in world units: set in the game's font at fontSize world units (times the object's
// scale), rendered at the pixel size of the current screen so it stays crisp. The block of
// lines is centred vertically on the object. Without a box the alignment is about the object's
// x (left: starts there, right: ends there); with a box width the lines wrap to that width and
// align inside the box, which is centred on the object.

#include <string>

#include "engine/render/Drawable.h"

namespace engine {

enum class TextAlign { Left, Center, Right };

class UIText : public Drawable {
public:
    const char* typeName() const override { return "Text"; }
    void describe(Fields& f) const override;
    void draw(const DrawContext& context, const Pose& pose) const override;
    void addLook(LookHash& hash) const override;

    // Size of the drawn block in world units on the current screen (zero without a camera or
    // font).
    Vec2 textSize() const;

    std::string text;
    float fontSize = 5.f;  // world units
    Color color;
    TextAlign alignment = TextAlign::Center;
    float boxWidth = 0.f;  // world units; 0 breaks lines only at '\n'
    float lineSpacing = 1.f;
};

const char* alignmentName(TextAlign align);

}  // namespace engine
