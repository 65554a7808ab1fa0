#include "Scripts/Game/PauseHandScript.h"

#include "engine/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/render/UIImage.h"

namespace {
// The hand turns 0.75 before each end of its stroke, the smoothing never quite getting there.
constexpr float kRightEnd = 13.f;
constexpr float kLeftEnd = -7.f;
constexpr float kTurnRight = 12.25f;
constexpr float kTurnLeft = -6.25f;
// The trail is 20 units long at scale 1: a whole stroke.
constexpr float kStroke = 20.f;
}  // namespace

void SwipeHint::setUp(engine::GameObject* hand, engine::GameObject* trail) {
    main = hand;
    trait = trail;
    objectifMainX = kRightEnd;
    vecPosMain = {0.f, main ? main->transform().position().y : 0.f};
    posTraitY = trait ? trait->transform().position().y : 0.f;
    imageTrait = trait ? trait->getComponent<engine::UIImage>() : nullptr;
}

void SwipeHint::step(float dt) {
    vecPosMain.x = engine::math::smoothDamp(vecPosMain.x, objectifMainX, refVelocity, time, dt);
    const float x = vecPosMain.x;
    if (main) main->transform().setPosition({x, vecPosMain.y, 0.f});

    // The distances are taken from x + 100, in single precision, so that the trail's length
    // rounds the same way on both strokes.
    const float toLeftEnd = (x + 100.f) - 93.f;
    const float toRightEnd = 113.f - (x + 100.f);
    float side = -0.5f;
    if (x > kTurnRight) {
        objectifMainX = kLeftEnd;
        distance = toLeftEnd;
        side = 0.5f;
    } else if (x < kTurnLeft) {
        objectifMainX = kRightEnd;
        distance = toRightEnd;
    } else if (objectifMainX != kLeftEnd) {
        distance = toRightEnd;
    } else {
        distance = toLeftEnd;
        side = 0.5f;
    }

    // The trail runs from the stroke's start to the fingertip: short and bright just after a
    // turn, long and faded near the end.
    vecTraitScale = {1.f - distance / kStroke, 1.f};
    vecTraitPos = {distance * side, posTraitY};
    if (trait) {
        trait->transform().setLocalScale({vecTraitScale.x, vecTraitScale.y, 0.f});
        trait->transform().setPosition({vecTraitPos.x, vecTraitPos.y, 0.f});
    }
    colorTrait.a = 1.f - vecTraitScale.x;
    if (imageTrait) imageTrait->color = colorTrait;
}

void SwipeHint::describe(engine::Fields& f) const {
    f.add("main", main);
    f.add("objectifMainX", objectifMainX);
    f.add("refVelocity", refVelocity);
    f.add("time", time);
    f.add("vecPosMain", vecPosMain);
    f.add("trait", trait);
    f.add("vecTraitScale", vecTraitScale);
    f.add("vecTraitPos", vecTraitPos);
    f.add("distance", distance);
    f.add("posTraitY", posTraitY);
    f.add("imageTrait", imageTrait);
    f.add("colorTrait", colorTrait);
}

void PauseHandScript::onStart() {
    hint.setUp(gameObject().child(1), gameObject().child(0));
}

void PauseHandScript::onUpdate() {
    hint.step(engine().time().deltaTime);
}
