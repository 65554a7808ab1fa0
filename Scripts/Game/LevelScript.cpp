/*
 * Shows and animates a row of four flames. onCreate caches each flame's object and renderer and
 * draws a random starting picture for it, so neighbours need not flicker in step. ActiveFlammes
 * and onUpdate work from that cache and skip its empty entries; onUpdate paces the pictures by
 * real time and holds them while the game is paused.
 */
#include "Scripts/Game/LevelScript.h"

#include "Scripts/Game/GameControler.h"
#include "engine/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"

void LevelScript::onCreate() {
    for (int i = 0; i < 4; ++i) {
        engine::GameObject* flame = gameObject().child(i);
        gameObjectsFlammes[i] = flame;
        spriteFlammes[i] = flame ? flame->getComponent<engine::SpriteRenderer>() : nullptr;
        quelleImage[i] = engine::Random::Range(0, static_cast<int>(sprites.size()));
    }
}

void LevelScript::onUpdate() {
    const double now = engine().time().realtimeSinceStartup;
    if (now - time < kImageInterval) return;
    // Returning before time is stored lets the picture change on the first update after a pause
    // longer than the interval.
    if (GameControler::instance && GameControler::instance->IsGamePaused()) return;
    time = now;
    if (sprites.empty()) return;
    // Hidden flames keep cycling, so a flame shown again goes on from where its index stands.
    const int count = static_cast<int>(sprites.size());
    for (int i = 0; i < 4; ++i) {
        // Wraps from the last picture to the first: with 8 pictures, index 7 goes to 0.
        quelleImage[i] = (quelleImage[i] + 1) % count;
        if (spriteFlammes[i])
            spriteFlammes[i]->sprite = sprites[static_cast<size_t>(quelleImage[i])];
    }
}

void LevelScript::ActiveFlammes(const std::array<int, 4>& row) {
    for (int i = 0; i < 4; ++i) {
        if (!gameObjectsFlammes[i]) continue;
        if (row[i] == 1) {
            gameObjectsFlammes[i]->setActive(true);
            // Each call rolls again for a shown flame, so one that starts unmirrored is mirrored
            // with chance 3/4 after two calls.
            if (engine::Random::Range(0, 2) == 0 && spriteFlammes[i])
                spriteFlammes[i]->flipX = true;
        } else {
            gameObjectsFlammes[i]->setActive(false);
        }
    }
}

void LevelScript::describe(engine::Fields& f) const {
    std::vector<const engine::GameObject*> flames(gameObjectsFlammes.begin(),
                                                  gameObjectsFlammes.end());
    f.add("gameObjectsFlammes", flames);
    f.add("sprites", sprites);
    std::vector<const engine::GameObject*> renderers;
    for (const engine::SpriteRenderer* r : spriteFlammes) {
        // A missing renderer stays in the list as null, so positions still match lanes.
        renderers.push_back(r ? &r->gameObject() : nullptr);
    }
    f.add("spriteFlammes", renderers);
    f.add("quelleImage", std::vector<int>(quelleImage.begin(), quelleImage.end()));
    f.add("time", time);
}
