#pragma once
// The real game in this process: the real scenes on an engine with a fresh data folder, no
// audio device, and helpers to step frames and touch the screen. For tests that look inside
// behaviours; tests of the whole program go through e2e/Driver.h.

#include <nlohmann/json.hpp>
#include <string>

#include "Fixtures.h"
#include "TempDir.h"
#include "engine/Engine.h"

namespace engine {
class Component;
}
namespace services {
class AdService;
class GamesService;
}  // namespace services

// A component's fields as the state dump shows them.
nlohmann::json fieldsOf(const engine::Component& c);

struct GameWorldOptions {
    int width = 1080;
    int height = 2160;
    float dpi = 420.f;
    bool policyAccepted = true;               // a save file that skips the privacy panel
    std::string saveText;                     // or this exact save file text
    std::string audio = "none";               // "loopback" mixes in step with the frames
    std::string wavPath;                      // where a loopback run writes what it played
    services::AdService* ads = nullptr;       // the rewarded-ad service (none: no ad is ever ready)
    services::GamesService* games = nullptr;  // the games service (none: no calls)
};

class GameWorld {
public:
    explicit GameWorld(const GameWorldOptions& options = {});
    ~GameWorld();

    // Runs n frames of 1/60 s.
    void frames(int n);
    // Launches (first scene) and runs until "GameScene" is loaded and its curtain has opened.
    // Returns false if that did not happen within a few seconds of game time.
    bool openPlayScene();
    // From the play scene, taps the characters button and runs until "MenuScene" is loaded, its
    // curtain still closed. False if that did not happen within a few seconds of game time.
    bool enterMenu();
    // Opens the play scene, enters the menu and runs until the menu's curtain has opened.
    bool openMenu();
    void touch(engine::RawKind kind, int id, float x, float y);
    void back();
    engine::Scene& scene() { return *engine.scenes().current(); }
    std::string savePath() const { return ::savePath(data.path); }

    TempDir data;
    engine::Engine engine;
};
