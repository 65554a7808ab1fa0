/*
 * Fits the camera's view to the game height and gives it a brief downward jolt. Shake() and
 * ToucheFeu() both go through drop(), which moves the camera at once and records the frame;
 * onUpdate leaves that frame alone, then eases vecMov.y back to 0 and snaps the last hundredth.
 */
#include "Scripts/Game/CameraScript.h"

#include "Scripts/General/SettingsScript.h"
#include "Scripts/General/Variables.h"
#include "engine/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace {
constexpr float kRestZ = -10.f;
}

void CameraScript::onCreate() {
    engine::Camera* cam = gameObject().getComponent<engine::Camera>();
    if (!cam) cam = engine().mainCamera();
    const float height = Variables::instance ? Variables::instance->GetGameHeight() : 126.f;
    // The orthographic size is half the visible height: 63 for a height of 126.
    if (cam) cam->orthographicSize = height / 2.f;
}

void CameraScript::onUpdate() {
    // Whichever behaviour dropped the camera this frame, and whenever in the frame, the frame
    // shows the whole drop.
    if (dropFrame_ == engine().time().frameCount) return;
    const float y = transform().position().y;
    if (y <= -0.01f) {
        vecMov.y = engine::math::easedStep(vecMov.y, 0.f, speed);
        transform().setPosition(vecMov);
    } else if (y != 0.f) {
        vecMov = {0.f, 0.f, kRestZ};
        transform().setPosition(vecMov);
    }
}

void CameraScript::Shake() {
    drop(-2.f);
}

void CameraScript::ToucheFeu() {
    drop(-4.f);
}

void CameraScript::drop(float depth) {
    if (settings && settings->IsReducedMotion()) return;
    // Replaces the current offset instead of adding to it, so drops in quick succession never go
    // deeper than the latest one asks.
    vecMov = {0.f, depth, kRestZ};
    transform().setPosition(vecMov);
    dropFrame_ = engine().time().frameCount;
}

void CameraScript::describe(engine::Fields& f) const {
    f.add("speed", speed);
    f.add("vecMov", vecMov);
}
