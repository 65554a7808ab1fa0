// The device last used, as the input tells it, and the words that follow it.

#include <gtest/gtest.h>

#include "Fixtures.h"
#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/DeviceWords.h"
#include "engine/render/Camera.h"
#include "engine/render/UIText.h"

namespace {

using engine::Device;
using engine::RawInput;
using engine::RawKind;

// Takes its event by value and returns the marked copy. The table needs this because a
// controller's back and the escape key are both RawKind::Back, and this flag is what separates the
// two rows.
RawInput fromController(RawInput e) {
    e.fromController = true;
    return e;
}

TEST(DeviceWordsTest, TheNewestPressTellsTheDeviceAndTheWordsFollowIt) {
    engine::Engine e(quietConfig({540, 1080, 160.f}));
    engine::Log::setEcho(false);
    engine::UIText* text = nullptr;
    e.registerScene("S", [&](engine::Scene& s) {
        s.createObject("cam").addComponent<engine::Camera>().orthographicSize = 63.f;
        engine::GameObject& o = s.createObject("caption");
        text = &o.addComponent<engine::UIText>();
        // The entries go by device: touch, mouse, keyboard, controller, as the table below reads
        // them back. The {button} in the last is filled with the confirm button's name, which is
        // "A" until one is set.
        o.addComponent<engine::DeviceWords>().words = {"Tap", "Click", "Press Enter",
                                                       "Press {button} now"};
    });
    // The builder above runs here, so text is null before this call.
    e.scenes().loadNow("S");
    RawInput stick{RawKind::Stick, 2, {}};
    stick.value = 0.6f;
    RawInput rest = stick;
    rest.value = 0.f;
    // The rows share one engine and build on each other. A row that is no press expects the device
    // of the row before it: the lift still reads Controller because the stick came just ahead of
    // it.
    const struct {
        const char* what;
        RawInput event;
        Device device;
        const char* words;
    } steps[] = {
        {"a touch", {RawKind::TouchDown, 1, {5.f, 5.f}}, Device::Touch, "Tap"},
        {"a key", {RawKind::KeyPress, 0, {}, engine::Key::Up}, Device::Keyboard, "Press Enter"},
        {"a click", {RawKind::MouseDown, 0, {5.f, 5.f}}, Device::Mouse, "Click"},
        {"the mouse moving is no press",
         {RawKind::MouseMove, 0, {9.f, 9.f}},
         Device::Mouse,
         "Click"},
        {"a controller's back", fromController({RawKind::Back, 0, {}}), Device::Controller,
         "Press A now"},
        {"the escape key", {RawKind::Back, 0, {}}, Device::Keyboard, "Press Enter"},
        {"a stick off its rest", stick, Device::Controller, "Press A now"},
        {"a lift", {RawKind::TouchUp, 1, {5.f, 5.f}}, Device::Controller, "Press A now"},
        {"a stick back at rest is no press", rest, Device::Controller, "Press A now"},
    };
    e.frame(1.f / 60.f);
    EXPECT_EQ(text->text, "Tap");  // a phone's until something is pressed
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        e.input().push(s.event);
        e.frame(1.f / 60.f);
        EXPECT_EQ(e.input().lastDevice(), s.device);
        EXPECT_EQ(text->text, s.words);
    }
    // No new press is pushed. The controller is still the last device, so the next frame alone
    // must put the new name into the words.
    e.input().setConfirmButtonName("Cross");
    e.frame(1.f / 60.f);
    EXPECT_EQ(text->text, "Press Cross now");
}

}  // namespace
