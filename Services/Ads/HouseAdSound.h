#pragma once
// The house ad's loop, on an object of its own in the kept scene: it plays while the ad is up,
// holds while the application is in the background, and fades out as the ad closes rather than
// stop dead with the ad's object, then removes its object.

#include <memory>

#include "engine/core/Behaviour.h"

namespace engine {
class AudioClip;
class AudioSource;
class Engine;
}  // namespace engine

namespace services {

class HouseAdSound : public engine::Behaviour {
public:
    // Seconds over which the loop fades in on a resume and out at the end.
    static constexpr float kFade = 0.25f;

    // Starts the loop on a new object "HouseAdSound" of the engine's kept scene.
    static HouseAdSound& start(engine::Engine& engine, std::shared_ptr<engine::AudioClip> loop);

    const char* typeName() const override { return "HouseAdSound"; }
    void describe(engine::Fields& f) const override;
    void onUpdate() override;
    void onApplicationPause(bool paused) override;

    // Fades the loop out; its object goes once the fade is through. Repeats change nothing.
    void fadeOut();

private:
    engine::AudioSource* source_ = nullptr;
    float left_ = -1.f;  // seconds until the object goes, once fading out
};

}  // namespace services
