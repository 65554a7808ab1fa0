/*
 * Runs one engine frame as a fixed sequence: posted tasks and new input first, then pauses,
 * starts, fixed steps, clicks and updates, and last the destruction of objects and any scene load.
 * Each stage visits the kept scene before the current one, which may be null. Pauses, posted tasks
 * and finger cancels are queued between frames and taken up at set points inside frame(). Button
 * presses outlive a frame in pressed_ as raw pointers, so a scene load clears them.
 */
#include "engine/Engine.h"

#include <algorithm>

#include "engine/audio/AudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Button.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/PictureTrim.h"

namespace engine {

Engine::Engine(const EngineConfig& config)
    : config_(config),
      screen_(config.screen),
      audio_(AudioDevice::open(config.audio, config.wavPath)),
      scenes_(*this) {
    // Pictures the old scene showed and the new one does not are freed once it is built.
    scenes_.setAfterLoad([this] { trimPictures(scenes_); });
}

// Defined here because the header only forward-declares AudioDevice, and the unique_ptr needs the
// whole type to delete it.
Engine::~Engine() = default;

void Engine::setApplicationPaused(bool paused) {
    // Repeats are dropped, but real changes queue up: a pause and a resume between two frames are
    // both delivered, in that order.
    if (paused == appPaused_) return;
    appPaused_ = paused;
    pauseEvents_.push_back(paused);
}

void Engine::runPosted() {
    // Swapping first leaves posted_ empty, so a task can post another without disturbing this
    // loop.
    std::vector<std::function<void()>> tasks;
    tasks.swap(posted_);
    for (auto& task : tasks) task();
}

void Engine::deliverPauses() {
    Scene& kept = scenes_.kept();
    Scene* scene = scenes_.current();
    for (bool p : pauseEvents_) {
        kept.applicationPause(p);
        if (scene) scene->applicationPause(p);
        // One pause among the events is enough to cancel the fingers; a resume after it does not
        // take that back.
        cancelFingers_ = cancelFingers_ || p;
    }
    pauseEvents_.clear();
}

void Engine::deliverPausesNow() {
    // Tasks run after the pause, so what a pause handler posts is done before the host stops. The
    // finger cancel stays set for the next frame.
    deliverPauses();
    runPosted();
}

void Engine::finish() {
    if (finished_) return;
    // Set before anything runs, so a task or behaviour that calls finish() again returns at once.
    finished_ = true;
    runPosted();
    // Queues nothing if the application is already paused, so the behaviours do not hear the same
    // pause twice.
    setApplicationPaused(true);
    deliverPauses();
    // One round only: a task that posts itself again (a poll) must not hold the exit.
    runPosted();
}

void Engine::frame(float frameTime) {
    runPosted();

    const int loadsBefore = scenes_.loadCount();
    time_.deltaTime = frameTime;
    time_.realtimeSinceStartup += frameTime;
    time_.time += frameTime;
    time_.timeSinceLevelLoad += frameTime;
    ++time_.frameCount;

    input_.beginFrame();
    Scene& kept = scenes_.kept();
    Scene* scene = scenes_.current();

    deliverPauses();
    // Comes after deliverPauses(), which may have just set the flag, so a pause cancels the
    // fingers in the same frame.
    if (cancelFingers_) {
        input_.cancelAll();
        cancelFingers_ = false;
    }

    kept.runPendingStarts();
    if (scene) scene->runPendingStarts();

    const int steps = clock_.advance(frameTime, time_.fixedDeltaTime);
    for (int i = 0; i < steps; ++i) fixedStep();

    // Objects created during the fixed steps start here, before clicks and updates can reach them.
    kept.runPendingStarts();
    if (scene) scene->runPendingStarts();

    clickButtons();
    focus_.step(*this);

    const float dt = time_.deltaTime;
    kept.update();
    if (scene) scene->update();
    // A change made to deltaTime during the updates ends here and does not reach the rest of the
    // frame.
    time_.deltaTime = dt;
    focus_.placeRing();

    kept.flushDestroyed();
    if (scene) scene->flushDestroyed();
    if (scenes_.applyPendingLoad()) startLoadedScene();
    if (scenes_.loadCount() != loadsBefore) pressed_.clear();
    // Taken after destruction and loading, with the camera looked up afresh, so the poses are
    // those of the scene about to be drawn.
    poses_.capture(scenes_, mainCamera());

    audio_->advance(frameTime);
}

// A scene loaded at the end of a frame is drawn after that frame: its behaviours start now, so
// that its first drawn frame is the one they set up, never the objects as they were built.
void Engine::startLoadedScene() {
    time_.timeSinceLevelLoad = 0.0;
    scenes_.kept().runPendingStarts();
    if (Scene* scene = scenes_.current()) scene->runPendingStarts();
}

void Engine::fixedStep() {
    Scene& kept = scenes_.kept();
    Scene* scene = scenes_.current();
    time_.inFixedStep = true;
    const float frameDt = time_.deltaTime;
    // Behaviours that read deltaTime in a fixed update get the step's length, not the frame's. The
    // frame's value returns below, as several steps may run in one frame.
    time_.deltaTime = time_.fixedDeltaTime;
    kept.fixedUpdate();
    if (scene) {
        scene->fixedUpdate();
        if (PhysicsWorld* world = scene->physicsIfAny()) {
            world->step(time_.fixedDeltaTime);
            // Contacts go out after the world has moved, while inFixedStep and the fixed deltaTime
            // still hold.
            world->deliverContacts();
        }
    }
    time_.deltaTime = frameDt;
    time_.inFixedStep = false;
}

Camera* Engine::mainCamera() {
    if (Scene* s = scenes_.current()) {
        if (Camera* c = s->mainCamera()) return c;
    }
    return scenes_.kept().mainCamera();
}

namespace {
// Buttons in drawing order: the last one is on top.
std::vector<Button*> shownButtons(Engine& engine) {
    std::vector<std::pair<int, Button*>> list;
    auto collect = [&](Scene& s) {
        s.forEachObject([&](GameObject& o) {
            if (auto* b = o.getComponent<Button>(); b && b->shown()) {
                const Canvas* c = canvasOf(o);
                list.push_back({c ? c->sortingOrder : 0, b});
            }
        });
    };
    if (Scene* s = engine.scenes().current()) collect(*s);
    collect(engine.scenes().kept());
    // A stable sort keeps the collecting order among equals, so a kept scene's button lies above a
    // current one of the same order. Current 10, kept 0 and kept 10 become kept 0, current 10,
    // kept 10.
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Button*> out;
    for (auto& [order, b] : list) out.push_back(b);
    return out;
}
}  // namespace

namespace {
bool under(const GameObject& object, const GameObject* root) {
    // The object counts as under itself; a null root gives false.
    for (const GameObject* o = &object; o; o = o->parent()) {
        if (o == root) return true;
    }
    return false;
}
}  // namespace

Button* Engine::buttonAt(Vec2 pixels) {
    Camera* cam = mainCamera();
    if (!cam) return nullptr;
    const Vec3 world = cam->screenToWorld(pixels);
    const GameObject* holder = input_.holder();
    auto buttons = shownButtons(*this);
    // Walks from the top down. A button barred by the holder is skipped rather than ending the
    // search, so an allowed one beneath it can still be found.
    for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
        // In a frame a layer held, only its own buttons take presses, also after it let go.
        if (input_.withheld() && !(holder && under((*it)->gameObject(), holder))) continue;
        if ((*it)->contains(world)) return *it;
    }
    return nullptr;
}

