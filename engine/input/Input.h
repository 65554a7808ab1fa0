#pragma once
// The frame's input, built from raw events (SDL's, or the headless driver's script). Positions
// are pixels with the origin at the bottom-left corner of the screen.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;
    Vec2 deltaPosition;
};

// The desktop's keys and a game controller's buttons, as the game reads them. Up, Down, Next and
// Previous (Tab, Shift+Tab) move the focus over a screen's buttons; PagePrevious and PageNext
// (Page Up, Page Down, the shoulder buttons) turn a page.
enum class Key { Left, Right, Confirm, Up, Down, Next, Previous, PagePrevious, PageNext };
inline constexpr int kKeyCount = 9;

// What the player last used, for the words that tell them what to do.
enum class Device { Touch, Mouse, Keyboard, Controller };

enum class RawKind {
    TouchDown,
    TouchMove,
    TouchStationary,
    TouchUp,
    TouchCancel,
    MouseDown,
    MouseMove,
    MouseUp,
    Back,
    KeyPress,  // one press of key (a held key's repeats are presses too)
    Stick      // a controller's horizontal stick is now at value
};

struct RawInput {
    RawKind kind;
    int fingerId = 0;  // the finger; for Stick, the controller
    Vec2 position;     // pixels, origin bottom-left
    Key key = Key::Confirm;
    float value = 0.f;            // -1 (left) to 1 (right), exactly 0 at rest
    bool fromController = false;  // for KeyPress and Back: a controller's button, not a key
};

// A press that began and ended in this frame's events, for the button layer.
struct PointerPress {
    enum class Kind { Down, Up, Cancel } kind;  // a cancelled press never clicks
    int pointer;                                // finger id, or kMousePointer
    Vec2 position;
};

class Input {
public:
    static constexpr int kMousePointer = -1;
    // The mouse also acts as this finger, so that one touch path serves mouse and touchscreen.
    static constexpr int kMouseFingerId = 100;

    // Queues an event for the next frame.
    void push(const RawInput& e) {
        queue_.push_back(e);
        pushed_.push_back(e);
    }
    // Turns the queued events into this frame's touches, mouse state and back key.
    void beginFrame();

    // Everything below reads as "nothing" in a frame a holder has the input (see hold()), but
    // for the lifts: a finger lifted over a layer is lifted for everyone, or whoever followed it
    // would keep it down for ever.
    const std::vector<Touch>& touches() const { return withheld_ ? lifts_ : touches_; }
    int touchCount() const { return static_cast<int>(touches().size()); }
    const Touch& touch(int i) const { return touches().at(static_cast<size_t>(i)); }

    bool mouseButton() const { return !withheld_ && mouseHeld_; }
    bool mouseButtonDown() const { return !withheld_ && mouseDown_; }
    bool mouseButtonUp() const { return mouseUp_; }
    Vec2 mousePosition() const { return mousePos_; }

    // Ends every finger still held, as if the system had cancelled each one: this frame's
    // touches show them Canceled and the button layer sees them lift. For a pause or a lost
    // focus, after which their real lifts may never come.
    void cancelAll();

    // Escape on desktop, the back key on Android.
    bool backPressed() const { return !withheld_ && back_; }

    // Presses of a key in this frame's events.
    int keyPresses(Key key) const { return withheld_ ? 0 : keyPresses_[static_cast<int>(key)]; }
    // The same for the holder of the input (see hold()).
    int heldKeyPresses(Key key) const { return keyPresses_[static_cast<int>(key)]; }
    // Spends this frame's presses of the keys that move and press the focus, once the focus
    // has used them, so that nothing else answers them too. The back key is never spent.
    void spendFocusKeys();
    // This frame's key presses in the order they came, held or not.
    const std::vector<RawInput>& keyEvents() const { return keyEvents_; }
    // Takes back this frame's key presses from the one at `from` on: nobody hears them in this
    // frame, and they come again first in the next, in their order. For keys that followed a
    // press, which should meet what the press brought up.
    void deferKeys(std::size_t from);
    // Whether a finger or the mouse button went down in this frame's events.
    bool pointerWentDown() const { return pointerDown_; }

