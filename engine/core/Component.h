#pragma once
// A part of a scene object. The object owns its components; a component never outlives it.

#include <string>

namespace engine {

class Engine;
class Fields;
class GameObject;
class Scene;
class Transform;

class Component {
public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Scene& scene() const;
    Engine& engine() const;

    // Class name, as the state dump shows it.
    virtual const char* typeName() const = 0;
    // Fields shown by the state dump, each under its own name.
    virtual void describe(Fields&) const {}

    // Engine hooks (not for game code). Called when the object's activity in the hierarchy
    // changes, once when attached, and once just before the object is destroyed or its scene
    // unloaded.
    virtual void onActiveChanged(bool /*activeInHierarchy*/) {}
    // Called once the component is attached to its object (owner and scene are known).
    virtual void onAdded() {}
    virtual void onRemoved() {}
    // Called after the object moved to another scene (objects kept across loads).
    virtual void onSceneChanged() {}

protected:
    Component() = default;

private:
    friend class GameObject;
    GameObject* owner_ = nullptr;
};

}  // namespace engine
