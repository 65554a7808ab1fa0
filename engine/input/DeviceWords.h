#pragma once
// A caption that tells the player what to do in the words of the device they last used: its
// object's text becomes the touch, mouse, keyboard or controller words as the player switches.
// "{button}" in the controller's words stands for the name of its confirming button.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/input/Input.h"

namespace engine {

class UIText;

struct DeviceWordsText {
    std::string touch;
    std::string mouse;
    std::string keys;
    std::string controller;
};

// The words for this device, with the controller's button named.
std::string wordsFor(const DeviceWordsText& words, Device device, const std::string& button);

class DeviceWords : public Behaviour {
public:
    const char* typeName() const override { return "DeviceWords"; }
    void describe(Fields& f) const override;
    void onStart() override;
    void onUpdate() override;
    // Shown again: the words are right from the frame it shows.
    void onActiveChanged(bool active) override;

    DeviceWordsText words;

private:
    void show();
};

}  // namespace engine
