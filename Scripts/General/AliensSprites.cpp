/*
 * Finds an alien's body, eye and eyelid pictures by names put together from its number. onCreate
 * keeps the first object across scenes and files its sprites by name; the three getters build a
 * key and leave the search to lookUp. The sprites are only pointed to, so they must outlive this
 * object's use of them.
 */
#include "Scripts/General/AliensSprites.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"

AliensSprites* AliensSprites::instance = nullptr;

namespace {
std::string shape(int quel) {
    // Numbers wrap round the shapes: kShapes itself gives "0" again, so aliens a multiple of
    // kShapes apart share their pictures.
    return std::to_string(quel % AliensSprites::kShapes);
}
}  // namespace

void AliensSprites::onCreate() {
    if (instance && instance != this) {
        // A later copy leaves before it fills a dictionary, and the registered one stays.
        gameObject().destroy();
        return;
    }
    instance = this;
    engine().scenes().keep(gameObject());
    spritesSheet.clear();
    for (const engine::Sprite* s : sprites) {
        // Empty slots are skipped; of two sprites with one name, the later in the list wins.
        if (s) spritesSheet[s->name()] = s;
    }
}

void AliensSprites::onDestroy() {
    if (instance == this) instance = nullptr;
}

// An unknown name gives null, which the getters pass on, so callers must check.
const engine::Sprite* AliensSprites::lookUp(const std::string& name) const {
    auto it = spritesSheet.find(name);
    return it == spritesSheet.end() ? nullptr : it->second;
}

const engine::Sprite* AliensSprites::GetSpriteBody(int quel) const {
    return lookUp("Alien" + shape(quel));
}

const engine::Sprite* AliensSprites::GetSpriteEyes(int quel, const std::string& orientation) const {
    return lookUp("Eyes" + shape(quel) + orientation);
}

const engine::Sprite* AliensSprites::GetSpritePaupieres(int quel, const std::string& phase) const {
    return lookUp("Paupieres" + shape(quel) + phase);
}

void AliensSprites::describe(engine::Fields& f) const {
    f.add("instance", instance);
    f.add("sprites", sprites);
    // The dictionary by name, sorted so that dumps compare.
    std::vector<std::string> names;
    names.reserve(spritesSheet.size());
    for (const auto& [name, s] : spritesSheet) names.push_back(name);
    std::sort(names.begin(), names.end());
    auto sheet = nlohmann::json::object();
    // The names were just taken from this map, so at() finds each one.
    for (const auto& name : names) sheet[name] = spritesSheet.at(name)->name();
    f.json()["spritesSheet"] = std::move(sheet);
}
