// The order in which the engine calls behaviours, deferred destruction, scene loads and the
// objects kept across them.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Fixtures.h"
#include "engine/Engine.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace {

using engine::Engine;
using engine::GameObject;
using engine::Scene;

// Drives a quiet engine frame by frame and checks what its objects report back. Each Recorder
// appends its id and the callback it received to this one list, so the order across objects can be
// compared as a whole, or through count and index. Tests register scenes as builder functions,
// load one, run frames and then read the list; posted work adds "answer" to it. Single covers the
// object kept across loads, and the last tests read poses and weak references instead of the list.
std::vector<std::string> calls;

// Writes each callback down as "id.event"; the id tells objects apart and the order is handed to
// the engine, which calls lower numbers first.
class Recorder : public engine::Behaviour {
public:
    explicit Recorder(std::string id, int order = 0) : id_(std::move(id)), order_(order) {}
    const char* typeName() const override { return "Recorder"; }
    int executionOrder() const override { return order_; }
    void onCreate() override { calls.push_back(id_ + ".create"); }
    void onStart() override { calls.push_back(id_ + ".start"); }
    void onUpdate() override {
        calls.push_back(id_ + ".update");
        // Runs after the update is noted, so whatever the hook does, the line for this update is
        // already in the list. An empty std::function would throw if called, hence the check.
        if (onFrame) onFrame();
    }
    void onFixedUpdate() override { calls.push_back(id_ + ".fixed"); }
    void onApplicationPause(bool p) override { calls.push_back(id_ + (p ? ".pause" : ".resume")); }
    void onDestroy() override { calls.push_back(id_ + ".destroy"); }
    std::function<void()> onFrame;

private:
    std::string id_;
    int order_;
};

// A class-wide instance that a second copy refuses by destroying its own object.
class Single : public engine::Behaviour {
public:
    static Single* instance;
    const char* typeName() const override { return "Single"; }
    void onCreate() override {
        // The first instance claims the pointer and has its object kept. A later one finds the
        // pointer taken and returns before keep, so the refused copy stays in its own scene and
        // goes at the end of a frame.
        if (instance && instance != this) {
            gameObject().destroy();
            return;
        }
        instance = this;
        engine().scenes().keep(gameObject());
    }
    void onDestroy() override {
        // A refused copy is destroyed too; without this comparison its going would clear the
        // pointer to the instance that lives on.
        if (instance == this) instance = nullptr;
    }
};
Single* Single::instance = nullptr;

struct LifecycleTest : ::testing::Test {
    void SetUp() override {
        // The list outlives each test, so entries of an earlier one would spoil the counts and
        // positions here.
        calls.clear();
        engine::Log::setEcho(false);
    }
    size_t count(const std::string& call) {
        return static_cast<size_t>(std::count(calls.begin(), calls.end(), call));
    }
    // Position of the first such call, or -1 if it never came. As -1 sorts before every real
    // position, a "comes before" check means something only once the call is known to be there.
    long index(const std::string& call) {
        auto it = std::find(calls.begin(), calls.end(), call);
        return it == calls.end() ? -1 : it - calls.begin();
    }
};

TEST_F(LifecycleTest, CreateAllThenStartByOrderThenFrames) {
    Engine e(quietConfig());
    e.registerScene("S", [](Scene& s) {
        s.createObject("a").addComponent<Recorder>("a", 0);
        // Added second but called first, since -5 is below 0: only the order number can explain b
        // leading in the lists below.
        s.createObject("b").addComponent<Recorder>("b", -5);
        GameObject& hidden = s.createObject("hidden");
        hidden.addComponent<Recorder>("h");
        // Switched off after its component was added, yet still in time: creation waits until the
        // builder has finished, so h is never created.
        hidden.setActive(false);
    });
    e.scenes().loadNow("S");
    // Creation runs at load for active objects, lower order first; nothing has started yet.
    EXPECT_EQ(calls, (std::vector<std::string>{"b.create", "a.create"}));
    e.frame(1.f / 60.f);
    // One frame of a sixtieth holds a single fixed step. Each phase runs through both objects
    // before the next begins: starts, then fixed steps, then updates.
    EXPECT_EQ(calls, (std::vector<std::string>{"b.create", "a.create", "b.start", "a.start",
                                               "b.fixed", "a.fixed", "b.update", "a.update"}));
    EXPECT_EQ(count("h.create"), 0u);
}

