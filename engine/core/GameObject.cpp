/*
 * Keeps one node of a scene's tree: its parent link, the children and components it owns, and
 * whether it is active. setActive() and setParent() go the same way: read the old state, make the
 * change, let propagateActive() tell the components, then have the scene create behaviours that
 * were not created before. Behaviours are also listed in the scene, so attach() and moveToScene()
 * keep that list in step with the tree.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <cassert>

#include "engine/Engine.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(std::string name, Scene& scene)
    : name_(std::move(name)), scene_(&scene), transform_(*this) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_) {
        if (!o->activeSelf_) return false;
    }
    return true;
}

void GameObject::setActive(bool active) {
    if (active == activeSelf_) return;
    // Read before the flag changes, as propagateActive() needs the old state to compare with.
    // Under a hidden parent it is false before and after, so no component is told.
    const bool was = activeInHierarchy();
    activeSelf_ = active;
    propagateActive(was);
    if (activeInHierarchy() && scene_->loaded()) scene_->createBehavioursOf(*this);
}

void GameObject::propagateActive(bool wasActive) {
    const bool now = activeInHierarchy();
    if (now == wasActive) return;
    for (auto& c : components_) c->onActiveChanged(now);
    for (auto& ch : children_) {
        // A child that is off itself was inactive before and stays so; its whole subtree is
        // skipped.
        if (ch->activeSelf_) ch->propagateActive(wasActive);
    }
}

GameObject* GameObject::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)].get();
}

int GameObject::siblingIndex() const {
    if (parent_) {
        for (int i = 0; i < parent_->childCount(); ++i) {
            if (parent_->children_[static_cast<size_t>(i)].get() == this) return i;
        }
        return -1;
    }
    for (int i = 0; i < scene_->rootCount(); ++i) {
        if (scene_->root(i) == this) return i;
    }
    return -1;
}

GameObject& GameObject::addChild(std::string name) {
    auto obj = std::make_unique<GameObject>(std::move(name), *scene_);
    obj->parent_ = this;
    GameObject& ref = *obj;
    children_.push_back(std::move(obj));
    return ref;
}

void GameObject::setParent(GameObject* newParent) {
    if (newParent == parent_) return;
    for (GameObject* p = newParent; p; p = p->parent_) assert(p != this && "cycle in hierarchy");
    // World placement is read under the old parent and written back once the object hangs under
    // the new one.
    const Vec3 worldPos = transform_.position();
    const float worldRot = transform_.rotation();
    const bool was = activeInHierarchy();
    std::unique_ptr<GameObject> self;
    if (parent_) {
        auto& sib = parent_->children_;
        auto it = std::find_if(sib.begin(), sib.end(), [&](auto& p) { return p.get() == this; });
        self = std::move(*it);
        sib.erase(it);
    } else {
        self = scene_->releaseRoot(*this);
    }
    // Moves the behaviours' registrations along. With a null parent the object becomes a root of
    // the scene it is already in.
    if (newParent && &newParent->scene() != scene_) moveToScene(newParent->scene());
    parent_ = newParent;
    if (newParent) {
        newParent->children_.push_back(std::move(self));
    } else {
        scene_->adoptRoot(std::move(self));
    }
    transform_.setPosition(worldPos);
    transform_.setRotation(worldRot);
    propagateActive(was);
    if (activeInHierarchy() && scene_->loaded()) scene_->createBehavioursOf(*this);
}

GameObject* GameObject::find(const std::string& path) {
    const auto slash = path.find('/');
    const std::string head = path.substr(0, slash);
    for (auto& ch : children_) {
        // Siblings may share a name: when the rest of the path is not found below one, the next is
        // tried. For "a/b", head is "a" and "b" is looked for below it.
        if (ch->name_ == head) {
            if (slash == std::string::npos) return ch.get();
            if (auto* f = ch->find(path.substr(slash + 1))) return f;
        }
    }
    return nullptr;
}

std::string GameObject::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

void GameObject::attach(std::unique_ptr<Component> c) {
    c->owner_ = this;
    roles_ |= c->roles_;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    raw->onAdded();
    if (auto* b = dynamic_cast<Behaviour*>(raw)) {
        scene_->registerBehaviour(*b);
        // Before the scene is loaded, or while Scene::instantiate() builds a copy, creation waits.
        if (scene_->loaded() && activeInHierarchy()) scene_->createBehavioursOf(*this);
    }
}

void GameObject::destroy() {
    scene_->requestDestroy(*this);
}

void GameObject::moveToScene(Scene& target) {
    if (&target == scene_) return;
    // Taken off the old scene's lists while scene_ still points to it.
    for (auto& c : components_) {
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) scene_->unregisterBehaviour(*b);
    }
    Scene* old = scene_;
    scene_ = &target;
    for (auto& c : components_) {
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) target.registerBehaviour(*b);
        // Here the object already answers with the new scene, but its children still with the old
        // one.
        c->onSceneChanged();
    }
    for (auto& ch : children_) ch->moveToScene(target);
    (void)old;
}

void GameObject::notifyRemoved() {
    // A layer that held the input and goes without letting go must not keep it.
    scene_->engine().input().release(*this);
    for (auto& ch : children_) ch->notifyRemoved();
    for (auto& c : components_) c->onRemoved();
}

}  // namespace engine
