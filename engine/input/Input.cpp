/*
 * Raw events queued between frames become one frame's state here: touches, mouse, keys, sticks and
 * the back key. beginFrame() clears the last frame's results, applies the queue in order, and then
 * builds the touch list from the fingers. Held fingers, the mouse button and stick positions
 * persist from frame to frame, while presses, key counts and stick travel start again from
 * nothing. Events that have to wait stay at the front of the queue, ahead of whatever is pushed
 * later.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <iterator>

namespace engine {

// A lifted finger stays in the list until the next frame but is passed over here, so a new down
// with the same id adds a second entry instead of reviving the first. The pointer goes into
// fingers_ and must not be kept once that vector grows.
Input::Finger* Input::find(int id) {
    for (auto& f : fingers_) {
        if (f.id == id && !f.ended && !f.canceled) return &f;
    }
    return nullptr;
}

void Input::applyTouch(const RawInput& e) {
    switch (e.kind) {
        case RawKind::TouchDown:
            if (Finger* f = find(e.fingerId)) {
                f->moved = f->moved || !(f->pos == e.position);  // a repeated down is a move
                f->pos = e.position;
            } else {
                fingers_.push_back({e.fingerId, e.position, e.position, true, false, false, false});
            }
            presses_.push_back({PointerPress::Kind::Down, e.fingerId, e.position});
            break;
        case RawKind::TouchMove:
            if (Finger* f = find(e.fingerId)) {
                f->moved = f->moved || !(f->pos == e.position);
                f->pos = e.position;
            }
            break;
        case RawKind::TouchUp:
        case RawKind::TouchCancel:
            if (Finger* f = find(e.fingerId)) {
                f->pos = e.position;
                (e.kind == RawKind::TouchUp ? f->ended : f->canceled) = true;
            }
            // Recorded even when no live finger matches, so presses() can hold an Up that has no
            // entry in the touch list.
            presses_.push_back(
                {e.kind == RawKind::TouchUp ? PointerPress::Kind::Up : PointerPress::Kind::Cancel,
                 e.fingerId, e.position});
            break;
        default:
            break;
    }
}

void Input::collectLifts() {
    lifts_.clear();
    for (const Touch& t : touches_) {
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) lifts_.push_back(t);
    }
}

void Input::applyStick(int id, float value) {
    const auto it = sticks_.find(id);
    const float was = it == sticks_.end() ? 0.f : it->second;
    // The travel is a net sum: a stick going from 0 to 0.5 and then to 0.2 in one frame adds 0.5
    // and -0.3, giving 0.2.
    stickTravel_ += value - was;
    if (was == 0.f && value != 0.f) stickLeftRest_ = true;
    // Only sticks off their rest stay in the map, which is why stickOffRest() need only ask
    // whether it is empty.
    if (value == 0.f) {
        if (it != sticks_.end()) sticks_.erase(it);
    } else {
        sticks_[id] = value;
    }
}

void Input::beginFrame() {
    framePushes_ = std::move(pushed_);
    // A moved-from vector has no promised contents, so it is emptied explicitly.
    pushed_.clear();
    resetFrame();
    applyQueue();
    buildTouches();
    collectLifts();
}

void Input::resetFrame() {
    // Fingers that ended last frame leave the list now.
    std::erase_if(fingers_, [](const Finger& f) { return f.ended || f.canceled; });
    for (auto& f : fingers_) {
        // The start point that buildTouches() subtracts; without this step a still finger would go
        // on reporting its old movement.
        f.framePos = f.pos;
        f.began = f.moved = false;
    }
    touches_.clear();
    presses_.clear();
    mouseDown_ = mouseUp_ = back_ = pointerDown_ = false;
    std::fill(std::begin(keyPresses_), std::end(keyPresses_), 0);
    keyEvents_.clear();
    stickTravel_ = 0.f;
    stickLeftRest_ = false;
    canceled_ = false;
    // Read once per frame, so a release() midway leaves the rest of that frame withheld.
    withheld_ = holder_ != nullptr;
}

// A finger that goes down and up between two frames is seen down in this frame and up in the
// next, so that behaviours reading the touch list see its Began; the events from its lift on
// wait for the next frame, in their order.
void Input::applyQueue() {
    std::vector<RawInput> later;
    for (std::size_t i = 0; i < queue_.size(); ++i) {
        // With down, up and a key press queued, only the down is applied now. In the next frame
        // the finger no longer counts as begun, so the up and the key go through.
        if (liftsNewFinger(queue_[i])) {
            later.assign(queue_.begin() + static_cast<std::ptrdiff_t>(i), queue_.end());
            break;
        }
        apply(queue_[i]);
    }
    queue_ = std::move(later);
}

bool Input::liftsNewFinger(const RawInput& e) {
    const bool lift =
        e.kind == RawKind::TouchUp || e.kind == RawKind::TouchCancel || e.kind == RawKind::MouseUp;
    if (!lift) return false;
    const Finger* f = find(e.kind == RawKind::MouseUp ? kMouseFingerId : e.fingerId);
    return f && f->began;
}

void Input::apply(const RawInput& e) {
    switch (e.kind) {
        case RawKind::TouchDown:
        case RawKind::TouchMove:
        case RawKind::TouchStationary:
        case RawKind::TouchUp:
        case RawKind::TouchCancel:
            applyTouch(e);
            break;
        case RawKind::MouseDown:
        case RawKind::MouseMove:
        case RawKind::MouseUp:
            applyMouse(e);
            break;
        case RawKind::Back:
            back_ = true;
            break;
        case RawKind::KeyPress:
            ++keyPresses_[static_cast<int>(e.key)];
            keyEvents_.push_back(e);
            break;
        case RawKind::Stick:
            applyStick(e.fingerId, e.value);
            break;
    }
    noteDevice(e);
}

void Input::noteDevice(const RawInput& e) {
    switch (e.kind) {
        case RawKind::TouchDown:
            pointerDown_ = true;
            device_ = Device::Touch;
            break;
        case RawKind::MouseDown:
            pointerDown_ = true;
            device_ = Device::Mouse;
            break;
        case RawKind::Back:
        case RawKind::KeyPress:
            device_ = e.fromController ? Device::Controller : Device::Keyboard;
            break;
        case RawKind::Stick:
            // A stick coming back to rest is not taken as use of the controller.
            if (e.value != 0.f) device_ = Device::Controller;
            break;
        default:
            break;
    }
}

// Call this before spendFocusKeys(): the counts are lowered one by one and would drop below zero
// if already cleared. Inserting at the front also keeps pushed_ the tail of queue_, which
// carried() relies on. An index past the last key changes nothing.
void Input::deferKeys(std::size_t from) {
    if (from >= keyEvents_.size()) return;
    for (std::size_t i = from; i < keyEvents_.size(); ++i) {
        --keyPresses_[static_cast<int>(keyEvents_[i].key)];
    }
    queue_.insert(queue_.begin(), keyEvents_.begin() + static_cast<std::ptrdiff_t>(from),
                  keyEvents_.end());
    keyEvents_.resize(from);
}

void Input::spendFocusKeys() {
    for (Key k :
         {Key::Left, Key::Right, Key::Confirm, Key::Up, Key::Down, Key::Next, Key::Previous}) {
        // The holder's heldKeyPresses() reads these same counts, so it sees zero too; keyEvents_
        // keeps its entries.
        keyPresses_[static_cast<int>(k)] = 0;
    }
}

// The mouse is also finger kMouseFingerId, moving only while its button is held.
void Input::applyMouse(const RawInput& e) {
    mousePos_ = e.position;
    switch (e.kind) {
        case RawKind::MouseDown:
            mouseHeld_ = mouseDown_ = true;
            applyTouch({RawKind::TouchDown, kMouseFingerId, e.position});
            break;
        case RawKind::MouseMove:
            if (mouseHeld_) applyTouch({RawKind::TouchMove, kMouseFingerId, e.position});
            break;
        case RawKind::MouseUp:
            mouseHeld_ = false;
            mouseUp_ = true;
            applyTouch({RawKind::TouchUp, kMouseFingerId, e.position});
            break;
        default:
            break;
    }
}

// The order of the tests decides: a finger that goes down at x 10 and moves to 14 within one frame
// reports Began, and the movement shows only as a delta of 4.
TouchPhase Input::phaseOf(const Finger& f) {
    if (f.canceled) return TouchPhase::Canceled;
    if (f.ended) return TouchPhase::Ended;
    if (f.began) return TouchPhase::Began;
    if (f.moved) return TouchPhase::Moved;
    return TouchPhase::Stationary;
}

void Input::buildTouches() {
    for (const auto& f : fingers_) {
        Touch t;
        t.fingerId = f.id;
        t.phase = phaseOf(f);
        t.position = f.pos;
        t.deltaPosition = f.pos - f.framePos;
        touches_.push_back(t);
    }
}

void Input::cancelAll() {
    canceled_ = true;
    for (auto& f : fingers_) {
        if (f.ended || f.canceled) continue;
        f.canceled = true;
        presses_.push_back({PointerPress::Kind::Cancel, f.id, f.pos});
    }
    for (auto& t : touches_) {
        if (t.phase != TouchPhase::Ended) t.phase = TouchPhase::Canceled;
    }
    // The phases changed after beginFrame() had gathered the lifts, so they are gathered again;
    // otherwise a withheld frame would not show the cancelled fingers.
    collectLifts();
    mouseHeld_ = false;
}

}  // namespace engine

namespace engine {

Input::Carried Input::carried() const {
    Carried c;
    for (const Finger& f : fingers_) {
        // Lifted fingers are left out because the next resetFrame() would drop them anyway.
        if (!f.ended && !f.canceled) c.fingers.push_back({f.id, f.pos});
    }
    c.mouseHeld = mouseHeld_;
    c.mousePosition = mousePos_;
    c.sticks.assign(sticks_.begin(), sticks_.end());
    // What was pushed since the frame began is the next frame's own, not left over.
    c.waiting.assign(queue_.begin(), queue_.end() - static_cast<std::ptrdiff_t>(pushed_.size()));
    return c;
}

// Sets only what lasts between frames; the touch list and key counts are filled by the
// beginFrame() that follows. Fingers come back as neither begun nor moved, so one that stays still
// reports Stationary.
void Input::restore(const Carried& c) {
    fingers_.clear();
    for (const auto& h : c.fingers) {
        fingers_.push_back({h.fingerId, h.position, h.position, false, false, false, false});
    }
    mouseHeld_ = c.mouseHeld;
    mousePos_ = c.mousePosition;
    sticks_.clear();
    for (const auto& [id, value] : c.sticks) sticks_[id] = value;
    queue_ = c.waiting;
    pushed_.clear();
}

}  // namespace engine