TEST_F(LifecycleTest, ActivationCreatesThenStartsBeforeFirstFrame) {
    Engine e(quietConfig());
    GameObject* hidden = nullptr;
    e.registerScene("S", [&](Scene& s) {
        hidden = &s.createObject("hidden");
        hidden->addComponent<Recorder>("h");
        hidden->setActive(false);
    });
    e.scenes().loadNow("S");
    e.frame(1.f / 60.f);
    // Creation happens inside this call, without a frame; the start waits for the next frame and
    // comes before its fixed step.
    hidden->setActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"h.create"}));
    e.frame(1.f / 60.f);
    EXPECT_EQ(calls, (std::vector<std::string>{"h.create", "h.start", "h.fixed", "h.update"}));
    hidden->setActive(false);
    e.frame(1.f / 60.f);
    hidden->setActive(true);
    EXPECT_EQ(count("h.create"), 1u);  // creation runs once per object
}

TEST_F(LifecycleTest, DestroyIsDeferredToEndOfFrameAndRepeatsIgnored) {
    Engine e(quietConfig());
    GameObject* victim = nullptr;
    e.registerScene("S", [&](Scene& s) {
        GameObject& killer = s.createObject("killer");
        auto& k = killer.addComponent<Recorder>("k", -1);
        victim = &s.createObject("victim");
        victim->addComponent<Recorder>("v");
        victim->addChild("child").addComponent<Recorder>("c");
        // Asks three times for what is one removal: the victim twice, then a child that goes with
        // it anyway. Order -1 puts this before the victim's own update in the same frame, which
        // must still come.
        k.onFrame = [&] {
            victim->destroy();
            victim->destroy();
            victim->child(0)->destroy();
        };
    });
    e.scenes().loadNow("S");
    e.frame(1.f / 60.f);
    // The victim still gets this frame's update: it goes at the end of the frame.
    EXPECT_GE(index("v.update"), 0);
    EXPECT_EQ(count("v.destroy"), 1u);
    EXPECT_EQ(count("c.destroy"), 1u);
    EXPECT_GT(index("v.destroy"), index("v.update"));
    EXPECT_EQ(e.scenes().current()->find("victim"), nullptr);
}

TEST_F(LifecycleTest, LoadAtEndOfFrameKeepsKeptObjectsAndSingletonRefusesCopy) {
    Engine e(quietConfig());
    e.registerScene("A", [](Scene& s) {
        s.createObject("single").addComponent<Single>();
        s.createObject("a").addComponent<Recorder>("a");
    });
    e.registerScene("B", [](Scene& s) {
        s.createObject("single").addComponent<Single>();  // the copy
        s.createObject("b").addComponent<Recorder>("b");
    });
    e.scenes().loadNow("A");
    // Remembered so that after the load the pointer can be shown to name the same object, not
    // merely some instance.
    Single* first = Single::instance;
    ASSERT_NE(first, nullptr);
    e.frame(1.f / 60.f);
    e.scenes().load("B");
    EXPECT_EQ(e.scenes().current()->name(), "A");  // not before the end of the frame
    e.frame(1.f / 60.f);
    EXPECT_EQ(e.scenes().current()->name(), "B");
    EXPECT_EQ(count("a.destroy"), 1u);
    // The copy asked to be destroyed while B was being loaded; this frame gives it an end of frame
    // to go at before the count.
    e.frame(1.f / 60.f);
    EXPECT_EQ(Single::instance, first);
    // Both places are searched, as the survivor lives among the kept objects and a leftover copy
    // would sit in the current scene.
    int singles = 0;
    e.scenes().kept().forEachObject(
        [&](GameObject& o) { singles += o.getComponent<Single>() ? 1 : 0; });
    e.scenes().current()->forEachObject(
        [&](GameObject& o) { singles += o.getComponent<Single>() ? 1 : 0; });
    EXPECT_EQ(singles, 1);
    e.scenes().load("nowhere");  // unknown names are logged and ignored
    e.frame(1.f / 60.f);
    EXPECT_EQ(e.scenes().current()->name(), "B");
    EXPECT_TRUE(engine::Log::contains(engine::LogLevel::Error, "nowhere"));
}

TEST_F(LifecycleTest, ASceneLoadedAtTheEndOfAFrameHasStartedBeforeThatFrameIsDrawn) {
    Engine e(quietConfig());
    e.registerScene("A", [](Scene& s) { s.createObject("a").addComponent<Recorder>("a"); });
    e.registerScene("B", [](Scene& s) {
        s.createObject("b").addComponent<Recorder>("b", 1);
        s.createObject("first").addComponent<Recorder>("first", -1);
    });
    e.scenes().loadNow("A");
    e.frame(1.f / 60.f);
    e.scenes().load("B");
    // Drops the calls of A's load and first frame, so the list below is the switching frame alone.
    calls.clear();
    e.frame(1.f / 60.f);
    // What the caller draws after this frame is the new scene as its starts left it; its
    // steps and frame calls begin with the next frame.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.fixed", "a.update", "a.destroy", "first.create",
                                               "b.create", "first.start", "b.start"}));
    EXPECT_EQ(e.time().timeSinceLevelLoad, 0.0);
    calls.clear();
    e.frame(1.f / 60.f);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"first.fixed", "b.fixed", "first.update", "b.update"}));
}

