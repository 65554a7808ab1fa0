#pragma once
// What the desktop services draw their screens with: pictures by name and a few layout helpers,
// in the game's palette.

#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/UIText.h"

namespace engine {
class Button;
class FocusGroup;
struct DeviceWordsText;
class GameObject;
class Sprite;
class UIImage;
}  // namespace engine

namespace service_art {

inline constexpr engine::Color kCream = engine::Color::bytes(255, 250, 218);
inline constexpr engine::Color kLilac = engine::Color::bytes(196, 178, 240);
inline constexpr engine::Color kLilacDim = engine::Color::bytes(196, 178, 240, 110);
inline constexpr engine::Color kInk = engine::Color::bytes(27, 16, 56);
inline constexpr engine::Color kInkSoft = engine::Color::bytes(27, 16, 56, 190);
inline constexpr engine::Color kDusk = engine::Color::bytes(14, 7, 36, 0);
inline constexpr engine::Color kNight = engine::Color::bytes(36, 22, 68);

// The picture of this name from the game's asset folder (null, with a warning, when missing).
const engine::Sprite* picture(const std::string& name);
engine::GameObject& object(engine::GameObject& parent, const std::string& name,
                           engine::Vec3 position);
// A size of (0, 0) keeps the picture's own; an empty picture name leaves the image without one.
engine::UIImage& image(engine::GameObject& parent, const std::string& name,
                       const std::string& pictureName, engine::Vec3 position,
                       engine::Vec2 size = {});
engine::UIText& text(engine::GameObject& parent, const std::string& name, const std::string& words,
                     engine::Vec3 position, float fontSize, engine::Color color,
                     float boxWidth = 0.f, engine::TextAlign align = engine::TextAlign::Center);
// A picture that is also a button, the size of the picture as shown, with an optional label.
engine::Button& button(engine::GameObject& parent, const std::string& name,
                       const std::string& pictureName, engine::Vec3 position,
                       const std::string& binding, std::function<void()> handler,
                       const std::string& label = "", float labelSize = 4.f,
                       engine::Color labelColor = kNight);

// The keys' focus over a screen's buttons, its ring the root's last child so far (build it after
// the screen's other objects, so that it draws above them).
engine::FocusGroup& focusGroup(engine::GameObject& root);
// A text in the words of the device last used.
engine::UIText& deviceText(engine::UIText& text, const engine::DeviceWordsText& words);

}  // namespace service_art
