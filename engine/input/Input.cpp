#include "engine/input/Input.h"

#include <algorithm>
#include <iterator>

namespace engine {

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
    stickTravel_ += value - was;
    if (was == 0.f && value != 0.f) stickLeftRest_ = true;
    if (value == 0.f) {
        if (it != sticks_.end()) sticks_.erase(it);
    } else {
        sticks_[id] = value;
    }
}

void Input::beginFrame() {
    // Fingers that ended last frame leave the list now.
    std::erase_if(fingers_, [](const Finger& f) { return f.ended || f.canceled; });
    for (auto& f : fingers_) {
        f.framePos = f.pos;
        f.began = f.moved = false;
    }
    touches_.clear();
    presses_.clear();
    mouseDown_ = mouseUp_ = back_ = false;
    std::fill(std::begin(keyPresses_), std::end(keyPresses_), 0);
    stickTravel_ = 0.f;
    stickLeftRest_ = false;
    withheld_ = holder_ != nullptr;

    // A finger that goes down and up between two frames is seen down in this frame and up in
    // the next, so that behaviours reading the touch list see its Began; the events from its
    // lift on wait for the next frame, in their order.
    std::vector<RawInput> later;
    for (std::size_t i = 0; i < queue_.size(); ++i) {
        const RawInput& e = queue_[i];
        const bool lift = e.kind == RawKind::TouchUp || e.kind == RawKind::TouchCancel ||
                          e.kind == RawKind::MouseUp;
        if (lift) {
            const int id = e.kind == RawKind::MouseUp ? kMouseFingerId : e.fingerId;
            const Finger* f = find(id);
            if (f && f->began) {
                later.assign(queue_.begin() + static_cast<std::ptrdiff_t>(i), queue_.end());
                break;
            }
        }
        switch (e.kind) {
            case RawKind::TouchDown:
            case RawKind::TouchMove:
            case RawKind::TouchStationary:
            case RawKind::TouchUp:
            case RawKind::TouchCancel:
                applyTouch(e);
                break;
            case RawKind::MouseDown:
                mouseHeld_ = mouseDown_ = true;
                mousePos_ = e.position;
                applyTouch({RawKind::TouchDown, kMouseFingerId, e.position});
                break;
            case RawKind::MouseMove:
                mousePos_ = e.position;
                if (mouseHeld_) applyTouch({RawKind::TouchMove, kMouseFingerId, e.position});
                break;
            case RawKind::MouseUp:
                mouseHeld_ = false;
                mouseUp_ = true;
                mousePos_ = e.position;
                applyTouch({RawKind::TouchUp, kMouseFingerId, e.position});
                break;
            case RawKind::Back:
                back_ = true;
                break;
            case RawKind::KeyPress:
                ++keyPresses_[static_cast<int>(e.key)];
                break;
            case RawKind::Stick:
                applyStick(e.fingerId, e.value);
                break;
        }
    }
    queue_ = std::move(later);

    for (const auto& f : fingers_) {
        Touch t;
        t.fingerId = f.id;
        t.position = f.pos;
        t.deltaPosition = f.pos - f.framePos;
        if (f.canceled) {
            t.phase = TouchPhase::Canceled;
        } else if (f.ended) {
            t.phase = TouchPhase::Ended;
        } else if (f.began) {
            t.phase = TouchPhase::Began;
        } else if (f.moved) {
            t.phase = TouchPhase::Moved;
        } else {
            t.phase = TouchPhase::Stationary;
        }
        touches_.push_back(t);
    }
    collectLifts();
}

void Input::cancelAll() {
    for (auto& f : fingers_) {
        if (f.ended || f.canceled) continue;
        f.canceled = true;
        presses_.push_back({PointerPress::Kind::Cancel, f.id, f.pos});
    }
    for (auto& t : touches_) {
        if (t.phase != TouchPhase::Ended) t.phase = TouchPhase::Canceled;
    }
    collectLifts();
    mouseHeld_ = false;
}

}  // namespace engine