    // The device of the newest press: a touch, a click, a key or a controller's button (or its
    // stick leaving its rest). Moves of the mouse do not count: a window hears them unasked.
    Device lastDevice() const { return device_; }
    // Until the first press, for a game that starts on a desktop.
    void setLastDevice(Device d) { device_ = d; }
    // The name of the controller's confirming button, as printed on it ("A", "Cross").
    const std::string& confirmButtonName() const { return confirmName_; }
    void setConfirmButtonName(std::string name) { confirmName_ = std::move(name); }
    // The controllers' horizontal sticks: how far they moved in this frame's events (summed),
    // whether one left its rest, and whether any is off its rest now.
    float stickTravel() const { return withheld_ ? 0.f : stickTravel_; }
    bool stickLeftRest() const { return !withheld_ && stickLeftRest_; }
    bool stickOffRest() const { return !withheld_ && !sticks_.empty(); }

    // A full-screen layer drawn above the game (an ad, a service's own screen) holds the input
    // while it is shown, as such screens do on a phone: the touches, the mouse and the back key
    // then reach nobody else, and only the buttons under the holder's object click. Takes
    // effect at once, also for the rest of the current frame. A release gives the input back
    // from the next frame: what came in a frame a layer held was that layer's, so the back key
    // that closes it is spent, whichever behaviour reads first. A second holder replaces the
    // first; release() by anyone but the holder changes nothing.
    void hold(const GameObject& holder) {
        holder_ = &holder;
        withheld_ = true;
    }
    void release(const GameObject& holder) {
        if (holder_ == &holder) holder_ = nullptr;
    }
    const GameObject* holder() const { return holder_; }
    // Whether this frame's input is kept from everyone but the holder (if it is still there).
    bool withheld() const { return withheld_; }
    // What the holder itself reads.
    const std::vector<Touch>& heldTouches() const { return touches_; }
    bool heldBackPressed() const { return back_; }

    // Every press of the frame, held or not: the button layer sorts them out.
    const std::vector<PointerPress>& presses() const { return presses_; }

    // The events pushed between the last frame's start and this one's, in their order: what a
    // recorder keeps to feed the same frames again.
    const std::vector<RawInput>& framePushes() const { return framePushes_; }
    // Whether cancelAll() ended the fingers in this frame.
    bool canceledThisFrame() const { return canceled_; }

    // What one frame leaves to the next: the fingers and the mouse button still held, the
    // sticks off their rest, and the events that wait for the next frame (a lift after a
    // finger's first frame). Taken between frames and put back into a fresh Input, it carries
    // a run on as if nothing had come between.
    struct Carried {
        struct Held {
            int fingerId;
            Vec2 position;
            constexpr bool operator==(const Held&) const = default;
        };
        std::vector<Held> fingers;
        bool mouseHeld = false;
        Vec2 mousePosition;
        std::vector<std::pair<int, float>> sticks;
        std::vector<RawInput> waiting;
    };
    Carried carried() const;
    void restore(const Carried& c);

private:
    struct Finger {
        int id;
        Vec2 pos;
        Vec2 framePos;  // where it was at the start of this frame
        bool began;
        bool moved;
        bool ended;
        bool canceled;
    };
    Finger* find(int id);
    // The steps of beginFrame, in their order.
    void resetFrame();
    void applyQueue();
    void buildTouches();
    void collectLifts();
    // Whether e lifts a finger that went down in this frame's events, and so waits.
    bool liftsNewFinger(const RawInput& e);
    void apply(const RawInput& e);
    void applyTouch(const RawInput& e);
    void applyMouse(const RawInput& e);
    void applyStick(int id, float value);
    void noteDevice(const RawInput& e);
    static TouchPhase phaseOf(const Finger& f);

    std::vector<RawInput> queue_;
    std::vector<RawInput> pushed_;  // the tail of queue_ pushed since the last frame began
    std::vector<RawInput> framePushes_;
    bool canceled_ = false;
    std::vector<Finger> fingers_;
    std::vector<Touch> touches_;
    std::vector<PointerPress> presses_;
    bool mouseHeld_ = false, mouseDown_ = false, mouseUp_ = false;
    Vec2 mousePos_;
    bool back_ = false;
    int keyPresses_[kKeyCount] = {};
    std::vector<RawInput> keyEvents_;
    bool pointerDown_ = false;
    Device device_ = Device::Touch;
    std::string confirmName_ = "A";
    std::map<int, float> sticks_;  // the controllers off their rest, by id
    float stickTravel_ = 0.f;
    bool stickLeftRest_ = false;
    const GameObject* holder_ = nullptr;
    bool withheld_ = false;
    std::vector<Touch> lifts_;  // this frame's touches that ended or were cancelled
};

}  // namespace engine