TEST_F(LifecycleTest, ApplicationPauseReachesBehavioursNextFrame) {
    Engine e(quietConfig());
    e.registerScene("S", [](Scene& s) { s.createObject("a").addComponent<Recorder>("a"); });
    e.scenes().loadNow("S");
    e.frame(1.f / 60.f);
    // Only notes the change; behaviours hear of it in the next frame.
    e.setApplicationPaused(true);
    e.setApplicationPaused(true);  // no change, no second call
    e.frame(1.f / 60.f);
    e.setApplicationPaused(false);
    e.frame(1.f / 60.f);
    EXPECT_EQ(count("a.pause"), 1u);
    EXPECT_EQ(count("a.resume"), 1u);
    EXPECT_LT(index("a.pause"), index("a.resume"));
}

TEST_F(LifecycleTest, APauseDeliveredNowIsHeardBeforeAnyFrameAndOnlyOnce) {
    Engine e(quietConfig());
    e.registerScene("S", [](Scene& s) { s.createObject("a").addComponent<Recorder>("a"); });
    e.scenes().loadNow("S");
    e.frame(1.f / 60.f);
    e.post([] { calls.push_back("answer"); });
    e.setApplicationPaused(true);
    e.deliverPausesNow();  // a hidden page runs no more frames
    EXPECT_EQ(count("a.pause"), 1u);
    EXPECT_EQ(count("answer"), 1u);
    // Further frames would show up a pause or an answer that was still queued and given a second
    // time.
    e.frame(1.f / 60.f);
    e.setApplicationPaused(false);
    e.frame(1.f / 60.f);
    EXPECT_EQ(count("a.pause"), 1u);
    EXPECT_EQ(count("a.resume"), 1u);
}

TEST_F(LifecycleTest, FinishAnswersThePostedWorkThenGivesThePauseOnce) {
    // Paused before, a hears the pause at the start of the frame and finish only has the answer to
    // give. Not paused, finish gives the answer first and the pause after it.
    for (bool pausedBefore : {false, true}) {
        SCOPED_TRACE(pausedBefore);
        calls.clear();
        Engine e(quietConfig());
        e.registerScene("S", [&e](Scene& s) {
            auto& a = s.createObject("a").addComponent<Recorder>("a");
            // The game quits itself from a frame, with a service's answer still waiting.
            a.onFrame = [&e] {
                e.post([] { calls.push_back("answer"); });
                e.quit();
            };
        });
        e.scenes().loadNow("S");
        e.setApplicationPaused(pausedBefore);
        e.frame(1.f / 60.f);
        ASSERT_TRUE(e.quitRequested());
        e.finish();
        e.finish();  // once
        EXPECT_EQ(count("a.pause"), 1u);
        EXPECT_EQ(count("answer"), 1u);
        // Already paused, the behaviours heard it before the frame; else after the answer.
        EXPECT_EQ(index("answer") < index("a.pause"), !pausedBefore);
    }
}

TEST_F(LifecycleTest, PrefabCopiesAreCreatedWhole) {
    Engine e(quietConfig());
    engine::Prefab prefab{"Level", "Level", [](GameObject& o) {
                              o.addComponent<Recorder>("p");
                              o.addChild("flame").addComponent<Recorder>("f");
                          }};
    e.registerScene("S", [](Scene&) {});
    e.scenes().loadNow("S");
    // Both creations are in the list without a frame having run, and the child's is there because
    // the builder finishes before anything is created.
    GameObject& copy = e.scenes().current()->instantiate(prefab);
    EXPECT_EQ(copy.tag(), "Level");
    EXPECT_EQ(copy.childCount(), 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"p.create", "f.create"}));
    EXPECT_EQ(e.scenes().current()->findWithTag("Level").size(), 1u);
}

TEST_F(LifecycleTest, TransformsComposeThroughParents) {
    Engine e(quietConfig());
    e.registerScene("S", [](Scene&) {});
    e.scenes().loadNow("S");
    GameObject& parent = e.scenes().current()->createObject("p");
    GameObject& child = parent.addChild("c");
    parent.transform().setLocalPosition({10.f, 0.f, 0.f});
    parent.transform().setLocalRotation(90.f);
    parent.transform().setLocalScale({2.f, 2.f, 1.f});
    child.transform().setLocalPosition({1.f, 0.f, 0.f});
    // Scale, then turn, then shift: (1, 0) doubles to (2, 0), turns by 90 degrees to (0, 2) and
    // moves by 10 to (10, 2).
    const engine::Vec3 p = child.transform().position();
    EXPECT_NEAR(p.x, 10.f, 1e-4f);
    EXPECT_NEAR(p.y, 2.f, 1e-4f);
    EXPECT_FLOAT_EQ(child.transform().rotation(), 90.f);
    // The same steps undone: (10, -4) less the parent's place is (0, -4), turned back by 90
    // degrees (-4, 0), halved (-2, 0).
    child.transform().setPosition({10.f, -4.f, 0.f});
    EXPECT_NEAR(child.transform().localPosition().x, -2.f, 1e-4f);
    EXPECT_EQ(child.path(), "p/c");
    EXPECT_EQ(parent.child(0), &child);
    EXPECT_EQ(parent.child(1), nullptr);
}

