/*
 * Animates the screen shown after a run and passes its restart tap to GameControler. onStart
 * places the canvas's children, found by index, so their order in the scene matters. Each frame
 * then slides the two title halves in, moves the hand and runs the fades. The string mouvMain is
 * the hand's state: empty while waiting, then "Monte" and "Descend" in turn. ClickRestart reads it
 * too, so no restart is accepted before the hint begins.
 */
#include "Scripts/Game/CanvasGameOverScript.h"

#include "Scripts/Game/GameControler.h"
#include "Scripts/Game/ScreenFrame.h"
#include "Scripts/General/SoundsScript.h"
#include "Scripts/General/Variables.h"
#include "engine/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/UIImage.h"

namespace {
// The title halves come to rest 5 units apart; they start 13 units beyond the screen's edges.
constexpr float kTitleRest = 2.5f;
constexpr float kTitleSnap = 2.51f;
constexpr float kOffScreen = 13.f;
// The hand waits this long before its hint, which is also what the restart button waits for.
constexpr float kHintDelay = 0.666f;
constexpr float kBobTop = 13.f;
constexpr float kBobBottom = 10.f;
constexpr float kTurnMargin = 0.02f;
constexpr float kFlashFrom = 0.3f;
// Per-frame fades: a flash lasts 20 frames, the backdrop reaches 26 % black in 13.
constexpr float kTapFade = 0.05f;
constexpr float kBackFade = 0.02f;
constexpr float kBackAlpha = 0.26f;

engine::UIImage* imageOf(engine::GameObject* o) {
    return o ? o->getComponent<engine::UIImage>() : nullptr;
}
}  // namespace

void CanvasGameOverScript::onStart() {
    const Variables* v = Variables::instance;
    const float w = v ? v->GetGameWidth() : 63.f;
    const float h = v ? v->GetGameHeight() : 126.f;
    engine::GameObject& root = gameObject();
    cam = engine().mainCamera();
    // Where the camera stands at this moment, which may be below rest after a jolt.
    const float camY = cameraHeightFor(root);

    if (engine::GameObject* back = root.child(0)) {
        imageBack = imageOf(back);
        // Ten units larger than the screen, which leaves 5 over on each side: more than the 4
        // units of the deepest camera drop.
        back->transform().setLocalScale({w + 10.f, h + 10.f, 0.f});
        back->transform().setPosition({0.f, camY, 0.f});
        if (imageBack) imageBack->color = colorBack;
    }
    goGame = root.child(1);
    // For a width of 63 the halves start at -44.5 and 44.5 and slide to -2.5 and 2.5.
    ouXgame = -w / 2.f - kOffScreen;
    if (goGame) goGame->transform().setPosition({ouXgame, goGame->transform().position().y, 0.f});
    goOver = root.child(2);
    ouXover = w / 2.f + kOffScreen;
    if (goOver) goOver->transform().setPosition({ouXover, goOver->transform().position().y, 0.f});

    // Pinned at its top edge, the button reaches down over all but 2 units of each side.
    buttonRestart = root.child(3);
    if (buttonRestart) {
        buttonRestart->transform().setLocalScale({w - 4.f, h - 4.f, 0.f});
        buttonRestart->transform().setPosition({0.f, camY + h / 2.f - 2.f, 0.f});
    }
    // The bob is measured from the world's origin, not from the camera.
    poseMainTop = -h / 2.f + kBobTop;
    poseMainBottom = -h / 2.f + kBobBottom;
    hand = root.child(5);
    if (hand) {
        vecMain = {hand->transform().position().x, camY - h / 2.f - kOffScreen};
        hand->transform().setPosition({vecMain.x, vecMain.y, 0.f});
    }
    imageToc = imageOf(root.child(4));
    if (imageToc) imageToc->color = colorToc;
}

void CanvasGameOverScript::onUpdate() {
    const float dt = engine().time().deltaTime;
    slideTitle(dt);
    timeDepart += dt;
    // The test for empty makes this fire once; later the direction belongs to moveHand. It is set
    // even when there is no hand, so the restart button still becomes active.
    if (timeDepart >= kHintDelay && mouvMain.empty()) mouvMain = "Monte";
    moveHand(dt);
    fade();
}

