#include "Scripts/Game/ControlButtonsScript.h"

#include "Scripts/Game/GameControler.h"
#include "Scripts/Game/PlateformeScript.h"
#include "Scripts/General/GameConstants.h"
#include "Scripts/General/Variables.h"
#include "engine/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace {

constexpr float kZoneMargin = 4.f;

// (0, 0) stands for "no reference position yet"; compared as the engine compares vectors.
bool isUnset(engine::Vec2 v) {
    return v.x * v.x + v.y * v.y < 1e-10f;
}

}  // namespace

void ControlButtonsScript::onStart() {
    cam = scene().mainCamera();
    if (!cam) cam = engine().mainCamera();
}

void ControlButtonsScript::onUpdate() {
    GameControler* gc = GameControler::instance;
    const std::vector<engine::Touch>& touches = engine().input().touches();
    if (gc && gc->IsGameOver()) {
        // Nothing steers any more, but a lift still ends its finger.
        for (const engine::Touch& t : touches) {
            if (t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled) {
                fingerUp(t.fingerId);
            }
        }
        return;
    }

    readKeysAndStick();
    if (touches.empty()) {
        peutControler = false;
        return;
    }
    for (const engine::Touch& t : touches) {
        switch (t.phase) {
            case engine::TouchPhase::Began:
                fingerDown(t.fingerId, t.position);
                break;
            case engine::TouchPhase::Moved:
                fingerMoved(t.fingerId, t.position);
                break;
            case engine::TouchPhase::Stationary:
                break;
            case engine::TouchPhase::Ended:
            case engine::TouchPhase::Canceled:
                fingerUp(t.fingerId);
                break;
        }
    }
}

void ControlButtonsScript::fingerDown(int id, engine::Vec2 position) {
    fingerId.push_back(id);
    if (fingerId.front() != id) return;  // not the leading finger: only recorded
    if (inControlZone(position) && takeControl()) peutControler = true;
    vecPosDepart = position;
}

void ControlButtonsScript::fingerMoved(int id, engine::Vec2 position) {
    if (fingerId.empty() || fingerId.front() != id || !peutControler) return;
    // A leading finger without a reference (it took over from a lifted one) only records its
    // first movement, so that steering continues without a jump.
    if (!isUnset(vecPosDepart)) GereControl(position);
    vecPosDepart = position;
}

void ControlButtonsScript::fingerUp(int id) {
    // The walk steps on after a removal too, so of two stale copies of an id side by side only
    // the first goes; ids are unique while the input system reports every lift.
    for (size_t i = 0; i < fingerId.size(); ++i) {
        if (fingerId[i] != id) continue;
        fingerId.erase(fingerId.begin() + static_cast<std::ptrdiff_t>(i));
        if (i == 0) vecPosDepart = {};
    }
}

bool ControlButtonsScript::takeControl() {
    GameControler* gc = GameControler::instance;
    if (!gc) return false;
    if (gc->IsGamePaused()) gc->EndPause();
    if (gc->IsGameCanStart()) {
        if (gc->IsGameStarted()) return true;
        if (gc->IsOptionsOpened()) return false;
        gc->StartGame();
        return true;
    }
    return gc->IsGameStarted();
}

void ControlButtonsScript::readKeysAndStick() {
    namespace steering = GameConstants::Steering;
    const engine::Input& in = engine().input();
    // Their own fingers: they neither lead nor wait for the touches', and leave peutControler,
    // which tells of the leading touch, alone.
    if (in.keyPresses(engine::Key::Confirm) > 0) takeControl();
    const int left = in.keyPresses(engine::Key::Left), right = in.keyPresses(engine::Key::Right);
    if (left + right > 0 && takeControl() && left != right) {
        // Left tilts as a drag to the left does.
        steerBy(static_cast<float>(left - right) * steering::kDegreesPerKeyPress /
                steering::kDegreesPerInch);
    }
    if (in.stickLeftRest()) stickSteers = takeControl();
    if (stickSteers && in.stickTravel() != 0.f) {
        steerBy(-in.stickTravel() * steering::kDegreesPerStickTravel / steering::kDegreesPerInch);
    }
    if (!in.stickOffRest()) stickSteers = false;
}

void ControlButtonsScript::steerBy(float inches) {
    calcul = inches;
    if (plateformeScript && Variables::instance) {
        plateformeScript->CombienMove(calcul * Variables::instance->GetMoveScaleSpeed());
    }
}

void ControlButtonsScript::GereControl(engine::Vec2 position) {
    if (Variables::instance) {
        // The density is asked for at every step: the display may change under a running game.
        steerBy((vecPosDepart.x - position.x) / Variables::instance->GetDpi());
    }
    vecPosDepart = position;
}

bool ControlButtonsScript::inControlZone(engine::Vec2 position) const {
    if (!cam || !plateformeScript || !Variables::instance) return false;
    const engine::Vec3 world = cam->screenToWorld(position);
    const float halfW = Variables::instance->GetGameWidth() / 2.f;
    const float halfH = Variables::instance->GetGameHeight() / 2.f;
    return world.y <= plateformeScript->GetTransform().position().y &&
           world.y >= -halfH + kZoneMargin && world.x >= -halfW + kZoneMargin &&
           world.x <= halfW - kZoneMargin;
}

void ControlButtonsScript::describe(engine::Fields& f) const {
    f.add("plateformeScript", plateformeScript);
    f.add("vecPosDepart", vecPosDepart);
    f.add("calcul", calcul);
    f.add("cam", cam);
    f.add("peutControler", peutControler);
    f.add("fingerId", fingerId);
    f.add("stickSteers", stickSteers);
}
