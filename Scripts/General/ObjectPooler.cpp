#include "Scripts/General/ObjectPooler.h"

#include <nlohmann/json.hpp>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

ObjectPooler* ObjectPooler::instance = nullptr;

void ObjectPooler::onCreate() {
    // The pool of an unloaded scene has cleared itself in onDestroy, so only a live one refuses.
    if (instance && instance != this) {
        gameObject().destroy();
        return;
    }
    instance = this;
}

void ObjectPooler::onDestroy() {
    if (instance == this) instance = nullptr;
}

void ObjectPooler::onStart() {
    if (instance != this) return;  // a refused copy, going at the end of the frame
    pooledObjects.clear();
    copiesMade_.assign(itemsToPool.size(), 0);
    size_t planned = 0;
    for (const ObjectPoolItem& item : itemsToPool)
        planned += static_cast<size_t>(item.amountToPool);
    pooledObjects.reserve(planned);
    for (size_t i = 0; i < itemsToPool.size(); ++i) {
        for (int n = 0; n < itemsToPool[i].amountToPool; ++n) copy(i);
    }
}

engine::GameObject& ObjectPooler::copy(size_t item) {
    const engine::Prefab& prefab = itemsToPool[item].objectToPool;
    // Active while it is built, as an editor copy is, so that its behaviours are created now
    // and not in the middle of play.
    engine::GameObject& o = scene().instantiate(prefab);
    if (copiesMade_.size() < itemsToPool.size()) copiesMade_.resize(itemsToPool.size(), 0);
    o.setName(prefab.name + std::to_string(copiesMade_[item]++));
    o.setActive(false);
    pooledObjects.push_back(&o);
    return o;
}

engine::GameObject* ObjectPooler::GetPooledObject(const std::string& tag) {
    for (engine::GameObject* o : pooledObjects) {
        if (!o->activeSelf() && o->tag() == tag) return o;
    }
    for (size_t i = 0; i < itemsToPool.size(); ++i) {
        if (itemsToPool[i].objectToPool.tag == tag && itemsToPool[i].shouldExpand) return &copy(i);
    }
    return nullptr;
}

void ObjectPooler::describe(engine::Fields& f) const {
    std::vector<const engine::GameObject*> objects(pooledObjects.begin(), pooledObjects.end());
    f.add("pooledObjects", objects);
    nlohmann::json items = nlohmann::json::array();
    for (const ObjectPoolItem& item : itemsToPool) {
        items.push_back({{"objectToPool", item.objectToPool.name},
                         {"tag", item.objectToPool.tag},
                         {"amountToPool", item.amountToPool},
                         {"shouldExpand", item.shouldExpand}});
    }
    f.json()["itemsToPool"] = std::move(items);
}
