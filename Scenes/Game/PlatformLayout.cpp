// The platform: the tilting axis with its plank and two barriers, the alien held on the plank by
// a slider joint, the boom flash, the callout of a blown barrier, and the touch steering.
//
// The plank is 60 long with its pivot in the middle. The alien's centre slides along a line
// kSlideHeight above the pivot (its feet on the plank's top face), and its joint translation t
// is measured along the plank from the point above the pivot, positive to the right. Tilted by
// a, the alien stands at x = t cos a - kSlideHeight sin a. With the plank level x is t, so the
// translations -23.625, -7.875, 7.875 and 23.625 are the four lane centres and 0 and +-15.75
// the lane edges. Standing barriers stop it at +-24, where its side meets the barrier's post:
// resting there at any tilt towards the barrier puts it between 20.7 (45 degrees) and 24.6 from
// the middle, always inside an outer lane.

#include <cstdint>
#include <string>

#include "Scenes/Assets.h"
#include "Scenes/Game/GameSceneRefs.h"
#include "Scenes/SceneKit.h"
#include "Scripts/Game/BurstScript.h"
#include "Scripts/Game/CharacterContactScript.h"
#include "Scripts/Game/ControlButtonsScript.h"
#include "Scripts/Game/EdgeCalloutScript.h"
#include "Scripts/Game/LevelScript.h"
#include "Scripts/Game/PlateformeScript.h"
#include "Scripts/Game/PointAttacheScript.h"
#include "Scripts/Game/SquashScript.h"
#include "Scripts/General/GameConstants.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SliderJoint.h"
#include "engine/render/Canvas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/UIImage.h"
#include "engine/render/UIText.h"

namespace {

using engine::Vec2;
using BodyType = engine::Rigidbody::BodyType;

// The plank picture is 60 x 4 with its board 2.8 thick, top face 1.4 above the pivot.
constexpr Vec2 kPlankShape{60.f, 2.8f};
// The alien picture (8 x 8) stands on its bottom edge; its centre is this far above the pivot.
constexpr float kSlideHeight = GameConstants::Playfield::kSlideHeight;
// Barrier posts stand flush with the plank's ends, their base on its top face.
constexpr float kBarrierX = 28.5f;
constexpr float kBarrierY = 5.2f;
constexpr Vec2 kBarrierShape{2.2f, 7.f};
constexpr float kStandingLimit = GameConstants::Playfield::kStandingLimit;
// The alien's round body sits a little below the picture's centre; the fire sensor covers it,
// a touch inside its outline so that grazing a flame's edge is forgiven.
constexpr Vec2 kBodyCentre{0.f, -GameConstants::Playfield::kSensorDrop};
constexpr Vec2 kBodyShape{6.f, 6.f};
constexpr float kSensorRadius = GameConstants::Playfield::kSensorRadius;

// The plank, the barriers and the alien's body push nothing: the joint and its limits hold the
// alien, and an ejected barrier flies clear of everything. Only the fire sensor touches, and only
// flames.
constexpr std::uint16_t kPlatformCategory = 0x0008;

constexpr int kPlankOrder = 14;
constexpr int kBarrierOrder = 15;
constexpr int kEdgeMarkOrder = 16;
// Under the run's canvas (its pause backdrop covers it) and over the game-over screen's.
constexpr int kCalloutCanvasOrder = 124;
// The marks stand on the plank's very ends, rising from its top face.
constexpr float kEdgeMarkX = 29.f;
constexpr float kEdgeMarkY = 5.2f;
constexpr int kBoomOrder = 30;
constexpr int kBurstOrder = 28;
constexpr int kSparks = 10;
constexpr int kDebris = 6;

void solid(engine::GameObject& o, Vec2 size, Vec2 offset = {}) {
    auto& box = o.addComponent<engine::BoxCollider>();
    box.setSize(size);
    box.setOffset(offset);
    box.setFilter(kPlatformCategory, 0);
}

engine::Rigidbody& barrier(engine::GameObject& axis, const std::string& name,
                           const std::string& picture, float x) {
    engine::SpriteRenderer& r =
        Scenes::sprite(axis, name, picture, {x, kBarrierY, 0.f}, kBarrierOrder);
    engine::GameObject& o = r.gameObject();
    // Kinematic while it stands, carried round with the axis; made dynamic when blown away.
    auto& body = o.addComponent<engine::Rigidbody>();
    body.setBodyType(BodyType::Kinematic);
    solid(o, kBarrierShape);
    return body;
}

// The alien and the joint that holds it on the plank.
engine::SliderJoint& alien(engine::GameObject& platform, engine::Rigidbody& plank,
                           GameSceneRefs& refs) {
    engine::GameObject& o =
        Scenes::object(platform.scene(), &platform, "Alien", {0.f, kSlideHeight, 0.f});
    o.addComponent<engine::Rigidbody>();
    solid(o, kBodyShape, kBodyCentre);

    auto& joint = o.addComponent<engine::SliderJoint>();
    joint.setConnectedBody(&plank);
    joint.setConnectedAnchor({0.f, kSlideHeight});
    joint.setAnchor({0.f, 0.f});
    joint.setAngle(0.f);
    joint.setUseLimits(true);
    joint.setLimits(-kStandingLimit, kStandingLimit);

    // Children 3 and 4: the point the fire sensor keeps to and the sensor; the looks add the
    // pictures as children 0 to 2 and the smoke as child 5 around them.
    engine::GameObject& point =
        Scenes::object(o.scene(), &o, "PointAttache", {kBodyCentre.x, kBodyCentre.y, 0.f});
    engine::GameObject& sensor =
        Scenes::object(o.scene(), &o, "Contact", {kBodyCentre.x, kBodyCentre.y, 0.f});
    auto& circle = sensor.addComponent<engine::CircleCollider>();
    circle.setRadius(kSensorRadius);
    circle.setTrigger(true);
    circle.setFilter(LevelScript::kFireSensorCategory, LevelScript::kFlameCategory);
    sensor.addComponent<CharacterContactScript>();
    sensor.addComponent<PointAttacheScript>().pointAttache = &point;
    buildAlienLooks(o, refs);
    o.addComponent<SquashScript>().joint = &joint;
    return joint;
}

// The callout of a blown barrier, high on the screen, and the marks on the plank's open ends
// (children 3 and 4 of the axis, after the barriers).
EdgeCalloutScript& edgeCallout(engine::Scene& scene, engine::GameObject& axis,
                               GameSceneRefs& refs) {
    engine::GameObject& root = Scenes::object(scene, nullptr, "EdgeCallout");
    root.addComponent<engine::Canvas>().sortingOrder = kCalloutCanvasOrder;
    auto& script = root.addComponent<EdgeCalloutScript>();
    engine::GameObject& callout =
        Scenes::object(scene, &root, "Callout", {0.f, refs.height / 2.f - 34.f, 0.f});
    script.callout = &callout;
    script.ribbon = &Scenes::image(callout, "Ribbon", "RibbonNewBest", {});
    script.title = &Scenes::text(script.ribbon->gameObject(), "Words", "", {0.f, 0.55f, 0.f}, 3.4f,
                                 Scenes::kNight);
    // The line stands on a dark pill, to read over the flames.
    script.pill =
        &Scenes::image(callout, "Pill", "ButtonWideDark", {0.f, -7.5f, 0.f}, {24.f, 5.5f});
    script.line = &Scenes::text(script.pill->gameObject(), "Words", "", {0.f, 0.1f, 0.f}, 3.2f,
                                Scenes::kCream);
    for (int i = 0; i < 2; ++i) {
        const float side = i == 0 ? -1.f : 1.f;
        auto& mark = Scenes::sprite(axis, i == 0 ? "EdgeMarkGauche" : "EdgeMarkDroite", "EdgeMark",
                                    {side * kEdgeMarkX, kEdgeMarkY, 0.f}, kEdgeMarkOrder);
        // The picture is stored at half its size.
        mark.gameObject().transform().setLocalScale({2.f, 2.f, 1.f});
        mark.gameObject().setActive(false);
        script.marks[static_cast<size_t>(i)] = &mark;
    }
    script.controler = refs.controler;
    script.settings = refs.settings;
    return script;
}

}  // namespace

