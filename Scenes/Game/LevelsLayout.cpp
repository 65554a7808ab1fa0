// The floors: the pool that holds the level objects, the level object template (a floor slab
// across the screen and the four flames of its lanes), and the generator that builds them.

#include <string>
#include <vector>

#include "Scenes/Assets.h"
#include "Scenes/Game/GameSceneRefs.h"
#include "Scenes/SceneKit.h"
#include "Scripts/Game/EmbersScript.h"
#include "Scripts/Game/LevelScript.h"
#include "Scripts/Game/LevelsScript.h"
#include "Scripts/General/GameConstants.h"
#include "Scripts/General/ObjectPooler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"

namespace {

namespace Playfield = GameConstants::Playfield;
// Lane i of the 63-wide playfield is centred at -23.625 + 15.75 i.
constexpr float kFirstLaneX = Playfield::kFirstLaneX;
constexpr float kLaneWidth = Playfield::kLaneWidth;
// A flame stands on the slab (whose top is 1.5 above the object's origin); its trigger covers
// the body of the fire, 11 wide, leaving the gaps between lanes and the flame's tip clear.
constexpr float kFlameY = 8.f;
constexpr engine::Vec2 kFlameTrigger{2.f * Playfield::kFlameHalfWidth,
                                     Playfield::kFlameTop - Playfield::kFlameBottom};
constexpr engine::Vec2 kFlameTriggerOffset{
    0.f, (Playfield::kFlameTop + Playfield::kFlameBottom) / 2.f - kFlameY};
constexpr int kFloorSortingOrder = 10;
constexpr int kFlameSortingOrder = 12;
constexpr int kFlameImages = 8;
// Embers rise in front of the flames; a floor keeps a handful for its burning lanes.
constexpr int kEmberSortingOrder = 13;
constexpr int kEmbers = 6;

engine::Prefab levelTemplate(GameControler* controler) {
    std::vector<const engine::Sprite*> cycle;
    for (int i = 0; i < kFlameImages; ++i)
        cycle.push_back(Scenes::sprite("Flamme" + std::to_string(i)));
    engine::Prefab prefab;
    prefab.name = "Level";
    prefab.tag = "Level";
    prefab.build = [cycle, controler](engine::GameObject& level) {
        // One body for the whole floor, moved by the generator: it pushes nothing and falls not.
        level.addComponent<engine::Rigidbody>().setBodyType(engine::Rigidbody::BodyType::Kinematic);
        // Children 0 to 3 are the flames of lanes 0 to 3.
        for (int lane = 0; lane < 4; ++lane) {
            const float x = kFirstLaneX + kLaneWidth * static_cast<float>(lane);
            engine::SpriteRenderer& flame =
                Scenes::sprite(level, "Flame" + std::to_string(lane), "Flamme0", {x, kFlameY, 0.f},
                               kFlameSortingOrder);
            auto& trigger = flame.gameObject().addComponent<engine::BoxCollider>();
            trigger.setSize(kFlameTrigger);
            trigger.setOffset(kFlameTriggerOffset);
            trigger.setTrigger(true);
            trigger.setFilter(LevelScript::kFlameCategory, LevelScript::kFireSensorCategory);
        }
        Scenes::sprite(level, "Floor", "Floor", {}, kFloorSortingOrder);
        level.addComponent<LevelScript>().sprites = cycle;

        auto& embers = level.addComponent<EmbersScript>();
        embers.controler = controler;
        for (int lane = 0; lane < 4; ++lane) embers.flames.push_back(level.child(lane));
        for (int i = 0; i < kEmbers; ++i) {
            engine::SpriteRenderer& e =
                Scenes::sprite(level, "Ember" + std::to_string(i), "Ember", {}, kEmberSortingOrder);
            e.gameObject().setActive(false);
            embers.embers.push_back(&e);
        }
    };
    return prefab;
}

}  // namespace

void buildLevels(engine::Scene& scene, GameSceneRefs& refs) {
    auto& pool = Scenes::object(scene, nullptr, "ObjectPooler").addComponent<ObjectPooler>();
    pool.itemsToPool.push_back(
        {levelTemplate(refs.controler), LevelsScript::CombienLevels(refs.height), true});
    refs.levelsScript = &Scenes::object(scene, nullptr, "Levels").addComponent<LevelsScript>();
}
