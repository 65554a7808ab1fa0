/*
 * Replaces the running scene with one made by a registered builder: load only records the name,
 * and applyPendingLoad later destroys the old scene, builds the new one and activates it.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

SceneManager::SceneManager(Engine& engine)
    : engine_(engine), kept_(std::make_unique<Scene>("DontDestroyOnLoad", engine)) {
    kept_->activate();
}

SceneManager::~SceneManager() {
    current_.reset();
    kept_.reset();
}

void SceneManager::registerScene(const std::string& name, SceneBuilder builder) {
    builders_[name] = std::move(builder);
}

void SceneManager::load(const std::string& name) {
    if (!hasScene(name)) {
        Log::error("unknown scene \"" + name + "\"");
        return;
    }
    pending_ = name;
}

void SceneManager::loadNow(const std::string& name) {
    load(name);
    applyPendingLoad();
}

bool SceneManager::applyPendingLoad() {
    if (!pending_) return false;
    const std::string name = *pending_;
    // Cleared before the build, so that a load requested by the builder or by a new behaviour
    // stays pending for the next call.
    pending_.reset();
    current_.reset();  // the old scene and everything in it goes first
    current_ = std::make_unique<Scene>(name, engine_);
    builders_.at(name)(*current_);
    ++loadCount_;
    Log::info("scene \"" + name + "\" loaded");
    current_->activate();
    if (afterLoad_) afterLoad_();
    return true;
}

void SceneManager::keep(GameObject& object) {
    // The move works on roots, so keeping a child takes along the whole tree it belongs to.
    GameObject* root = &object;
    while (root->parent()) root = root->parent();
    Scene& from = root->scene();
    if (&from == kept_.get()) return;
    kept_->adoptRoot(from.releaseRoot(*root));
}

}  // namespace engine
