#pragma once
// A scene object: name, tag, own active flag, a transform, components, and owned children.
// Its scene (through the parent chain) owns it; destroy() takes effect at the end of the frame.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class GameObject {
public:
    GameObject(std::string name, Scene& scene);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    // Shows or hides the object and, through the hierarchy, its children.
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }

    GameObject* parent() const { return parent_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject* child(int index) const;
    // Index of this object among its parent's children (or the scene's roots).
    int siblingIndex() const;
    GameObject& addChild(std::string name);
    // Moves this object (and ownership of it) under another parent, or to the roots when null.
    // The world position is kept.
    void setParent(GameObject* newParent);
    GameObject* find(const std::string& path);  // "a/b/c" below this object
    std::string path() const;                   // "root/child/grandchild"

    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    template <class T>
    T* getComponent() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    T* getComponentInChildren() const {
        if (auto* t = getComponent<T>()) return t;
        for (const auto& ch : children_) {
            if (auto* t = ch->getComponentInChildren<T>()) return t;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Whether one of its components has the role: told without visiting them, so that the
    // renderer's walks each frame pass objects that draw nothing without touching their parts.
    bool anyComponentHas(Component::Role role) const { return (roles_ & role) != 0; }

    void destroy();
    bool destroyRequested() const { return destroyRequested_; }

private:
    friend class Scene;
    void attach(std::unique_ptr<Component> c);
    void propagateActive(bool wasActive);
    void moveToScene(Scene& scene);
    void notifyRemoved();

    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool destroyRequested_ = false;
    unsigned char roles_ = 0;  // every role of its components
    Scene* scene_;
    GameObject* parent_ = nullptr;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
};

}  // namespace engine
