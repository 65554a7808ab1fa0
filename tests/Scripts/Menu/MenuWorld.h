#pragma once
// The real game opened on the menu scene (through the start screen's characters button), with
// fingers placed in world units and the menu's behaviours at hand.

#include <nlohmann/json.hpp>
#include <string>

#include "GameWorld.h"
#include "engine/core/Math.h"

class CarrouselScript;
class DotsScript;
class GestionCartesScript;

namespace engine {
class GameObject;
}

struct MenuWorld {
    explicit MenuWorld(const GameWorldOptions& options = {});

    // Opens the menu and runs until its curtain has opened; false if that did not happen.
    bool open();

    CarrouselScript& carrousel();
    GestionCartesScript& cartes();
    DotsScript& dots();
    nlohmann::json carrouselFields();
    nlohmann::json cartesFields();
    engine::GameObject& find(const std::string& path);
    float baseX();

    // Fingers in world units; each call queues the event for the next frame.
    void down(int id, engine::Vec2 at);
    void move(int id, engine::Vec2 at);
    void up(int id, engine::Vec2 at);
    // Drags finger id from `from` by dx in n equal moves, one frame each; returns where it is.
    engine::Vec2 drag(int id, engine::Vec2 from, float dx, int n);
    // A press and release at this point, a frame each.
    void tapAt(engine::Vec2 at, int id = 7);
    // The same at the centre of the shown button of this binding; false if none is shown.
    bool tap(const std::string& binding);
    // The effects' first source is playing (a click just sounded).
    bool clickSounding();

    GameWorld w;
};
