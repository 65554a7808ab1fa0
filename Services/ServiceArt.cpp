/*
 * Builds the objects of a service screen: a helper creates a child under the object it is given,
 * adds a component and returns a reference, so that the caller can adjust it further. image and
 * text both start from object, while button stacks a Button on an image's object and hangs its
 * label below. deviceText creates no object and extends a text already built.
 */
#include "Services/ServiceArt.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Button.h"
#include "engine/input/DeviceWords.h"
#include "engine/input/FocusGroup.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/UIImage.h"

namespace service_art {
namespace {
// The ring picture's sides, which hold its rounded corners (assets/tools/make_ui_art.py).
constexpr engine::Borders kFocusRingBorders{4.5f, 4.5f, 4.5f, 4.5f};
}  // namespace

const engine::Sprite* picture(const std::string& name) {
    return engine::SpriteLibrary::shared().get(name);
}

engine::GameObject& object(engine::GameObject& parent, const std::string& name,
                           engine::Vec3 position) {
    engine::GameObject& o = parent.scene().createObject(name, &parent);
    o.transform().setLocalPosition(position);
    return o;
}

engine::UIImage& image(engine::GameObject& parent, const std::string& name,
                       const std::string& pictureName, engine::Vec3 position, engine::Vec2 size) {
    auto& img = object(parent, name, position).addComponent<engine::UIImage>();
    img.sprite = pictureName.empty() ? nullptr : picture(pictureName);
    // Both sides must be above zero to count: (40, 0) is dropped whole, not taken as a width
    // alone.
    if (size.x > 0.f && size.y > 0.f) img.size = size;
    return img;
}

engine::UIText& text(engine::GameObject& parent, const std::string& name, const std::string& words,
                     engine::Vec3 position, float fontSize, engine::Color color, float boxWidth,
                     engine::TextAlign align) {
    auto& t = object(parent, name, position).addComponent<engine::UIText>();
    t.text = words;
    t.fontSize = fontSize;
    t.color = color;
    t.boxWidth = boxWidth;
    t.alignment = align;
    return t;
}

engine::Button& button(engine::GameObject& parent, const std::string& name,
                       const std::string& pictureName, engine::Vec3 position,
                       const std::string& binding, std::function<void()> handler,
                       const std::string& label, float labelSize, engine::Color labelColor) {
    engine::UIImage& img = image(parent, name, pictureName, position);
    auto& b = img.gameObject().addComponent<engine::Button>();
    // Read once, after the picture is set: resizing the image later does not resize the button.
    b.size = img.baseSize();
    b.bind(binding, std::move(handler));
    // The label is a child of the button's object, so it moves with it.
    if (!label.empty()) text(img.gameObject(), "Label", label, {}, labelSize, labelColor);
    return b;
}

engine::FocusGroup& focusGroup(engine::GameObject& root) {
    engine::UIImage& ring = image(root, "FocusRing", "FocusRing", {});
    ring.drawMode = engine::DrawMode::Sliced;
    ring.border = kFocusRingBorders;
    // Hidden until something activates it, so no ring shows at the origin meanwhile.
    ring.gameObject().setActive(false);
    auto& group = root.addComponent<engine::FocusGroup>();
    // The group holds a bare pointer, so the ring must not be destroyed while the group still uses
    // it.
    group.ring = &ring;
    return group;
}

engine::UIText& deviceText(engine::UIText& text, const engine::DeviceWordsText& words) {
    // The touch wording is the starting text; the component added next holds the full set.
    text.text = words.touch;
    text.gameObject().addComponent<engine::DeviceWords>().words = words;
    return text;
}

}  // namespace service_art
