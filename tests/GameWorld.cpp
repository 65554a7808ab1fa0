/*
 * Runs the real scenes on a data folder of their own, stepping 1/60 s frames by hand. The
 * constructor puts the save in place before loading the first scene, so the game starts from it.
 * The open and enter helpers step until a condition holds or their frame limit runs out, while
 * touch and back push input without stepping, so a caller runs frames afterwards.
 */
#include "GameWorld.h"

#include <filesystem>

#include "Scenes/Scenes.h"
#include "Scripts/Game/GameControler.h"
#include "Scripts/Menu/MenuControler.h"
#include "Services/PlatformServices.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"

namespace {
engine::EngineConfig configFor(const GameWorldOptions& o) {
    engine::EngineConfig c;
    c.audio = o.audio;
    c.wavPath = o.wavPath;
    c.screen = {o.width, o.height, o.dpi};
    return c;
}
}  // namespace

nlohmann::json fieldsOf(const engine::Component& c) {
    engine::Fields f;
    c.describe(f);
    return f.json();
}

GameWorld::GameWorld(const GameWorldOptions& o) : engine(configFor(o)) {
    engine::Log::setEcho(false);
    engine.platform().setDataPath(data.path);
    std::filesystem::create_directories(data.path + "/data");
    // An explicit text wins over policyAccepted; with neither, no save file is written and the
    // game starts without one.
    std::string text = o.saveText;
    if (text.empty() && o.policyAccepted) text = kPolicyAccepted;
    if (!text.empty()) writeSave(data.path, text);
    Scenes::registerScenes(engine, services::PlatformServices{o.ads, o.games});
    engine.scenes().loadNow(Scenes::firstScene());
}

// Members go in reverse order of declaration, so the engine is destroyed while its data folder
// object still exists.
GameWorld::~GameWorld() = default;

void GameWorld::frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(1.f / 60.f);
}

bool GameWorld::openPlayScene() {
    // At most 600 frames, 10 s of game time.
    for (int i = 0; i < 600; ++i) {
        engine.frame(1.f / 60.f);
        if (engine.scenes().current()->name() == "GameScene" && GameControler::instance &&
            GameControler::instance->IsGameCanStart()) {
            return true;
        }
    }
    return false;
}

bool GameWorld::enterMenu() {
    if (!GameControler::instance) return false;
    GameControler::instance->ClickButtonCharacters();
    for (int i = 0; i < 300 && scene().name() != "MenuScene"; ++i) frames(1);
    return scene().name() == "MenuScene";
}

bool GameWorld::openMenu() {
    if (!openPlayScene() || !enterMenu()) return false;
    auto ready = [] { return MenuControler::instance && MenuControler::instance->IsMenuReady(); };
    // The condition is tested before each step and again on return, so a curtain that opens on the
    // 300th frame still counts.
    for (int i = 0; i < 300 && !ready(); ++i) frames(1);
    return ready();
}

void GameWorld::touch(engine::RawKind kind, int id, float x, float y) {
    engine.input().push({kind, id, {x, y}});
}

void GameWorld::back() {
    engine.input().push({engine::RawKind::Back, 0, {}});
}
