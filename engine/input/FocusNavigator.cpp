#include "engine/input/FocusNavigator.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Button.h"
#include "engine/render/Canvas.h"

namespace engine {
namespace {

bool under(const GameObject& object, const GameObject* root) {
    for (const GameObject* o = &object; o; o = o->parent()) {
        if (o == root) return true;
    }
    return false;
}

struct MoveKey {
    Key key;
    FocusGroup::Move move;
};
constexpr MoveKey kMoveKeys[] = {
    {Key::Up, FocusGroup::Move::Up},     {Key::Down, FocusGroup::Move::Down},
    {Key::Left, FocusGroup::Move::Left}, {Key::Right, FocusGroup::Move::Right},
    {Key::Next, FocusGroup::Move::Next}, {Key::Previous, FocusGroup::Move::Previous},
};

}  // namespace

FocusGroup* FocusNavigator::findTop(Engine& engine) {
    const Input& in = engine.input();
    const GameObject* holder = in.withheld() ? in.holder() : nullptr;
    const Scene& kept = engine.scenes().kept();
    // By the canvas's order, the current scene's before the kept objects' at the same order.
    std::vector<std::pair<std::pair<int, int>, FocusGroup*>> shown;
    std::vector<WeakRef<FocusGroup>> now;
    for (FocusGroup* g : groups_) {
        const GameObject& o = g->gameObject();
        if (!o.activeInHierarchy()) continue;
        // A group that came up since the last step starts afresh; one that stayed (under a
        // layer too) keeps its focus.
        const bool was = std::any_of(shown_.begin(), shown_.end(),
                                     [g](const WeakRef<FocusGroup>& w) { return w == g; });
        if (!was) g->start();
        now.emplace_back(g);
        if (in.withheld() && !(holder && under(o, holder))) continue;
        const Canvas* c = canvasOf(o);
        shown.push_back({{c ? c->sortingOrder : 0, &o.scene() == &kept ? 1 : 0}, g});
    }
    shown_ = std::move(now);
    std::stable_sort(shown.begin(), shown.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    return shown.empty() ? nullptr : shown.back().second;
}

void FocusNavigator::comeUp(FocusGroup* group) {
    if (FocusGroup* old = top_.get(); old && old != group) old->placeRing(false);
    top_ = group;
}

void FocusNavigator::step(Engine& engine) {
    Input& in = engine.input();
    if (in.pointerWentDown()) ringShown_ = false;
    FocusGroup* g = findTop(engine);
    comeUp(g);
    if (!g) return;
    g->keepValid();

    const std::vector<RawInput> keys = in.keyEvents();
    if (keys.empty()) return;
    const bool had = g->focused() != nullptr;
    // The first move after a touch only brings the ring back, where the focus was.
    bool reveal = !ringShown_ && had;
    ringShown_ = true;
    bool used = had;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const Key k = keys[i].key;
        if (k == Key::Confirm) {
            Button* b = g->focused();
            if (!b) continue;  // resting off the buttons: the game's
            // What comes after the press meets what the press brings up (an opened panel).
            in.deferKeys(i + 1);
            in.spendFocusKeys();
            engine.press(*b);
            return;
        }
        const auto m = std::find_if(std::begin(kMoveKeys), std::end(kMoveKeys),
                                    [k](const MoveKey& mk) { return mk.key == k; });
        if (m == std::end(kMoveKeys)) continue;  // a page key, the screen's own
        if (reveal) {
            reveal = false;
            continue;
        }
        used = g->move(m->move) || used;
    }
    if (used || g->focused()) in.spendFocusKeys();
}

void FocusNavigator::placeRing() {
    if (FocusGroup* g = top_.get()) {
        g->keepValid();
        g->placeRing(ringShown_ && g->gameObject().activeInHierarchy());
    }
}

}  // namespace engine
