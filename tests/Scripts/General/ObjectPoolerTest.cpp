// The object pool: copies made at scene start, free objects handed out by tag, growth, and a
// pool that fills before the behaviours that take from it start.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Fixtures.h"
#include "Scripts/General/ObjectPooler.h"
#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace {

using engine::GameObject;

std::vector<std::string> calls;

// A pooled object's behaviour, recording when it is created.
class Drop : public engine::Behaviour {
public:
    const char* typeName() const override { return "Drop"; }
    void onCreate() override { calls.push_back("drop.create"); }
};

// A user of the pool that takes two objects when the scene starts.
class Taker : public engine::Behaviour {
public:
    const char* typeName() const override { return "Taker"; }
    void onStart() override {
        calls.push_back("taker.start");
        for (int i = 0; i < 2; ++i) {
            taken.push_back(ObjectPooler::instance->GetPooledObject("Drop"));
            if (taken.back()) taken.back()->setActive(true);
        }
    }
    std::vector<GameObject*> taken;
};

engine::Prefab dropTemplate() {
    return {"Drop", "Drop", [](GameObject& o) { o.addComponent<Drop>(); }};
}

struct Pool {
    // The taker is built before the pool, so only the start order puts the pool first.
    Pool(int amount, bool shouldExpand, bool withTaker = false) : engine(quietConfig()) {
        engine::Log::setEcho(false);
        calls.clear();
        engine.registerScene("Pool", [=, this](engine::Scene& s) {
            if (withTaker) taker = &s.createObject("Taker").addComponent<Taker>();
            pool = &s.createObject("ObjectPooler").addComponent<ObjectPooler>();
            pool->itemsToPool.push_back({dropTemplate(), amount, shouldExpand});
            pool->itemsToPool.push_back({{"Other", "Other", {}}, 1, true});
        });
        engine.scenes().loadNow("Pool");
        engine.frame(1.f / 60.f);
    }
    engine::Engine engine;
    ObjectPooler* pool = nullptr;
    Taker* taker = nullptr;
};

TEST(ObjectPoolerTest, RequestsBeyondThePlannedCopiesGrowOnlyWhenAllowed) {
    for (bool expand : {true, false}) {
        SCOPED_TRACE(expand);
        Pool p(3, expand);
        ASSERT_EQ(ObjectPooler::instance, p.pool);
        ASSERT_EQ(p.pool->pooledObjects.size(), 4u);  // three drops, then the other kind
        for (GameObject* o : p.pool->pooledObjects) EXPECT_FALSE(o->activeSelf());
        // Copies are made active, so that their behaviours are created at scene start.
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "drop.create"), 3);

        std::vector<GameObject*> got;
        for (int i = 0; i < 3; ++i) {
            GameObject* o = p.pool->GetPooledObject("Drop");
            ASSERT_NE(o, nullptr);
            EXPECT_EQ(o, p.pool->pooledObjects[static_cast<size_t>(i)]);
            EXPECT_FALSE(o->activeSelf());
            o->setActive(true);  // taken
            got.push_back(o);
        }
        GameObject* fourth = p.pool->GetPooledObject("Drop");
        if (expand) {
            ASSERT_NE(fourth, nullptr);
            EXPECT_EQ(fourth->tag(), "Drop");
            EXPECT_FALSE(fourth->activeSelf());
            EXPECT_EQ(p.pool->pooledObjects.size(), 5u);
            EXPECT_EQ(p.pool->pooledObjects.back(), fourth);
            EXPECT_EQ(fourth->name(), "Drop3");
        } else {
            EXPECT_EQ(fourth, nullptr);
            EXPECT_EQ(p.pool->pooledObjects.size(), 4u);
        }
        // Given back by hiding it, a copy is the next one handed out.
        got[1]->setActive(false);
        EXPECT_EQ(p.pool->GetPooledObject("Drop"), got[1]);
    }
}

TEST(ObjectPoolerTest, AnUnknownTagGetsNothingAndCreatesNothing) {
    Pool p(2, true);
    EXPECT_EQ(p.pool->GetPooledObject("drop"), nullptr);  // tags compare exactly
    EXPECT_EQ(p.pool->GetPooledObject("Level"), nullptr);
    EXPECT_EQ(p.pool->pooledObjects.size(), 3u);
    EXPECT_EQ(p.engine.scenes().current()->findWithTag("Drop").size(), 2u);
}

TEST(ObjectPoolerTest, FillsBeforeItsUsersStart) {
    Pool p(2, true, true);
    ASSERT_EQ(p.taker->taken.size(), 2u);
    EXPECT_EQ(p.taker->taken[0], p.pool->pooledObjects[0]);
    EXPECT_EQ(p.taker->taken[1], p.pool->pooledObjects[1]);
    EXPECT_EQ(p.pool->pooledObjects.size(), 3u);  // nothing had to grow
    const auto created = std::find(calls.begin(), calls.end(), "drop.create");
    const auto started = std::find(calls.begin(), calls.end(), "taker.start");
    EXPECT_LT(created, started);
}

TEST(ObjectPoolerTest, ASecondPoolInTheSceneRemovesItself) {
    Pool p(1, true);
    engine::Scene& scene = *p.engine.scenes().current();
    GameObject& second = scene.createObject("SecondPool");
    auto& other = second.addComponent<ObjectPooler>();
    other.itemsToPool.push_back({dropTemplate(), 5, true});
    p.engine.frame(1.f / 60.f);
    EXPECT_EQ(ObjectPooler::instance, p.pool);
    EXPECT_EQ(scene.findByName("SecondPool"), nullptr);
    EXPECT_EQ(scene.findWithTag("Drop").size(), 1u);
}

TEST(ObjectPoolerTest, ThePoolGoesWithItsScene) {
    {
        Pool p(1, true);
        ASSERT_NE(ObjectPooler::instance, nullptr);
    }
    EXPECT_EQ(ObjectPooler::instance, nullptr);
}

}  // namespace