void buildPlatform(engine::Scene& scene, GameSceneRefs& refs) {
    engine::GameObject& platform =
        Scenes::object(scene, nullptr, "Plateforme", {0.f, -refs.height / 2.f + 43.f, 0.f});

    // Child 0: the axis, turned by the platform; the plank is its own shape.
    engine::GameObject& axis = Scenes::object(scene, &platform, "Axe");
    auto& plank = axis.addComponent<engine::Rigidbody>();
    plank.setBodyType(BodyType::Kinematic);
    solid(axis, kPlankShape);
    Scenes::sprite(axis, "Planche", "Plank", {}, kPlankOrder);
    barrier(axis, "BarriereGauche", "BarrierLeft", -kBarrierX);
    barrier(axis, "BarriereDroite", "BarrierRight", kBarrierX);

    // Child 1: the alien, with its looks; they set refs.alienScript.
    engine::SliderJoint& joint = alien(platform, plank, refs);

    // The boom flash, hidden until a barrier is blown away.
    engine::GameObject& flash = Scenes::object(scene, nullptr, "Boom");
    auto& boom = flash.addComponent<engine::SpriteRenderer>();
    boom.sprite = Scenes::sprite("Flash");
    boom.sortingOrder = kBoomOrder;
    flash.setActive(false);

    // The sparks and debris of a blown barrier, in front of the plank and behind the flash.
    engine::GameObject& pieces = Scenes::object(scene, nullptr, "Burst");
    auto& burst = pieces.addComponent<BurstScript>();
    burst.controler = refs.controler;
    for (int i = 0; i < kSparks; ++i) {
        auto& s = Scenes::sprite(pieces, "Spark" + std::to_string(i), "Spark", {}, kBurstOrder);
        s.gameObject().setActive(false);
        burst.sparks.push_back(&s);
    }
    for (int i = 0; i < kDebris; ++i) {
        auto& d = Scenes::sprite(pieces, "Debris" + std::to_string(i),
                                 "Debris" + std::to_string(i % 3), {}, kBurstOrder);
        d.gameObject().setActive(false);
        burst.debris.push_back(&d);
    }

    auto& script = platform.addComponent<PlateformeScript>();
    script.burst = &burst;
    script.settings = refs.settings;
    script.sliderJoint = &joint;
    script.spriteBarriereFin = Scenes::sprite("BarrierBroken");
    script.spriteBoom = &boom;
    script.cameraScript = refs.cameraScript;
    script.callout = &edgeCallout(scene, axis, refs);

    auto& control =
        Scenes::object(scene, nullptr, "ControlButtons").addComponent<ControlButtonsScript>();
    control.plateformeScript = &script;

    refs.plateformeScript = &script;
}