// World poses are remembered between changes: each change above an object, and a move to
// another parent, must still show in the poses read after it.
TEST_F(LifecycleTest, WorldPosesReadBeforeAChangeAboveFollowIt) {
    Engine e(quietConfig());
    e.registerScene("S", [](Scene&) {});
    e.scenes().loadNow("S");
    GameObject& top = e.scenes().current()->createObject("top");
    GameObject& mid = top.addChild("mid");
    GameObject& leaf = mid.addChild("leaf");
    GameObject& other = e.scenes().current()->createObject("other");
    leaf.transform().setLocalPosition({1.f, 0.f, 0.f});
    other.transform().setLocalPosition({0.f, 5.f, 0.f});
    auto near = [](engine::Vec3 a, engine::Vec3 b) {
        return std::abs(a.x - b.x) < 1e-4f && std::abs(a.y - b.y) < 1e-4f &&
               std::abs(a.z - b.z) < 1e-4f;
    };
    // This read matters for more than its value: it makes the pose a remembered one, which the
    // changes below must then outdate.
    EXPECT_TRUE(near(leaf.transform().position(), {1.f, 0.f, 0.f}));

    top.transform().setLocalPosition({10.f, 0.f, 0.f});
    EXPECT_TRUE(near(leaf.transform().position(), {11.f, 0.f, 0.f}));
    mid.transform().setLocalRotation(90.f);
    // Mid's turn takes leaf's offset from (1, 0) to (0, 1), around mid at (10, 0).
    EXPECT_TRUE(near(leaf.transform().position(), {10.f, 1.f, 0.f}));
    EXPECT_FLOAT_EQ(leaf.transform().rotation(), 90.f);
    top.transform().setLocalScale({3.f, 3.f, 1.f});
    // Top's scale stretches that offset to (0, 3), though top is two levels up.
    EXPECT_TRUE(near(leaf.transform().position(), {10.f, 3.f, 0.f}));
    EXPECT_FLOAT_EQ(leaf.transform().lossyScale().x, 3.f);

    // Moved under another parent, an object keeps its world place and turn (not the old
    // parent's scale) and then follows the new parent only.
    mid.setParent(&other);
    // Mid keeps its place (10, 0) and its turn but loses the factor 3, so leaf's offset is (0, 1)
    // again.
    EXPECT_TRUE(near(leaf.transform().position(), {10.f, 1.f, 0.f}));
    other.transform().setLocalPosition({0.f, 6.f, 0.f});
    EXPECT_TRUE(near(leaf.transform().position(), {10.f, 2.f, 0.f}));
    top.transform().setLocalPosition({50.f, 0.f, 0.f});
    EXPECT_TRUE(near(leaf.transform().position(), {10.f, 2.f, 0.f}));
}

TEST_F(LifecycleTest, WeakRefTurnsNullWhenItsComponentGoesWithItsObjectOrScene) {
    Engine e(quietConfig());
    engine::WeakRef<Recorder> one, two, child;
    e.registerScene("S", [&](Scene& s) {
        GameObject& a = s.createObject("a");
        one = &a.addComponent<Recorder>("a");
        child = &a.addChild("c").addComponent<Recorder>("c");
        two = &s.createObject("b").addComponent<Recorder>("b");
    });
    e.registerScene("T", [](Scene&) {});
    e.scenes().loadNow("S");
    EXPECT_NE(one.get(), nullptr);
    // Only a is destroyed by name; the reference to c must turn null with it, while b is untouched
    // until its scene goes.
    one.get()->gameObject().destroy();
    EXPECT_NE(one.get(), nullptr);  // still there until the end of the frame
    e.frame(1.f / 60.f);
    EXPECT_EQ(one.get(), nullptr);
    EXPECT_EQ(child.get(), nullptr);
    EXPECT_NE(two.get(), nullptr);
    // Loading now drops the old scene within the call, so no frame is needed before b's reference
    // is null.
    e.scenes().loadNow("T");
    EXPECT_EQ(two.get(), nullptr);
    EXPECT_FALSE(engine::WeakRef<Recorder>());
}

}  // namespace
