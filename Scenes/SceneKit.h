#pragma once
// Small helpers the scene builders use to lay out objects, the way an editor would.

#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/UIText.h"

namespace engine {
class Button;
class FocusGroup;
struct DeviceWordsText;
class GameObject;
class Scene;
class SpriteRenderer;
class UIImage;
}  // namespace engine

namespace Scenes {

// Cream of the hints and titles, and the night violet of panels.
inline constexpr engine::Color kCream = engine::Color::bytes(255, 250, 218);
inline constexpr engine::Color kNight = engine::Color::bytes(36, 22, 68);

engine::GameObject& object(engine::Scene& scene, engine::GameObject* parent,
                           const std::string& name, engine::Vec3 position = {});
engine::GameObject& camera(engine::Scene& scene, float halfHeight);
// A world picture.
engine::SpriteRenderer& sprite(engine::GameObject& parent, const std::string& name,
                               const std::string& picture, engine::Vec3 position,
                               int sortingOrder = 0);
// A UI picture; a size of (0, 0) keeps the picture's own.
engine::UIImage& image(engine::GameObject& parent, const std::string& name,
                       const std::string& picture, engine::Vec3 position, engine::Vec2 size = {});
engine::UIText& text(engine::GameObject& parent, const std::string& name, const std::string& words,
                     engine::Vec3 position, float fontSize, engine::Color color = kCream,
                     float boxWidth = 0.f, engine::TextAlign align = engine::TextAlign::Center);
// A picture that is also a button, with an optional label on it.
engine::Button& button(engine::GameObject& parent, const std::string& name,
                       const std::string& picture, engine::Vec3 position, engine::Vec2 size,
                       const std::string& binding, std::function<void()> handler,
                       const std::string& label = "", float labelSize = 4.f,
                       engine::Color labelColor = kNight);

// The keys' focus over a screen's buttons, with its ring as root's last child (so that it draws
// above them); the screen then lays out the group's rows.
engine::FocusGroup& focusGroup(engine::GameObject& root);
// A caption in the words of the device last used.
engine::UIText& deviceCaption(engine::UIText& caption, const engine::DeviceWordsText& words);

}  // namespace Scenes
