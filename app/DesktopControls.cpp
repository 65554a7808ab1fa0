#include "app/DesktopControls.h"

#include <algorithm>
#include <string>

#include "Scenes/Assets.h"
#include "app/AppEvents.h"
#include "app/RealWindowSize.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace app {
namespace {
// SDL's axes run from -32768 to 32767; a stick at rest reads up to about a quarter of that.
constexpr int kStickDeadZone = 8000;
// A window manager answers a fullscreen request within a few frames; one that has not by then
// ignores it.
constexpr Uint64 kFullscreenAnswerMs = 400;

engine::RawInput press(engine::Key key) {
    return {engine::RawKind::KeyPress, 0, {}, key};
}

engine::RawInput buttonPress(engine::Key key) {
    engine::RawInput e = press(key);
    e.fromController = true;
    return e;
}

// The confirming button by the name printed on it: SDL's A is the south button, a cross on
// the PlayStation's pads.
std::string confirmName(SDL_GameController* controller) {
    switch (SDL_GameControllerGetType(controller)) {
        case SDL_CONTROLLER_TYPE_PS3:
        case SDL_CONTROLLER_TYPE_PS4:
        case SDL_CONTROLLER_TYPE_PS5:
            return "Cross";
        default:
            return "A";
    }
}
}  // namespace

std::optional<engine::RawInput> keyInput(const SDL_KeyboardEvent& key) {
    switch (key.keysym.scancode) {
        case SDL_SCANCODE_LEFT:
        case SDL_SCANCODE_A:
            return press(engine::Key::Left);
        case SDL_SCANCODE_RIGHT:
        case SDL_SCANCODE_D:
            return press(engine::Key::Right);
        case SDL_SCANCODE_UP:
            return press(engine::Key::Up);
        case SDL_SCANCODE_DOWN:
            return press(engine::Key::Down);
        case SDL_SCANCODE_TAB:
            return press((key.keysym.mod & KMOD_SHIFT) ? engine::Key::Previous : engine::Key::Next);
        default:
            break;
    }
    // The rest act once a press, not again while held.
    if (key.repeat) return std::nullopt;
    switch (key.keysym.scancode) {
        case SDL_SCANCODE_SPACE:
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return press(engine::Key::Confirm);
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK:
            return engine::RawInput{engine::RawKind::Back, 0, {}};
        case SDL_SCANCODE_PAGEUP:
            return press(engine::Key::PagePrevious);
        case SDL_SCANCODE_PAGEDOWN:
            return press(engine::Key::PageNext);
        default:
            return std::nullopt;
    }
}

std::optional<engine::RawInput> buttonInput(const SDL_ControllerButtonEvent& button) {
    switch (button.button) {
        case SDL_CONTROLLER_BUTTON_A:
        case SDL_CONTROLLER_BUTTON_START:
            return buttonPress(engine::Key::Confirm);
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_BACK: {
            engine::RawInput e{engine::RawKind::Back, 0, {}};
            e.fromController = true;
            return e;
        }
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return buttonPress(engine::Key::Left);
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return buttonPress(engine::Key::Right);
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return buttonPress(engine::Key::Up);
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return buttonPress(engine::Key::Down);
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return buttonPress(engine::Key::PagePrevious);
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return buttonPress(engine::Key::PageNext);
        default:
            return std::nullopt;
    }
}

float stickValue(Sint16 axis) {
    const int a = axis;
    if (a > -kStickDeadZone && a < kStickDeadZone) return 0.f;
    const float beyond = static_cast<float>(a > 0 ? a - kStickDeadZone : a + kStickDeadZone);
    return std::clamp(beyond / static_cast<float>(32767 - kStickDeadZone), -1.f, 1.f);
}

DesktopControls::DesktopControls(SDL_Window* window, SDL_Renderer* renderer, engine::Engine& engine,
                                 int gameWidth, int gameHeight, float density)
    : window_(window), renderer_(renderer), engine_(engine), density_(density) {
    fit_.gameWidth = gameWidth;
    fit_.gameHeight = gameHeight;
    refit();
    // SDL's own controller database, and the player's mappings in SDL_GAMECONTROLLERCONFIG
    // (or the file SDL_GAMECONTROLLERCONFIG_FILE names), which SDL reads as it starts them.
    // Controllers plugged in now arrive as added devices with the first events.
    controllersOn_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    // A desktop player most likely holds a mouse until they press something.
    engine_.input().setLastDevice(engine::Device::Mouse);
    if (!controllersOn_) {
        engine::Log::warning(std::string("no game controllers: ") + SDL_GetError());
    }
}

DesktopControls::~DesktopControls() {
    for (auto& [id, controller] : controllers_) SDL_GameControllerClose(controller);
    if (controllersOn_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void DesktopControls::toggleFullscreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        engine::Log::warning(std::string("cannot change to or from fullscreen: ") + SDL_GetError());
    }
    // The size change arrives as a window event and refits the picture; settleSize checks
    // that the window really took it.
    settleBy_ = SDL_GetTicks64() + kFullscreenAnswerMs;
}

bool DesktopControls::settleSize() {
    if (settleBy_ == 0) return false;
    const auto real = realWindowSize(window_);
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    if (!real || (real->x == w && real->y == h)) {
        settleBy_ = 0;
        return false;
    }
    if (SDL_GetTicks64() < settleBy_) return false;
    settleBy_ = 0;
    // SDL believes the request: a window left as it was, it would draw the game for the
    // display's size into it. Back to a window, of the size it has.
    engine::Log::info("the window stays " + std::to_string(real->x) + "x" +
                      std::to_string(real->y) + ": nothing took it to fullscreen");
    if (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) {
        SDL_SetWindowFullscreen(window_, 0);
    }
    SDL_SetWindowSize(window_, real->x, real->y);
    refit();
    return true;
}

