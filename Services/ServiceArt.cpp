#include "Services/ServiceArt.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/UIImage.h"

namespace service_art {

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
                       const std::string& pictureName, engine::Vec3 position) {
    auto& img = object(parent, name, position).addComponent<engine::UIImage>();
    img.sprite = picture(pictureName);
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

}  // namespace service_art
