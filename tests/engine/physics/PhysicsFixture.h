/*
 * Boots one engine per test from a quiet configuration, fills a scene through the test's own
 * builder and looks objects up by path. The accessors dereference the current scene, so load must
 * come first. Loading again registers a new builder under the same scene name and switches to it
 * at once, which lets a test loop over cases.
 */
#pragma once
// A real engine with one scene built by the test, driven frame by frame at 1/60 s (one physics
// step per frame).

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Fixtures.h"
#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"

class PhysicsFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 1.f / 60.f;

    PhysicsFixture() : engine_(quietConfig()) {
        engine::Log::setEcho(false);
        engine::Log::clear();
    }
    // Echo is a static setting of the log, so it is switched back on for whatever runs later in
    // the process.
    ~PhysicsFixture() override { engine::Log::setEcho(true); }

    engine::Scene& load(std::function<void(engine::Scene&)> builder) {
        engine_.registerScene("Physics", std::move(builder));
        engine_.scenes().loadNow("Physics");
        return *engine_.scenes().current();
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) engine_.frame(kDt);
    }
    engine::Scene& scene() { return *engine_.scenes().current(); }
    engine::PhysicsWorld& world() { return scene().physics(); }
    engine::GameObject& object(const std::string& path) {
        engine::GameObject* o = scene().find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }

    engine::Engine engine_;
};
