/*
 * Turns a script's actions into the raw input and engine calls that stand for them, one frame at a
 * time. applyFrame first lifts the fingers the previous call's taps put down, then walks the list
 * from next_ and hands each due action to apply. A tap leaves its finger in releases_ for the next
 * applyFrame. The walk stops at the first action not yet due, so the list must be in frame order.
 */
#include "app/ScriptRunner.h"

#include "app/AppEvents.h"
#include "app/DesktopControls.h"
#include "app/Dump.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Button.h"
#include "engine/render/Camera.h"
#include "engine/render/Screenshot.h"

namespace app {
namespace {
engine::RawKind touchKind(const std::string& v) {
    if (v == "down") return engine::RawKind::TouchDown;
    if (v == "move") return engine::RawKind::TouchMove;
    if (v == "stationary") return engine::RawKind::TouchStationary;
    if (v == "up") return engine::RawKind::TouchUp;
    // Any other word counts as a cancel; nothing is reported here.
    return engine::RawKind::TouchCancel;
}
engine::RawKind mouseKind(const std::string& v) {
    if (v == "down") return engine::RawKind::MouseDown;
    if (v == "move") return engine::RawKind::MouseMove;
    return engine::RawKind::MouseUp;
}

// The script's keys as the window's, so that they mean to the game what the real ones do.
struct ScriptKey {
    const char* name;
    SDL_Scancode scancode;
    Uint16 mod;
};
constexpr ScriptKey kScriptKeys[] = {
    {"back", SDL_SCANCODE_ESCAPE, 0},   {"left", SDL_SCANCODE_LEFT, 0},
    {"right", SDL_SCANCODE_RIGHT, 0},   {"confirm", SDL_SCANCODE_SPACE, 0},
    {"up", SDL_SCANCODE_UP, 0},         {"down", SDL_SCANCODE_DOWN, 0},
    {"tab", SDL_SCANCODE_TAB, 0},       {"backtab", SDL_SCANCODE_TAB, KMOD_LSHIFT},
    {"pageup", SDL_SCANCODE_PAGEUP, 0}, {"pagedown", SDL_SCANCODE_PAGEDOWN, 0},
};

std::optional<engine::RawInput> scriptKey(const std::string& name) {
    for (const ScriptKey& k : kScriptKeys) {
        if (name != k.name) continue;
        SDL_KeyboardEvent e{};
        e.type = SDL_KEYDOWN;
        e.keysym.scancode = k.scancode;
        e.keysym.mod = k.mod;
        // Only the scancode and modifier tell the keys apart: backtab is Tab with the left Shift
        // held.
        return keyInput(e);
    }
    return std::nullopt;
}

// And its controller's buttons by SDL's own names for them.
std::optional<engine::RawInput> scriptButton(const std::string& name) {
    SDL_ControllerButtonEvent e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    // For an unknown name SDL returns -1, which becomes 255 as a Uint8, a number no SDL button
    // has.
    e.button = static_cast<Uint8>(SDL_GameControllerGetButtonFromString(name.c_str()));
    e.state = SDL_PRESSED;
    return buttonInput(e);
}
}  // namespace

bool ScriptRunner::applyFrame(engine::Engine& engine, long frame) {
    // Releases go before this frame's actions: a tap on frame 10 goes down in that call and up in
    // the call for 11, so an update can see the finger held.
    for (const Release& r : releases_) {
        engine.input().push({engine::RawKind::TouchUp, r.id, {r.x, r.y}});
    }
    releases_.clear();
    bool ok = true;
    // Actions of skipped frames are caught up here. A quit also stops later actions of its own
    // frame.
    while (next_ < actions_.size() && actions_[next_].frame <= frame && !quit_) {
        // apply stands before the && so that an earlier failure does not keep the later actions
        // from running.
        ok = apply(engine, actions_[next_]) && ok;
        ++next_;
    }
    return ok;
}

int ScriptRunner::remaining(long afterFrame) const {
    int n = 0;
    // With actions on frames 5 and 9 left after a quit on frame 5, remaining(5) gives 1: the other
    // action of frame 5 is not counted.
    for (size_t i = next_; i < actions_.size(); ++i) n += actions_[i].frame > afterFrame ? 1 : 0;
    return n;
}

bool ScriptRunner::apply(engine::Engine& engine, const Action& a) {
    const std::string where = "script line " + std::to_string(a.line) + ": ";
    switch (a.kind) {
        case Action::Kind::Touch:
            engine.input().push({touchKind(a.verb), a.id, {a.x, a.y}});
            return true;
        case Action::Kind::Mouse:
            engine.input().push({mouseKind(a.verb), 0, {a.x, a.y}});
            return true;
        case Action::Kind::Key:
            // A name missing from the table pushes nothing and still counts as success.
            if (const auto in = scriptKey(a.verb)) engine.input().push(*in);
            return true;
        case Action::Kind::Button:
            if (const auto in = scriptButton(a.verb)) engine.input().push(*in);
            return true;
        case Action::Kind::Stick: {
            engine::RawInput e{engine::RawKind::Stick, 0, {}};
            e.value = a.value;
            engine.input().push(e);
            return true;
        }
        case Action::Kind::App:
            if (a.verb == "blur" || a.verb == "focus") {
                // As the window's focus events do.
                app::apply(engine, a.verb == "blur" ? AppEvent::FocusLost : AppEvent::FocusGained);
            } else {
                engine.setApplicationPaused(a.verb == "pause");
            }
            return true;
        case Action::Kind::Tap: {
            engine::Button* b = engine.findButton(a.verb);
            engine::Camera* cam = engine.mainCamera();
            if (!b || !cam) {
                engine::Log::error(where + "no shown button bound to " + a.verb);
                return false;
            }
            const engine::Vec2 px = cam->worldToScreen(b->centre());
            // Each tap takes a new id (200, 201, ...), so two taps on one frame are two separate
            // fingers.
            const int id = tapFinger_++;
            engine.input().push({engine::RawKind::TouchDown, id, px});
            // The point is kept, not the button, so the finger lifts where it went down even if
            // the button has moved or gone.
            releases_.push_back({id, px.x, px.y});
            return true;
        }
        case Action::Kind::Dump:
            return writeDump(engine, a.verb);
        case Action::Kind::Screenshot:
            if (!engine::saveScreenshot(engine, a.verb)) {
                engine::Log::error(where + "cannot write the screenshot " + a.verb);
                return false;
            }
            return true;
        case Action::Kind::Quit:
            quit_ = true;
            return true;
    }
    return true;
}

}  // namespace app
