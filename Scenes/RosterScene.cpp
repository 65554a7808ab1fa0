// "AlienRoster": a contact sheet of the 96 aliens in their tints, eight to a row with their
// index under each, drawn by the game's own renderer from the alien catalogue, so that the
// whole roster can be checked in one screenshot. Started directly (--scene AlienRoster), it
// makes the kept objects the first scene would.

#include <string>

#include "Scenes/SceneKit.h"
#include "Scenes/Scenes.h"
#include "Scripts/General/AliensSprites.h"
#include "Scripts/General/Variables.h"
#include "engine/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"

namespace Scenes {
namespace {

constexpr int kColumns = 8;
constexpr float kCellHeight = 10.f;
constexpr float kAlienScale = 0.85f;

// Dresses every cell from the catalogue and the tints once both exist.
class AlienRosterScript : public engine::Behaviour {
public:
    const char* typeName() const override { return "AlienRosterScript"; }
    void onStart() override {
        const AliensSprites* catalogue = AliensSprites::instance;
        const Variables* variables = Variables::instance;
        if (!catalogue || !variables) return;
        for (int quel = 0; quel < gameObject().childCount(); ++quel) {
            engine::GameObject& cell = *gameObject().child(quel);
            auto* body = cell.child(0)->getComponent<engine::SpriteRenderer>();
            auto* eyes = cell.child(1)->getComponent<engine::SpriteRenderer>();
            body->sprite = catalogue->GetSpriteBody(quel);
            body->color = variables->GetAlienColor(quel);
            eyes->sprite = catalogue->GetSpriteEyes(quel, "-Centre");
        }
    }
};

// A picture that the script fills in.
void picture(engine::GameObject& cell, const std::string& name, int order) {
    object(cell.scene(), &cell, name, {0.f, 0.8f, 0.f})
        .addComponent<engine::SpriteRenderer>()
        .sortingOrder = order;
}

}  // namespace

void buildAlienRoster(engine::Scene& scene) {
    if (!Variables::instance) buildKeptObjects(scene);
    const auto& screen = scene.engine().screen();
    const engine::Vec2 game = Variables::AdaptGameSize(screen.width, screen.height);
    camera(scene, game.y / 2.f);
    engine::GameObject& backdrop = object(scene, nullptr, "Backdrop");
    // The sky is stored at a quarter of its size.
    sprite(backdrop, "Sky", "Sky", {}, -100)
        .gameObject()
        .transform()
        .setLocalScale({4.f, 4.f, 1.f});

    engine::GameObject& roster = object(scene, nullptr, "Roster");
    const float cellWidth = 63.f / kColumns;
    const int rows = Variables::combienAliens / kColumns;
    const float top = kCellHeight * (rows - 1) / 2.f;
    for (int quel = 0; quel < Variables::combienAliens; ++quel) {
        const float x = cellWidth * (static_cast<float>(quel % kColumns) - (kColumns - 1) / 2.f);
        const float y = top - kCellHeight * static_cast<float>(quel / kColumns);
        engine::GameObject& cell =
            object(scene, &roster, "Alien" + std::to_string(quel), {x, y, 0.f});
        cell.transform().setLocalScale({kAlienScale, kAlienScale, 1.f});
        picture(cell, "Body", 0);
        picture(cell, "Eyes", 1);
        text(cell, "Index", std::to_string(quel), {0.f, -4.6f, 0.f}, 2.4f);
    }
    roster.addComponent<AlienRosterScript>();
}

}  // namespace Scenes
