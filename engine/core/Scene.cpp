/*
 * Owns the root objects and drives the life of the behaviours in them. A behaviour is registered
 * when it joins an object, created once the scene is loaded and its object is active, and then
 * queued for its start, which must come before its frame calls. Callbacks may add, hide, move or
 * destroy objects, so the create, start and frame loops work on copies of the lists, created_ and
 * started_ are set before the calls they stand for, and destruction is queued until
 * flushDestroyed().
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {
// Shared by all scenes: among behaviours of equal order, the one registered first runs first. One
// that moves to another scene registers anew and goes behind its equals there.
unsigned long nextSeq = 0;

// Lists an object's own behaviours before those of its children. With activeOnly a hidden object
// is skipped with all below it, but the parents of the first object are not looked at, so callers
// check activeInHierarchy() themselves.
void collectBehaviours(GameObject& o, std::vector<Behaviour*>& out, bool activeOnly) {
    if (activeOnly && !o.activeSelf()) return;
    for (auto& c : o.components()) {
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) out.push_back(b);
    }
    for (int i = 0; i < o.childCount(); ++i) collectBehaviours(*o.child(i), out, activeOnly);
}
}  // namespace

Scene::Scene(std::string name, Engine& engine) : name_(std::move(name)), engine_(engine) {}

Scene::~Scene() {
    // Behaviours hear of their end before any object goes, so that onDestroy may still read
    // the rest of the scene.
    std::vector<Behaviour*> all;
    for (auto& r : roots_) collectBehaviours(*r, all, false);
    for (Behaviour* b : all) {
        if (b->created_) b->onDestroy();
    }
    for (auto& r : roots_) r->notifyRemoved();
    roots_.clear();
    physics_.reset();
}

GameObject& Scene::createObject(std::string name, GameObject* parent) {
    if (parent) return parent->addChild(std::move(name));
    roots_.push_back(std::make_unique<GameObject>(std::move(name), *this));
    return *roots_.back();
}

GameObject& Scene::instantiate(const Prefab& prefab, GameObject* parent) {
    // Built inactive so that creation runs once, after the whole copy exists.
    GameObject& obj = createObject(prefab.name, parent);
    obj.setTag(prefab.tag);
    // With loaded_ off, attach() and setActive() create nothing while the builder runs. The old
    // value is put back rather than true, so a copy built inside another builder waits for the
    // outermost one.
    const bool wasLoaded = loaded_;
    loaded_ = false;
    if (prefab.build) prefab.build(obj);
    loaded_ = wasLoaded;
    if (loaded_ && obj.activeInHierarchy()) createBehavioursOf(obj);
    return obj;
}

GameObject* Scene::root(int index) const {
    if (index < 0 || index >= rootCount()) return nullptr;
    return roots_[static_cast<size_t>(index)].get();
}

GameObject* Scene::find(const std::string& path) const {
    const auto slash = path.find('/');
    const std::string head = path.substr(0, slash);
    for (auto& r : roots_) {
        if (r->name() == head) {
            if (slash == std::string::npos) return r.get();
            if (auto* f = r->find(path.substr(slash + 1))) return f;
        }
    }
    return nullptr;
}

GameObject* Scene::findByName(const std::string& name) const {
    GameObject* found = nullptr;
    forEachObject([&](GameObject& o) {
        if (!found && o.name() == name) found = &o;
    });
    return found;
}

std::vector<GameObject*> Scene::findWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    forEachObject([&](GameObject& o) {
        if (o.tag() == tag) out.push_back(&o);
    });
    return out;
}

void Scene::forEachObject(const std::function<void(GameObject&)>& fn) const {
    std::function<void(GameObject&)> walk = [&](GameObject& o) {
        fn(o);
        for (int i = 0; i < o.childCount(); ++i) walk(*o.child(i));
    };
    // Goes by index and asks for the size at each step, so fn may add objects; those added at the
    // end are visited too.
    for (size_t i = 0; i < roots_.size(); ++i) walk(*roots_[i]);
}

PhysicsWorld& Scene::physics() {
    if (!physics_) physics_ = std::make_unique<PhysicsWorld>(*this);
    return *physics_;
}

Camera* Scene::mainCamera() const {
    for (auto& r : roots_) {
        if (!r->activeInHierarchy()) continue;
        if (auto* c = r->getComponentInChildren<Camera>()) return c;
    }
    return nullptr;
}

void Scene::registerBehaviour(Behaviour& b) {
    behaviours_.push_back({&b, b.executionOrder(), nextSeq++});
    behavioursSorted_ = false;
    // An object that changes scenes between onCreate() and onStart() was taken off the old scene's
    // queue and must wait in this one.
    if (b.created_ && !b.started_) pendingStart_.push_back(&b);
}

void Scene::unregisterBehaviour(Behaviour& b) {
    std::erase_if(behaviours_, [&](const Entry& e) { return e.behaviour == &b; });
    std::erase(pendingStart_, &b);
}

std::vector<Behaviour*> Scene::ordered() const {
    auto& self = const_cast<Scene&>(*this);
    if (!behavioursSorted_) {
        std::stable_sort(self.behaviours_.begin(), self.behaviours_.end(),
                         [](const Entry& a, const Entry& b) {
                             return a.order != b.order ? a.order < b.order : a.seq < b.seq;
                         });
        self.behavioursSorted_ = true;
    }
    // A copy, so that callbacks may register or unregister behaviours during the caller's loop.
    // One added meanwhile is first called in the next round.
    std::vector<Behaviour*> out;
    out.reserve(behaviours_.size());
    for (const auto& e : behaviours_) out.push_back(e.behaviour);
    return out;
}

void Scene::callCreate(Behaviour& b) {
    if (b.created_) return;
    // Set before the call: onCreate() may lead back here, for example by hiding and showing its
    // own object, and must not run twice.
    b.created_ = true;
    // The object may have moved to the kept scene meanwhile: it starts there.
    b.gameObject().scene().pendingStart_.push_back(&b);
    b.onCreate();
}

void Scene::activate() {
    // Set first, so that components added to active objects during creation are created at once.
    loaded_ = true;
    // Creation may move roots to the kept scene, so walk a snapshot.
    std::vector<GameObject*> snapshot;
    for (auto& r : roots_) snapshot.push_back(r.get());
    std::vector<Behaviour*> list;
    for (GameObject* r : snapshot) collectBehaviours(*r, list, true);
    std::stable_sort(list.begin(), list.end(), [](Behaviour* a, Behaviour* b) {
        return a->executionOrder() < b->executionOrder();
    });
    for (Behaviour* b : list) {
        if (!b->created_ && b->gameObject().activeInHierarchy() &&
            !b->gameObject().destroyRequested()) {
            callCreate(*b);
        }
    }
}

void Scene::createBehavioursOf(GameObject& root) {
    std::vector<Behaviour*> list;
    collectBehaviours(root, list, true);
    std::stable_sort(list.begin(), list.end(), [](Behaviour* a, Behaviour* b) {
        return a->executionOrder() < b->executionOrder();
    });
    for (Behaviour* b : list) {
        // An earlier onCreate may have hidden, destroyed or moved this one.
        if (!b->created_ && b->gameObject().activeInHierarchy() &&
            !b->gameObject().destroyRequested()) {
            callCreate(*b);
        }
    }
}

void Scene::runPendingStarts() {
    while (!pendingStart_.empty()) {
        std::vector<Behaviour*> batch;
        std::vector<Behaviour*> waiting;
        for (Behaviour* b : pendingStart_) {
            (b->isActiveAndEnabled() ? batch : waiting).push_back(b);
        }
        pendingStart_ = std::move(waiting);
        // Behaviours that are not active and enabled stay queued. Without this return, a queue of
        // only those would keep the loop going for ever.
        if (batch.empty()) return;
        std::stable_sort(batch.begin(), batch.end(), [](Behaviour* a, Behaviour* b) {
            return a->executionOrder() < b->executionOrder();
        });
        for (Behaviour* b : batch) {
            // An earlier onStart() in the batch may move this one to another scene, which queues
            // it again there; the flag keeps it to one start.
            if (b->started_) continue;
            b->started_ = true;
            b->onStart();
        }
        // Starts may create further behaviours: start them too, before any frame call.
        bool fresh = false;
        for (Behaviour* b : pendingStart_) fresh = fresh || b->isActiveAndEnabled();
        if (!fresh) return;
    }
}

void Scene::fixedUpdate() {
    for (Behaviour* b : ordered()) {
        // Asked at the moment of the call, so an earlier behaviour in the round can still silence
        // a later one.
        if (b->started_ && b->isActiveAndEnabled()) b->onFixedUpdate();
    }
}

void Scene::update() {
    for (Behaviour* b : ordered()) {
        if (b->started_ && b->isActiveAndEnabled()) b->onUpdate();
    }
}

void Scene::applicationPause(bool paused) {
    for (Behaviour* b : ordered()) {
        // Asks for created_, not started_, so behaviours still waiting for onStart() hear of it
        // too.
        if (b->created_ && b->isActiveAndEnabled()) b->onApplicationPause(paused);
    }
}

void Scene::deliverTrigger(GameObject& object, Collider& other) {
    if (object.destroyRequested() || !object.activeInHierarchy()) return;
    for (auto& c : object.components()) {
        auto* b = dynamic_cast<Behaviour*>(c.get());
        if (b && b->started_ && b->isActiveAndEnabled()) b->onTriggerEnter(other);
    }
}

void Scene::requestDestroy(GameObject& object) {
    if (object.destroyRequested_) return;  // repeats are ignored
    object.destroyRequested_ = true;
    pendingDestroy_.push_back(&object);
}

void Scene::flushDestroyed() {
    while (!pendingDestroy_.empty()) {
        // Taken out first, as onDestroy() may request more; the loop handles those in its next
        // round.
        auto pending = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        // Only the topmost of each pending subtree is removed; it takes its children along.
        std::vector<GameObject*> tops;
        for (GameObject* o : pending) {
            bool covered = false;
            for (GameObject* p = o->parent(); p && !covered; p = p->parent()) {
                // When A and its child B are both pending, B is covered: destroying A frees it,
                // and its pointer must not be used after that.
                covered = p->destroyRequested_;
            }
            if (!covered) tops.push_back(o);
        }
        for (GameObject* o : tops) destroyNow(*o);
    }
}

void Scene::destroyNow(GameObject& object) {
    std::vector<Behaviour*> list;
    // Hidden objects are included: a behaviour created before its object was hidden still gets
    // onDestroy().
    collectBehaviours(object, list, false);
    for (Behaviour* b : list) {
        if (b->created_) b->onDestroy();
    }
    // onDestroy may have asked for parts of this subtree to go too: they go with it now.
    std::erase_if(pendingDestroy_, [&](GameObject* o) {
        for (GameObject* p = o; p; p = p->parent()) {
            if (p == &object) return true;
        }
        return false;
    });
    object.notifyRemoved();
    // Must precede the erase below, which frees the behaviours; the scene's lists would otherwise
    // hold dead pointers.
    for (Behaviour* b : list) unregisterBehaviour(*b);
    if (GameObject* p = object.parent()) {
        auto& sib = p->children_;
        std::erase_if(sib, [&](auto& c) { return c.get() == &object; });
    } else {
        std::erase_if(roots_, [&](auto& c) { return c.get() == &object; });
    }
}

// Hands ownership to the caller without destroying or unregistering anything; null when the object
// is not a root here.
std::unique_ptr<GameObject> Scene::releaseRoot(GameObject& object) {
    auto it =
        std::find_if(roots_.begin(), roots_.end(), [&](auto& r) { return r.get() == &object; });
    if (it == roots_.end()) return nullptr;
    auto out = std::move(*it);
    roots_.erase(it);
    return out;
}

void Scene::adoptRoot(std::unique_ptr<GameObject> object) {
    object->parent_ = nullptr;
    // An object from another scene brings its behaviours' registrations along before it becomes
    // the last root.
    if (&object->scene() != this) object->moveToScene(*this);
    roots_.push_back(std::move(object));
}

}  // namespace engine
