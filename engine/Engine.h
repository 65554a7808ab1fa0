#pragma once
// The engine: time, input, screen, audio, platform and scenes, and the frame that ties them:
//   input -> pending starts -> fixed steps (behaviours, physics, trigger contacts)
//   -> pending starts -> button clicks -> the keys' focus -> frame calls -> the focus ring
//   -> destruction and scene loads (a loaded scene's behaviours start at once)
//   -> the drawn poses noted (when remembering).
// Rendering is the caller's: the main loop draws after each frame, or between the last two.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/FocusNavigator.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Screen.h"
#include "engine/render/DrawnPoses.h"

namespace engine {

class AudioDevice;
class Button;
class Camera;

struct EngineConfig {
    Screen screen;
    // Audio: "device" (the system's), "loopback" (mixed in step with the frames, optionally
    // written to wavPath) or "none".
    std::string audio = "device";
    std::string wavPath;
    bool development = false;
};

class Engine {
public:
    explicit Engine(const EngineConfig& config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Time& time() { return time_; }
    FrameClock& clock() { return clock_; }
    Input& input() { return input_; }
    FocusNavigator& focus() { return focus_; }
    Screen& screen() { return screen_; }
    AudioDevice& audio() { return *audio_; }
    Platform& platform() { return platform_; }
    // The drawn poses of the last two frames, for drawing between them (off unless asked for).
    DrawnPoses& poses() { return poses_; }
    const DrawnPoses& poses() const { return poses_; }
    SceneManager& scenes() { return scenes_; }
    const EngineConfig& config() const { return config_; }

    void registerScene(const std::string& name, SceneBuilder builder) {
        scenes_.registerScene(name, std::move(builder));
    }
    void setTargetFrameRate(int fps) { time_.targetFrameRate = fps; }
    void setFixedDeltaTime(float step) { time_.fixedDeltaTime = step; }

    // One whole frame of frameTime seconds.
    void frame(float frameTime);
    // Application paused or resumed (window hidden, app in background): behaviours hear it at
    // the start of the next frame.
    void setApplicationPaused(bool paused);
    // Tells the behaviours of the pauses and resumes set since the last frame at once, rather
    // than at the next frame: for a host that stops running frames now (a hidden page), so that
    // the pause saves before it does.
    void deliverPausesNow();
    bool applicationPaused() const { return appPaused_; }
    // The window lost the focus: the fingers held now are cancelled at the next frame. A pause
    // does the same, after the behaviours have heard of it.
    void cancelFingers() { cancelFingers_ = true; }
    // Whether the window has the keyboard's focus (always, without a window, unless told).
    void setWindowFocused(bool focused) { windowFocused_ = focused; }
    bool windowFocused() const { return windowFocused_; }

    // Work for the main thread between frames, such as a service's answer: runs at the very
    // start of the next frame, before its input, in the order posted. A task posted by a task
    // waits for the frame after. Tasks still waiting when the engine goes are dropped.
    void post(std::function<void()> task) { posted_.push_back(std::move(task)); }

    // Asks the main loop to end after this frame; finish() then lets the behaviours know.
    void quit() { platform_.quit(); }
    bool quitRequested() const { return platform_.quitRequested(); }
    // The application goes, whatever ended it (a quit, the window closed, a signal, the last
    // frame): what the services were told before is answered, then the behaviours hear an
    // application pause, as when it goes to the background, so that what a pause saves is saved,
    // and what the pause told the services is answered too. Runs once; call it between frames.
    void finish();

    // The current scene's camera, or the kept scene's when the current one has none.
    Camera* mainCamera();
    // The shown button bound under this name (topmost if several), or null.
    Button* findButton(const std::string& binding);
    // Clicks b as a tap on it would, with the same guards: it must be shown, and while a layer
    // holds the input, under that layer. Returns whether it clicked.
    bool press(Button& b);

private:
    void deliverPauses();
    void runPosted();
    void startLoadedScene();
    void fixedStep();
    void clickButtons();
    Button* buttonAt(Vec2 pixels);

    EngineConfig config_;
    Time time_;
    FrameClock clock_;
    Input input_;
    FocusNavigator focus_;
    Screen screen_;
    Platform platform_;
    DrawnPoses poses_;
    std::unique_ptr<AudioDevice> audio_;
    SceneManager scenes_;
    bool appPaused_ = false;
    bool cancelFingers_ = false;
    bool windowFocused_ = true;
    bool finished_ = false;
    std::vector<bool> pauseEvents_;
    struct Pressed {
        int pointer;
        Button* button;
    };
    std::vector<Pressed> pressed_;
    std::vector<std::function<void()>> posted_;
    std::string pressedScene_;
};

}  // namespace engine
