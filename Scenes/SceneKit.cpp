/*
 * Builds scene objects in code: each picture, caption or button starts as a child made by
 * object(), gets its component, and comes back as a reference the caller can go on adjusting. The
 * larger helpers stack on the smaller ones, button() on image() and text(), focusGroup() on
 * image(). Nothing is kept here between calls, and the order in which a builder calls the helpers
 * is the order of the children.
 */
#include "Scenes/SceneKit.h"

#include "Scenes/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Button.h"
#include "engine/input/DeviceWords.h"
#include "engine/input/FocusGroup.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/UIImage.h"

namespace Scenes {
namespace {
// The ring picture's sides, which hold its rounded corners (assets/tools/make_ui_art.py).
constexpr engine::Borders kFocusRingBorders{4.5f, 4.5f, 4.5f, 4.5f};
}  // namespace

engine::GameObject& object(engine::Scene& scene, engine::GameObject* parent,
                           const std::string& name, engine::Vec3 position) {
    // A null parent puts the object at the root of the scene; otherwise position is relative to
    // the parent.
    engine::GameObject& o = scene.createObject(name, parent);
    o.transform().setLocalPosition(position);
    return o;
}

engine::GameObject& camera(engine::Scene& scene, float halfHeight) {
    engine::GameObject& o = object(scene, nullptr, "Main Camera", {0.f, 0.f, -10.f});
    o.setTag("MainCamera");
    // The orthographic size is half the visible height: 63 shows 126 units from top to bottom.
    o.addComponent<engine::Camera>().orthographicSize = halfHeight;
    return o;
}

engine::SpriteRenderer& sprite(engine::GameObject& parent, const std::string& name,
                               const std::string& picture, engine::Vec3 position,
                               int sortingOrder) {
    engine::GameObject& o = object(parent.scene(), &parent, name, position);
    auto& r = o.addComponent<engine::SpriteRenderer>();
    r.sprite = Scenes::sprite(picture);
    r.sortingOrder = sortingOrder;
    return r;
}

engine::UIImage& image(engine::GameObject& parent, const std::string& name,
                       const std::string& picture, engine::Vec3 position, engine::Vec2 size) {
    engine::GameObject& o = object(parent.scene(), &parent, name, position);
    auto& img = o.addComponent<engine::UIImage>();
    // An empty name leaves the image without a sprite, for a plain coloured area or a picture that
    // a script sets later.
    img.sprite = picture.empty() ? nullptr : Scenes::sprite(picture);
    // Both sides must be positive to count, so {30, 0} is ignored just like {0, 0}.
    if (size.x > 0.f && size.y > 0.f) img.size = size;
    return img;
}

engine::UIText& text(engine::GameObject& parent, const std::string& name, const std::string& words,
                     engine::Vec3 position, float fontSize, engine::Color color, float boxWidth,
                     engine::TextAlign align) {
    engine::GameObject& o = object(parent.scene(), &parent, name, position);
    auto& t = o.addComponent<engine::UIText>();
    t.text = words;
    t.fontSize = fontSize;
    t.color = color;
    t.boxWidth = boxWidth;
    t.alignment = align;
    return t;
}

engine::Button& button(engine::GameObject& parent, const std::string& name,
                       const std::string& picture, engine::Vec3 position, engine::Vec2 size,
                       const std::string& binding, std::function<void()> handler,
                       const std::string& label, float labelSize, engine::Color labelColor) {
    engine::UIImage& img = image(parent, name, picture, position, size);
    engine::GameObject& o = img.gameObject();
    auto& b = o.addComponent<engine::Button>();
    // Read after image() has settled the size, so the touch area matches the picture even when the
    // caller passes {}.
    b.size = img.baseSize();
    b.bind(binding, std::move(handler));
    // The label is a child of the button, so it moves and hides with it.
    if (!label.empty()) text(o, "Label", label, {0.f, 0.f, 0.f}, labelSize, labelColor);
    return b;
}

engine::FocusGroup& focusGroup(engine::GameObject& root) {
    // Children are added in call order, so call this once the root's other children exist; one
    // added later would come after the ring and cover it.
    engine::UIImage& ring = image(root, "FocusRing", "FocusRing", {});
    ring.drawMode = engine::DrawMode::Sliced;
    // Sliced drawing keeps these 4.5 unit sides unstretched, so the ring can fit buttons of
    // different sizes without distorting its corners.
    ring.border = kFocusRingBorders;
    ring.gameObject().setActive(false);
    auto& group = root.addComponent<engine::FocusGroup>();
    group.ring = &ring;
    return group;
}

engine::UIText& deviceCaption(engine::UIText& caption, const engine::DeviceWordsText& words) {
    // The touch wording stands from the start, before the component has had a chance to choose
    // another.
    caption.text = words.touch;
    caption.gameObject().addComponent<engine::DeviceWords>().words = words;
    return caption;
}

}  // namespace Scenes