// Each half has three phases: easing while farther out than kTitleSnap, one snap to the exact rest
// value, then no more writes to the transform. The snap is needed because easing only creeps
// closer, and assigning the constant itself is what lets the != comparison settle. Only x is
// driven; y is read back from the transform.
void CanvasGameOverScript::slideTitle(float dt) {
    const float step = speed * dt;
    if (goGame) {
        bool moved = true;
        if (ouXgame <= -kTitleSnap) {
            ouXgame = engine::math::easedStep(ouXgame, -kTitleRest, step);
        } else if (ouXgame != -kTitleRest) {
            ouXgame = -kTitleRest;
        } else {
            moved = false;
        }
        if (moved) {
            vecMov = {ouXgame, goGame->transform().position().y};
            goGame->transform().setPosition({vecMov.x, vecMov.y, 0.f});
        }
    }
    if (goOver) {
        bool moved = true;
        if (ouXover >= kTitleSnap) {
            ouXover = engine::math::easedStep(ouXover, kTitleRest, step);
        } else if (ouXover != kTitleRest) {
            ouXover = kTitleRest;
        } else {
            moved = false;
        }
        if (moved) {
            vecMov = {ouXover, goOver->transform().position().y};
            goOver->transform().setPosition({vecMov.x, vecMov.y, 0.f});
        }
    }
}

// One damped move per direction, both sharing refVelocity and timeMain. The damping slows down
// near its target, so the hand turns kTurnMargin short of it, at -50.02 on the way up for a height
// of 126, instead of waiting for an exact arrival.
void CanvasGameOverScript::moveHand(float dt) {
    if (!hand) return;
    if (mouvMain == "Monte") {
        vecMain.y = engine::math::smoothDamp(vecMain.y, poseMainTop, refVelocity, timeMain, dt);
        hand->transform().setPosition({vecMain.x, vecMain.y, 0.f});
        if (vecMain.y >= poseMainTop - kTurnMargin) mouvMain = "Descend";
        // The mark flashes as the fingertip reaches the top of the bob.
        if (vecMain.y >= poseMainTop - kFlashFrom && colorToc.a < 0.1f) {
            colorToc.a = 1.f;
            if (imageToc) imageToc->color = colorToc;
        }
    } else if (mouvMain == "Descend") {
        vecMain.y = engine::math::smoothDamp(vecMain.y, poseMainBottom, refVelocity, timeMain, dt);
        hand->transform().setPosition({vecMain.x, vecMain.y, 0.f});
        if (vecMain.y <= poseMainBottom + kTurnMargin) mouvMain = "Monte";
    }
}

// Steps both alphas by a fixed amount per call, not scaled by dt. Each is clamped to its exact end
// value, 0 for the mark and kBackAlpha for the backdrop, so the inequality tests turn false and
// the images are no longer written to. Coming after moveHand, it already takes one step off a new
// flash, which therefore first shows at 0.95.
void CanvasGameOverScript::fade() {
    const float a = colorToc.a - kTapFade;
    if (a >= 0.f || colorToc.a != 0.f) {
        colorToc.a = a >= 0.f ? a : 0.f;
        if (imageToc) imageToc->color = colorToc;
    }
    const float b = colorBack.a + kBackFade;
    if (b < kBackAlpha || colorBack.a != kBackAlpha) {
        colorBack.a = b < kBackAlpha ? b : kBackAlpha;
        if (imageBack) imageBack->color = colorBack;
    }
}

void CanvasGameOverScript::ClickRestart() {
    GameControler* gc = GameControler::instance;
    // Once a restart has been requested, further taps are ignored; a refused tap returns before
    // PlayClickIfAny.
    if (!gc || gc->IsGameRestart() || mouvMain.empty()) return;
    gc->SetGameRestart();
    PlayClickIfAny();
}

void CanvasGameOverScript::describe(engine::Fields& f) const {
    f.add("cam", cam);
    f.add("goGame", goGame);
    f.add("goOver", goOver);
    f.add("ouXgame", ouXgame);
    f.add("ouXover", ouXover);
    f.add("speed", speed);
    f.add("vecMov", vecMov);
    f.add("buttonRestart", buttonRestart);
    f.add("hand", hand);
    f.add("vecMain", vecMain);
    f.add("imageToc", imageToc);
    f.add("colorToc", colorToc);
    f.add("poseMainTop", poseMainTop);
    f.add("poseMainBottom", poseMainBottom);
    f.add("timeMain", timeMain);
    f.add("refVelocity", refVelocity);
    f.add("mouvMain", mouvMain);
    f.add("timeDepart", timeDepart);
    f.add("imageBack", imageBack);
    f.add("colorBack", colorBack);
}
