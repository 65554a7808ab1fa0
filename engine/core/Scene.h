#pragma once
// One loaded scene: it owns its root objects (which own their children) and its physics world,
// and drives the lifecycle of its behaviours.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Prefab.h"

namespace engine {

class Behaviour;
class Camera;
class Collider;
class Engine;
class GameObject;
class PhysicsWorld;

class Scene {
public:
    Scene(std::string name, Engine& engine);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    Engine& engine() const { return engine_; }

    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    // Builds a copy of the prefab; its behaviours are created at once when it is active.
    GameObject& instantiate(const Prefab& prefab, GameObject* parent = nullptr);

    int rootCount() const { return static_cast<int>(roots_.size()); }
    GameObject* root(int index) const;
    GameObject* find(const std::string& path) const;        // "root/child"
    GameObject* findByName(const std::string& name) const;  // first in hierarchy order
    std::vector<GameObject*> findWithTag(const std::string& tag) const;
    // Every object, parents before children, in hierarchy order.
    void forEachObject(const std::function<void(GameObject&)>& fn) const;

    PhysicsWorld& physics();  // created on first use
    PhysicsWorld* physicsIfAny() const { return physics_.get(); }
    Camera* mainCamera() const;

    // Lifecycle, driven by the engine.
    bool loaded() const { return loaded_; }
    void activate();  // after the scene is built: create the behaviours of active objects
    void runPendingStarts();
    void fixedUpdate();
    void update();
    void applicationPause(bool paused);
    void flushDestroyed();  // end of frame
    void deliverTrigger(GameObject& object, Collider& other);

    // Engine-internal bookkeeping.
    void requestDestroy(GameObject& object);
    void registerBehaviour(Behaviour& b);
    void unregisterBehaviour(Behaviour& b);
    void createBehavioursOf(GameObject& root);  // object became active
    std::unique_ptr<GameObject> releaseRoot(GameObject& object);
    void adoptRoot(std::unique_ptr<GameObject> object);
    std::vector<std::unique_ptr<GameObject>>& roots() { return roots_; }

private:
    std::vector<Behaviour*> ordered() const;
    void callCreate(Behaviour& b);
    void destroyNow(GameObject& object);

    std::string name_;
    Engine& engine_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    struct Entry {
        Behaviour* behaviour;
        int order;
        unsigned long seq;
    };
    std::vector<Entry> behaviours_;
    bool behavioursSorted_ = true;
    std::vector<Behaviour*> pendingStart_;
    std::vector<GameObject*> pendingDestroy_;
    bool loaded_ = false;
};

}  // namespace engine