void DesktopControls::controllerAdded(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        engine::Log::warning(std::string("cannot open a game controller: ") + SDL_GetError());
        return;
    }
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (controllers_.count(id)) {  // told twice (plugged in as the game started)
        SDL_GameControllerClose(controller);
        return;
    }
    controllers_[id] = controller;
    const char* name = SDL_GameControllerName(controller);
    engine::Log::info(std::string("game controller connected: ") + (name ? name : "unnamed"));
}

void DesktopControls::controllerRemoved(SDL_JoystickID id) {
    // A stick pulled out while off its rest is let go.
    stick(id, 0.f);
    sticks_.erase(id);
    const auto it = controllers_.find(id);
    if (it == controllers_.end()) return;
    SDL_GameControllerClose(it->second);
    controllers_.erase(it);
    engine::Log::info("game controller disconnected");
}

void DesktopControls::stick(SDL_JoystickID id, float value) {
    float& was = sticks_[id];
    if (was == value) return;
    was = value;
    engine::RawInput e{engine::RawKind::Stick, static_cast<int>(id), {}};
    e.value = value;
    engine_.input().push(e);
}

void DesktopControls::refit() {
    int w = 1, h = 1;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    fit_ = fitWindow(fit_.gameWidth, fit_.gameHeight, w, h);
    // The pictures' density follows the picture: sharp when drawn large, light when small.
    Scenes::chooseArtDensity(fit_.picture.width, fit_.picture.height);
    // A drag of an inch on the glass stays an inch when the picture is drawn larger or smaller.
    if (density_ > 0.f) {
        engine_.screen().dpi =
            density_ * static_cast<float>(fit_.gameWidth) / static_cast<float>(fit_.picture.width);
    }
}

engine::Vec2 DesktopControls::drawable(float windowX, float windowY) const {
    int ww = 1, wh = 1, dw = 1, dh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &dw, &dh);
    return {windowX * static_cast<float>(dw) / static_cast<float>(std::max(1, ww)),
            windowY * static_cast<float>(dh) / static_cast<float>(std::max(1, wh))};
}

bool DesktopControls::pump() {
    bool redraw = false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e, redraw);
    if (settleSize()) redraw = true;
    apply(engine_, signalEvent());
    return redraw;
}

void DesktopControls::pointer(const SDL_Event& e) {
    auto& in = engine_.input();
    switch (e.type) {
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;  // the mouse has its own path
            int dw = 1, dh = 1;
            SDL_GetRendererOutputSize(renderer_, &dw, &dh);
            // Touch positions come as fractions of the window.
            const float x = e.tfinger.x * static_cast<float>(dw);
            const float y = e.tfinger.y * static_cast<float>(dh);
            const SDL_FingerID id = e.tfinger.fingerId;
            if (e.type == SDL_FINGERDOWN) {
                if (!onPicture(fit_, x, y)) return;
                fingers_.insert(id);
            } else if (!fingers_.count(id)) {
                return;
            }
            const auto kind = e.type == SDL_FINGERDOWN ? engine::RawKind::TouchDown
                              : e.type == SDL_FINGERUP ? engine::RawKind::TouchUp
                                                       : engine::RawKind::TouchMove;
            if (e.type == SDL_FINGERUP) fingers_.erase(id);
            in.push({kind, static_cast<int>(id), toGame(fit_, x, y)});
            return;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            const engine::Vec2 p =
                drawable(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            if (e.type == SDL_MOUSEBUTTONDOWN) {
                mouseOnPicture_ = onPicture(fit_, p.x, p.y);
                if (!mouseOnPicture_) return;
            } else {
                if (!mouseOnPicture_) return;
                mouseOnPicture_ = false;
            }
            in.push({e.type == SDL_MOUSEBUTTONDOWN ? engine::RawKind::MouseDown
                                                   : engine::RawKind::MouseUp,
                     0, toGame(fit_, p.x, p.y)});
            return;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            // A drag that began on a bar is nobody's.
            if ((e.motion.state & SDL_BUTTON_LMASK) && !mouseOnPicture_) return;
            const engine::Vec2 p =
                drawable(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            in.push({engine::RawKind::MouseMove, 0, toGame(fit_, p.x, p.y)});
            return;
        }
        default:
            return;
    }
}

void DesktopControls::handle(const SDL_Event& e, bool& redraw) {
    // The application's life (background, foreground, the end) has a table of its own.
    apply(engine_, appEventOf(e));
    switch (e.type) {
        case SDL_KEYDOWN:
            if (e.key.keysym.scancode == SDL_SCANCODE_F11) {
                if (!e.key.repeat) toggleFullscreen();
            } else if (const auto in = keyInput(e.key)) {
                engine_.input().push(*in);
            }
            break;
        case SDL_CONTROLLERDEVICEADDED:
            controllerAdded(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            controllerRemoved(e.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            if (const auto in = buttonInput(e.cbutton)) {
                if (const auto it = controllers_.find(e.cbutton.which); it != controllers_.end()) {
                    engine_.input().setConfirmButtonName(confirmName(it->second));
                }
                engine_.input().push(*in);
            }
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
                stick(e.caxis.which, stickValue(e.caxis.value));
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
            pointer(e);
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) refit();
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                e.window.event == SDL_WINDOWEVENT_SHOWN) {
                redraw = true;
            }
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            redraw = true;  // the drawn pixels are gone
            break;
        default:
            break;
    }
}

}  // namespace app
