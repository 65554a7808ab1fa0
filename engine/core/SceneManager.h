#pragma once
// Scenes registered by name. A load asked during a frame happens at the end of that frame:
// every object of the old scene goes, the kept objects stay.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Scene.h"

namespace engine {

class Engine;

using SceneBuilder = std::function<void(Scene&)>;

class SceneManager {
public:
    explicit SceneManager(Engine& engine);
    ~SceneManager();

    void registerScene(const std::string& name, SceneBuilder builder);
    bool hasScene(const std::string& name) const { return builders_.count(name) > 0; }
    // Asks for a load at the end of this frame; an unknown name is logged and ignored.
    void load(const std::string& name);
    // Loads at once (start-up and tests).
    void loadNow(const std::string& name);
    bool applyPendingLoad();
    const std::optional<std::string>& pendingLoad() const { return pending_; }

    Scene* current() const { return current_.get(); }
    Scene& kept() { return *kept_; }
    // Moves a root object into the scene that survives loads.
    void keep(GameObject& object);
    int loadCount() const { return loadCount_; }
    // Runs after every load, once the new scene is built and active.
    void setAfterLoad(std::function<void()> hook) { afterLoad_ = std::move(hook); }

private:
    Engine& engine_;
    std::map<std::string, SceneBuilder> builders_;
    std::unique_ptr<Scene> kept_;
    std::unique_ptr<Scene> current_;
    std::optional<std::string> pending_;
    int loadCount_ = 0;
    std::function<void()> afterLoad_;
};

}  // namespace engine
