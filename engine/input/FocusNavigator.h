#pragma once
// Runs the focus of the keys and controllers each frame: the topmost shown focus group (by its
// canvas's order; while a layer holds the input, only a group under that layer) takes this
// frame's focus keys, moves its focus, and presses its focused button; the keys it used reach
// nobody else. A touch or a click hides the ring until the next key press; the focus itself
// stays where it was.

#include <vector>

#include "engine/core/Component.h"
#include "engine/input/FocusGroup.h"

namespace engine {

class Engine;

class FocusNavigator {
public:
    // Before the behaviours' update: the moves and the press of this frame.
    void step(Engine& engine);
    // After it: the ring over the focused button, where the button now stands.
    void placeRing();

    bool ringShown() const { return ringShown_; }
    FocusGroup* top() const { return top_.get(); }

    // The groups of the loaded scenes, as each is attached and removed: looking for them among
    // every object each frame would cost a cast per component.
    void add(FocusGroup& group) { groups_.push_back(&group); }
    void remove(const FocusGroup& group) { std::erase(groups_, &group); }

private:
    FocusGroup* findTop(Engine& engine);
    void comeUp(FocusGroup* group);

    std::vector<FocusGroup*> groups_;
    WeakRef<FocusGroup> top_;
    std::vector<WeakRef<FocusGroup>> shown_;  // the groups shown at the last step
    bool ringShown_ = true;
};

}  // namespace engine
