/*
 * Turns input events into a run record's plain events and back, singly or for the whole input
 * state carried over a scene load. Kinds cross by number both ways, so the asserts check that the
 * two enums agree at MouseDown, Back and Stick. The carried-state pair converts its waiting events
 * through the single-event pair.
 */
#include "Services/RunEvents.h"

namespace services {

// The record keeps the engine's kinds by number.
static_assert(static_cast<int>(RunEvent::Kind::Stick) == static_cast<int>(engine::RawKind::Stick));
static_assert(static_cast<int>(RunEvent::Kind::MouseDown) ==
              static_cast<int>(engine::RawKind::MouseDown));
static_assert(static_cast<int>(RunEvent::Kind::Back) == static_cast<int>(engine::RawKind::Back));

RunEvent runEventOf(const engine::RawInput& e) {
    RunEvent r;
    r.kind = static_cast<RunEvent::Kind>(e.kind);
    r.id = e.fingerId;
    r.x = e.position.x;
    r.y = e.position.y;
    r.key = static_cast<std::uint8_t>(e.key);
    r.value = e.value;
    // Only what the kind uses is kept, so that a record says each event one way.
    const bool touch = e.kind <= engine::RawKind::TouchCancel;
    const bool mouse = e.kind >= engine::RawKind::MouseDown && e.kind <= engine::RawKind::MouseUp;
    // A stick keeps its id because that tells which controller moved. For example, a stick event
    // with id 2 and value 0.5 keeps both, while x, y and key come out as 0.
    if (!touch && e.kind != engine::RawKind::Stick) r.id = 0;
    if (!touch && !mouse) r.x = r.y = 0.f;
    if (e.kind != engine::RawKind::KeyPress) r.key = 0;
    if (e.kind != engine::RawKind::Stick) r.value = 0.f;
    return r;
}

// Plain casts without a range check, so kind and key must already be valid; readEvent checks both
// for a decoded record.
engine::RawInput rawInputOf(const RunEvent& e) {
    engine::RawInput r{static_cast<engine::RawKind>(e.kind), e.id, {e.x, e.y}};
    r.key = static_cast<engine::Key>(e.key);
    r.value = e.value;
    return r;
}

void setCarried(RunRecord& run, const engine::Input::Carried& c) {
    // The lists are emptied first, so a record used before ends up with this state alone.
    run.fingersHeld.clear();
    for (const auto& f : c.fingers)
        run.fingersHeld.push_back({f.fingerId, f.position.x, f.position.y});
    run.mouseHeld = c.mouseHeld;
    run.mouseX = c.mousePosition.x;
    run.mouseY = c.mousePosition.y;
    run.sticks.assign(c.sticks.begin(), c.sticks.end());
    run.waiting.clear();
    for (const auto& e : c.waiting) run.waiting.push_back(runEventOf(e));
}

engine::Input::Carried carriedOf(const RunRecord& run) {
    engine::Input::Carried c;
    for (const auto& f : run.fingersHeld) c.fingers.push_back({f.id, {f.x, f.y}});
    c.mouseHeld = run.mouseHeld;
    c.mousePosition = {run.mouseX, run.mouseY};
    c.sticks.assign(run.sticks.begin(), run.sticks.end());
    for (const auto& e : run.waiting) c.waiting.push_back(rawInputOf(e));
    return c;
}

}  // namespace services
