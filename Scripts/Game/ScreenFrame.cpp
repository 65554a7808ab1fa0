/*
 * Gives the main camera's world height for elements outside a screen-space canvas, and 0 inside
 * one or when there is no main camera.
 */
#include "Scripts/Game/ScreenFrame.h"

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"

float cameraHeightFor(const engine::GameObject& element) {
    const engine::Canvas* canvas = engine::canvasOf(element);
    if (canvas && canvas->screenSpace) return 0.f;
    const engine::Camera* cam = element.scene().engine().mainCamera();
    return cam ? cam->transform().position().y : 0.f;
}
