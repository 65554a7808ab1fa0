#include "Scripts/Game/RunRecorderScript.h"

#include "Scripts/Game/GameControler.h"
#include "Scripts/Game/LevelsScript.h"
#include "Scripts/General/DataSaver.h"
#include "Scripts/General/SettingsScript.h"
#include "Scripts/General/Variables.h"
#include "Services/RunEvents.h"
#include "Services/RunSink.h"
#include "engine/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteLibrary.h"

engine::Random::Position RunRecorderScript::SeedRun() {
    if (!engine::Random::seededByCaller()) engine::Random::seedFresh();
    return engine::Random::position();
}

void RunRecorderScript::onCreate() {
    if (!sink) return;
    run_.gameVersion = gameVersion;
    run_.seed = start.seed;
    run_.drawsBefore = start.drawn;
    const engine::Screen& screen = engine().screen();
    run_.screenWidth = screen.width;
    run_.screenHeight = screen.height;
    run_.dpi = screen.dpi;
    run_.artDensity = engine::SpriteLibrary::shared().density();
    if (Variables::instance) run_.alien = Variables::instance->GetQuelAlien();
    if (const SettingsScript* s = SettingsScript::find(scene())) {
        run_.reducedMotion = s->IsReducedMotion();
    }
    // The scene is built between two frames: what the input and the clock hold now is what
    // the run's first frame starts from.
    run_.clockCarry = engine().clock().accumulated();
    services::setCarried(run_, engine().input().carried());
    encoder_ = std::make_unique<services::RunEncoder>(run_);
}

void RunRecorderScript::onApplicationPause(bool paused) {
    if (sink && !done_) pauses_.push_back(paused);
}

void RunRecorderScript::capture() {
    const long frame = engine().time().frameCount;
    if (frame == capturedFrame_) return;
    capturedFrame_ = frame;
    services::RunFrame f;
    f.frameTime = engine().time().deltaTime;
    for (const engine::RawInput& e : engine().input().framePushes()) {
        f.events.push_back(services::runEventOf(e));
    }
    f.pauses.swap(pauses_);
    f.fingersCanceled = engine().input().canceledThisFrame();
    f.inputHeld = engine().input().withheld();
    // What no replay would take is not sent to be refused: the run is dropped here.
    const services::RunBounds bounds;
    if (encoder_->frames() >= bounds.maxFrames || f.events.size() > bounds.maxEventsPerFrame ||
        f.pauses.size() > bounds.maxPausesPerFrame) {
        done_ = true;
        encoder_.reset();
        engine::Log::info("the run is not kept: it is longer or busier than a record may be");
        return;
    }
    encoder_->append(f);
}

void RunRecorderScript::onUpdate() {
    if (!sink || done_) return;
    // A run over in an earlier frame was noted up to that frame.
    if (overFrame_ >= 0 && overFrame_ != engine().time().frameCount) return finish();
    capture();
    if (overFrame_ >= 0) finish();
}

void RunRecorderScript::RunOver(int score) {
    if (!sink || done_ || overFrame_ >= 0) return;
    overFrame_ = engine().time().frameCount;
    run_.score = score;
    run_.floors = levelsScript ? levelsScript->etage : 0;
    // Over after this frame was noted (in a behaviour's update): it is complete.
    if (capturedFrame_ == overFrame_) finish();
}

void RunRecorderScript::finish() {
    done_ = true;
    // A copy that may not save keeps nothing of its runs for later either.
    if (!DataSaver::SavingAllowed()) {
        engine::Log::info("the run is not kept: this copy of the game does not save");
        encoder_.reset();
        return;
    }
    services::FinishedRun finished{encoder_->finish(run_.score, run_.floors), run_.score,
                                   run_.floors};
    encoder_.reset();
    sink->runFinished(finished);
}

void RunRecorderScript::describe(engine::Fields& f) const {
    f.add("recording", sink != nullptr && !done_);
    f.add("seed", static_cast<long>(start.seed));
    f.add("drawsBefore", static_cast<long>(start.drawn));
    f.add("frames", encoder_ ? static_cast<long>(encoder_->frames()) : 0L);
}
