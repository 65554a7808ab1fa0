/*
 * Keeps a caption's text matched to the input device last used. Start, reactivation and update all
 * go through show(), which picks the words with wordsFor and writes them to the object's UIText.
 */
#include "engine/input/DeviceWords.h"

#include "engine/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/render/UIText.h"

namespace engine {

std::string wordsFor(const DeviceWordsText& words, Device device, const std::string& button) {
    switch (device) {
        case Device::Touch:
            return words.touch;
        case Device::Mouse:
            return words.mouse;
        case Device::Keyboard:
            return words.keys;
        case Device::Controller: {
            std::string out = words.controller;
            static const std::string kName = "{button}";
            // Only the first {button} is replaced; words without one are returned as they are.
            if (const auto at = out.find(kName); at != std::string::npos) {
                out.replace(at, kName.size(), button);
            }
            return out;
        }
    }
    // A device that matches no case gets the touch words.
    return words.touch;
}

void DeviceWords::describe(Fields& f) const {
    f.add("touch", words.touch);
    f.add("mouse", words.mouse);
    f.add("keys", words.keys);
    f.add("controller", words.controller);
}

void DeviceWords::onStart() {
    show();
}

void DeviceWords::onActiveChanged(bool active) {
    if (active) show();
}

void DeviceWords::onUpdate() {
    show();
}

void DeviceWords::show() {
    auto* text = gameObject().getComponent<UIText>();
    // An object without a text is left alone; the lookup is repeated on each call, so no pointer
    // is held between frames.
    if (!text) return;
    const Input& in = engine().input();
    std::string now = wordsFor(words, in.lastDevice(), in.confirmButtonName());
    // Only a change of words is a change of look, which the window then redraws.
    if (text->text != now) text->text = std::move(now);
}

}  // namespace engine
