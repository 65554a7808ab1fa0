#pragma once
// The catalogue of alien pictures: for an alien index, its body, its eyes looking one way and
// its eyelids at one phase of a blink. The 96 aliens share 24 shapes (index mod 24); their
// colour is a tint the users apply. Kept across scene loads.

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
class Sprite;
}

class AliensSprites : public engine::Behaviour {
public:
    static AliensSprites* instance;
    // Shapes drawn; an alien's pictures are those of its index modulo this.
    static constexpr int kShapes = 24;

    const char* typeName() const override { return "AliensSprites"; }
    void describe(engine::Fields& f) const override;
    // Ready before the first user starts, right after the game state.
    int executionOrder() const override { return -950; }
    void onCreate() override;
    void onDestroy() override;

    // "Alien" + shape.
    const engine::Sprite* GetSpriteBody(int quel) const;
    // "Eyes" + shape + orientation ("-Centre", "-Gauche", "-Droite").
    const engine::Sprite* GetSpriteEyes(int quel, const std::string& orientation) const;
    // "Paupieres" + shape + phase ("-A", "-B", "-C").
    const engine::Sprite* GetSpritePaupieres(int quel, const std::string& phase) const;

    // Every alien picture, each under its own name; set by the scene.
    std::vector<const engine::Sprite*> sprites;

private:
    const engine::Sprite* lookUp(const std::string& name) const;

    std::unordered_map<std::string, const engine::Sprite*> spritesSheet;
};
