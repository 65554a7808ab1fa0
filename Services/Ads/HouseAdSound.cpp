/*
 * Plays the ad's loop on an object of its own in the kept scene, so the sound can fade after the
 * screen has gone. fadeOut() starts a countdown, and onUpdate() destroys the object when it runs
 * out. A negative left_ means that no fade has begun.
 */
#include "Services/Ads/HouseAdSound.h"

#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace services {

HouseAdSound& HouseAdSound::start(engine::Engine& engine, std::shared_ptr<engine::AudioClip> loop) {
    engine::GameObject& object = engine.scenes().kept().createObject("HouseAdSound");
    auto& source = object.addComponent<engine::AudioSource>();
    source.setClip(std::move(loop));
    source.setLoop(true);
    source.setFadeTime(kFade);
    source.play();
    auto& sound = object.addComponent<HouseAdSound>();
    sound.source_ = &source;
    return sound;
}

void HouseAdSound::fadeOut() {
    // The screen may ask more than once, on closing and again in its onDestroy(); only the first
    // call sets the countdown.
    if (left_ >= 0.f) return;
    // A frame more than the fade, so that the source has held before its object goes.
    left_ = kFade + 1.f / 60.f;
    if (source_) source_->pause();
}

void HouseAdSound::onUpdate() {
    if (left_ < 0.f) return;
    left_ -= engine().time().deltaTime;
    if (left_ <= 0.f) gameObject().destroy();
}

void HouseAdSound::onApplicationPause(bool paused) {
    // Once the fade has begun, a resumed application must not start the loop again.
    if (!source_ || left_ >= 0.f) return;
    if (paused) {
        source_->pause();
    } else {
        source_->play();
    }
}

void HouseAdSound::describe(engine::Fields& f) const {
    f.add("fadingOut", left_ >= 0.f);
}

}  // namespace services
