/*
 * Slides two half-screen panels apart and together, steered by the string in transition: "open"
 * and "close" move them, and "pause" leaves them still. CurtainMotion does the moving and reports
 * arrival as a string, which CanvasTransitionScript turns into a call on GameControler. Fermeture
 * stores the destination, which is read only once the halves have met.
 */
#include "Scripts/Game/CanvasTransitionScript.h"

#include "Scripts/Game/GameControler.h"
#include "Scripts/General/Variables.h"
#include "engine/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

void CurtainMotion::setUp(engine::GameObject& overlay, float gameWidth, float gameHeight) {
    width_ = gameWidth;
    imageLeft = overlay.child(0);
    imageRight = overlay.child(1);
    // For a width of 63 the centres are at -15.75 and 15.75 and each half is 33.5 wide, so the
    // left one spans -32.5 to 1.
    posXleft = -gameWidth / 4.f;
    posXright = gameWidth / 4.f;
    // Each half reaches 1 unit past the centre line and past the outer, top and bottom edges.
    for (engine::GameObject* half : {imageLeft, imageRight}) {
        if (!half) continue;
        half->setActive(true);
        half->transform().setLocalScale({gameWidth / 2.f + 2.f, gameHeight + 2.f, 0.f});
    }
    place();
}

void CurtainMotion::place() {
    if (imageLeft) imageLeft->transform().setLocalPosition({posXleft, vecMov.y, 0.f});
    if (imageRight) imageRight->transform().setLocalPosition({posXright, vecMov.y, 0.f});
}

std::string CurtainMotion::step(float dt) {
    ++temporisation;
    const float w = width_;
    // The counter goes up on every step, so the opening first moves on the sixth. Closing has no
    // such wait.
    if (transition == "open" && temporisation > 5) {
        // For a width of 63 the target is -49.25 and "opened" comes at -48.25, where the half's
        // inner edge is just at the screen edge, -31.5.
        posXleft = engine::math::smoothDamp(posXleft, (w * -0.25f) * 3.f - 2.f, refVelocityLeft,
                                            smoothTime, dt);
        posXright = engine::math::smoothDamp(posXright, (w * 0.25f) * 3.f + 2.f, refVelocityRight,
                                             smoothTime, dt);
        place();
        // The halves stop about a unit short of their targets, already off the screen.
        if (posXleft <= (w * -0.25f) * 3.f - 1.f) return "opened";
    } else if (transition == "close") {
        posXleft = engine::math::smoothDamp(posXleft, -w / 4.f, refVelocityLeft, smoothTime, dt);
        posXright = engine::math::smoothDamp(posXright, w / 4.f, refVelocityRight, smoothTime, dt);
        place();
        // Testing the left half is enough, as the right one mirrors it. At 1 unit short of the
        // target the inner edges meet on the centre line.
        if (posXleft >= -w / 4.f - 1.f) return "closed";
    }
    return "";
}

void CurtainMotion::startClosing() {
    // A shorter smoothing time than the opening's 0.1 makes the curtain close faster.
    smoothTime = 0.075f;
    transition = "close";
}

void CurtainMotion::describe(engine::Fields& f) const {
    f.add("imageLeft", imageLeft);
    f.add("imageRight", imageRight);
    f.add("temporisation", temporisation);
    f.add("transition", transition);
    f.add("vecMov", vecMov);
    f.add("posXleft", posXleft);
    f.add("posXright", posXright);
    f.add("refVelocityLeft", refVelocityLeft);
    f.add("refVelocityRight", refVelocityRight);
    f.add("smoothTime", smoothTime);
}

void CanvasTransitionScript::onStart() {
    const Variables* v = Variables::instance;
    motion_.setUp(gameObject(), v ? v->GetGameWidth() : 63.f, v ? v->GetGameHeight() : 126.f);
}

void CanvasTransitionScript::onUpdate() {
    const std::string event = motion_.step(engine().time().deltaTime);
    if (event == "opened") {
        FinOuverture();
    } else if (event == "closed") {
        // With any other destination the curtain closes and nothing is called.
        if (nextScene == "restart") {
            FinFermetureRestart();
        } else if (nextScene == "menu") {
            FinFermetureMenu();
        }
    }
}

void CanvasTransitionScript::Fermeture(const std::string& quelleScene) {
    nextScene = quelleScene;
    motion_.startClosing();
}

void CanvasTransitionScript::FinOuverture() {
    // "pause" matches neither branch of step, so "opened" is not reported again.
    motion_.transition = "pause";
    if (GameControler::instance) GameControler::instance->SetGameCanStart();
    gameObject().setActive(false);
}

void CanvasTransitionScript::FinFermetureRestart() {
    if (GameControler::instance) GameControler::instance->ResetGame();
}

void CanvasTransitionScript::FinFermetureMenu() {
    if (GameControler::instance) GameControler::instance->ChargeMenuScene();
}

void CanvasTransitionScript::describe(engine::Fields& f) const {
    motion_.describe(f);
    f.add("nextScene", nextScene);
}
