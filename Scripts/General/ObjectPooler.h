#pragma once
// The scene's pool: makes the objects the scene needs in numbers when the scene starts, keeps
// them hidden, and hands out a free (hidden) one by tag, so that play creates no objects. A user
// shows the object it takes and gives it back by hiding it; the pool never destroys one.

#include <string>
#include <vector>

#include "Scripts/General/ObjectPoolItem.h"
#include "engine/core/Behaviour.h"

namespace engine {
class GameObject;
}

class ObjectPooler : public engine::Behaviour {
public:
    static ObjectPooler* instance;

    const char* typeName() const override { return "ObjectPooler"; }
    void describe(engine::Fields& f) const override;
    // The pool fills before the behaviours that take objects from it start.
    int executionOrder() const override { return -500; }
    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

    // A free object of this tag (the first hidden one, in creation order), or a new copy when
    // none is free and its kind may grow, or null. It comes back hidden: the caller shows it.
    engine::GameObject* GetPooledObject(const std::string& tag);

    std::vector<engine::GameObject*> pooledObjects;
    std::vector<ObjectPoolItem> itemsToPool;  // set by the scene builder, in order

private:
    engine::GameObject& copy(size_t item);

    std::vector<int> copiesMade_;  // per item, to number the copies' names
};