Button* Engine::findButton(const std::string& binding) {
    auto buttons = shownButtons(*this);
    for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
        if ((*it)->binding == binding) return *it;
    }
    return nullptr;
}

bool Engine::press(Button& b) {
    if (!b.shown()) return false;
    const GameObject* holder = input_.holder();
    if (input_.withheld() && !(holder && under(b.gameObject(), holder))) return false;
    // A shown, permitted button without a handler still counts as clicked and returns true.
    if (b.onClick) b.onClick();
    return true;
}

void Engine::clickButtons() {
    for (const PointerPress& p : input_.presses()) {
        if (p.kind == PointerPress::Kind::Down) {
            // Keeps at most one entry per pointer, even if an earlier press never got its release.
            std::erase_if(pressed_, [&](const Pressed& e) { return e.pointer == p.pointer; });
            if (Button* b = buttonAt(p.position)) pressed_.push_back({p.pointer, b});
            continue;
        }
        auto it = std::find_if(pressed_.begin(), pressed_.end(),
                               [&](const Pressed& e) { return e.pointer == p.pointer; });
        if (it == pressed_.end()) continue;
        Button* down = it->button;
        // Removed before the handler runs, so the press is used up whatever the click does.
        pressed_.erase(it);
        if (p.kind == PointerPress::Kind::Cancel) continue;
        Button* up = buttonAt(p.position);
        // A click needs press and release on the same button: down on A and up on B does nothing.
        // The old pointer is only compared; the call goes through the button just found.
        if (up && up == down && up->onClick) up->onClick();
    }
}

}  // namespace engine
