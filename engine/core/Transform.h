#pragma once
// Position, rotation about the view axis (degrees, counter-clockwise) and scale of one object,
// relative to its parent.

#include "engine/core/Math.h"

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p);
    float localRotation() const { return localRotation_; }
    void setLocalRotation(float degrees);
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s);

    Vec3 position() const;  // world
    void setPosition(Vec3 world);
    float rotation() const;  // world, degrees
    void setRotation(float worldDegrees);
    Vec3 lossyScale() const;

    // World point of a point given in this transform's local frame, and back.
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;

    Transform* parent() const;
    GameObject& gameObject() const { return owner_; }
    // Counts every change; physics uses it to tell a moved object from one it moved itself.
    unsigned revision() const { return revision_; }

private:
    // The world pose, worked out from the parent's and kept until this transform or one of
    // its parents changes (every change counts on the transforms below as well).
    struct World {
        Vec3 position{};
        float rotation = 0.f;
        Vec3 scale{1.f, 1.f, 1.f};
    };
    const World& world() const;
    void touched();
    GameObject& owner_;
    Vec3 localPosition_{};
    float localRotation_ = 0.f;
    Vec3 localScale_{1.f, 1.f, 1.f};
    unsigned revision_ = 0;
    mutable World world_;
    mutable unsigned worldRevision_ = 0;
    mutable bool worldKnown_ = false;
};

}  // namespace engine
