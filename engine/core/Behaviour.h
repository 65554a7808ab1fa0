#pragma once
// A component with a lifecycle. The engine calls, for each behaviour:
//   onCreate()   once, when its object first becomes active (at scene load for active objects,
//                at the moment of activation otherwise, at once when added to an active object
//                of a loaded scene);
//   onStart()    once, before the first frame or fixed step that the behaviour takes part in;
//   onFixedUpdate() every physics step, before the physics world steps;
//   onUpdate()   every frame;
//   onTriggerEnter(other) after a physics step in which one of its object's colliders began
//                touching a trigger (or, being a trigger, began touching another collider);
//   onApplicationPause(paused) when the application is paused or resumed;
//   onDestroy()  when its object is destroyed or its scene unloaded, if it was created.
// Inactive objects and disabled behaviours get no frame, step or contact calls. Callbacks may
// create, show, hide and destroy objects and change bodies; destruction takes effect at the end
// of the frame.

#include "engine/core/Component.h"

namespace engine {

class Collider;

class Behaviour : public Component {
public:
    virtual void onCreate() {}
    virtual void onStart() {}
    virtual void onUpdate() {}
    virtual void onFixedUpdate() {}
    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onApplicationPause(bool /*paused*/) {}
    virtual void onDestroy() {}

    // Lower runs first, for every callback; equal orders keep the hierarchy's order.
    virtual int executionOrder() const { return 0; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool e) { enabled_ = e; }
    bool created() const { return created_; }
    bool started() const { return started_; }
    // Active in the hierarchy and enabled.
    bool isActiveAndEnabled() const;

private:
    friend class Scene;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
};

}  // namespace engine
