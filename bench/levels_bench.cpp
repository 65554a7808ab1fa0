// The level generator's two costs: planning every floor when the play scene starts, and
// building one floor during play (the lowest level object leaves, scores and is rebuilt on top,
// showing its flames and refreshing the floors below when the passage moves).

#include <benchmark/benchmark.h>

#include "Scenes/Game/GameSceneRefs.h"
#include "Scenes/SceneKit.h"
#include "Scripts/Game/LevelsScript.h"
#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

engine::EngineConfig quietConfig() {
    engine::EngineConfig c;
    c.audio = "none";
    return c;
}

// The 10000 rows and their lane plan, as drawn at scene start.
void BM_PlanFloors(benchmark::State& state) {
    engine::Random::seed(1);
    for (auto _ : state) {
        LevelsScript plan;
        plan.ChargeAlienTab();
        benchmark::DoNotOptimize(plan.alienPositions.back());
    }
}
BENCHMARK(BM_PlanFloors)->Unit(benchmark::kMicrosecond);

// The whole start of the floors: the pool's twelve level objects, the plan, and the first
// twelve floors built and placed.
void BM_FloorsSceneStart(benchmark::State& state) {
    engine::Log::setEcho(false);
    engine::Random::seed(2);
    engine::Engine engine(quietConfig());
    engine.registerScene("Floors", [](engine::Scene& s) {
        Scenes::camera(s, 63.f);
        GameSceneRefs refs;
        buildLevels(s, refs);
    });
    for (auto _ : state) {
        engine.scenes().loadNow("Floors");
        engine.scenes().current()->runPendingStarts();
    }
}
BENCHMARK(BM_FloorsSceneStart)->Unit(benchmark::kMicrosecond);

// One floor built during play, over a long climb (the plan grows by 10000 floors when it runs
// out, which this includes at its share), with the flames' triggers it shows and hides.
void BM_BuildOneFloor(benchmark::State& state) {
    engine::Log::setEcho(false);
    engine::Random::seed(3);
    engine::Engine engine(quietConfig());
    engine.registerScene("Floors", [](engine::Scene& s) {
        Scenes::camera(s, 63.f);
        GameSceneRefs refs;
        buildLevels(s, refs);
    });
    engine.scenes().loadNow("Floors");
    engine.frame(1.f / 60.f);
    LevelsScript& levels =
        *engine.scenes().current()->findByName("Levels")->getComponent<LevelsScript>();
    engine::PhysicsWorld& physics = engine.scenes().current()->physics();
    for (auto _ : state) {
        levels.MonteNiveau((levels.etage - levels.combienLevels) % levels.combienLevels);
        // Play steps the world between two floors; that step is not the floor's cost.
        state.PauseTiming();
        physics.step(1.f / 60.f);
        state.ResumeTiming();
    }
    state.counters["floors"] = static_cast<double>(levels.etage);
}
BENCHMARK(BM_BuildOneFloor)->Unit(benchmark::kMicrosecond);

}  // namespace
