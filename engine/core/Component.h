#pragma once
// A part of a scene object. The object owns its components; a component never outlives it.

#include <memory>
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

    // Expires when this component is freed: lets a callback that may outlive it (a service's
    // answer, a timer) find out that it has gone (see WeakRef).
    std::weak_ptr<const void> lifeToken() const {
        if (!life_) life_ = std::make_shared<char>();
        return life_;
    }

    // What the renderer looks for, told without a cast: it asks every shown object each
    // frame, and a failed dynamic_cast per component was about a fifth of the game's own time.
    enum Role : unsigned char { kDraws = 1, kHoldsCanvas = 2 };
    bool hasRole(Role role) const { return (roles_ & role) != 0; }

protected:
    Component() = default;
    explicit Component(Role role) : roles_(role) {}

private:
    friend class GameObject;
    GameObject* owner_ = nullptr;
    unsigned char roles_ = 0;
    mutable std::shared_ptr<const void> life_;
};

// A reference to a component that turns null once the component is freed, so that it may be
// kept where the scene does not keep pointers valid (across loads, in a service's handlers).
template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(T* component)  // NOLINT: converting, as a pointer would
        : component_(component),
          life_(component ? component->lifeToken() : std::weak_ptr<const void>()) {}
    T* get() const { return life_.expired() ? nullptr : component_; }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const T* other) const { return get() == other; }

private:
    T* component_ = nullptr;
    std::weak_ptr<const void> life_;
};

}  // namespace engine
