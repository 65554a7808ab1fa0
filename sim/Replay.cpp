/*
 * Plays a recorded run again through the real game and judges whether it reaches the claimed score
 * and floors. The byte form of replayRun() decodes and hands over to the record form, which checks
 * the record, makes a scratch folder, builds an engine, restores the starting state in setUp() and
 * feeds the frames in play(). Refused means the replay could not be carried out within its limits;
 * Mismatch means it ran and disagreed. Much of the state lives in statics of the game, such as
 * Variables, DataSaver and Random, so the order of the setup steps matters.
 */
#include "sim/Replay.h"

#include <time.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "Scenes/Assets.h"
#include "Scenes/Scenes.h"
#include "Scripts/Game/GameControler.h"
#include "Scripts/Game/LevelsScript.h"
#include "Scripts/General/DataSaver.h"
#include "Scripts/General/SettingsScript.h"
#include "Scripts/General/Variables.h"
#include "Services/GameVersion.h"
#include "Services/PlatformServices.h"
#include "Services/RunEvents.h"
#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteLibrary.h"

namespace sim {
namespace {

using Outcome = ReplayResult::Outcome;

ReplayResult refused(std::string why) {
    ReplayResult r;
    r.outcome = Outcome::Refused;
    r.reason = std::move(why);
    return r;
}

// Processor time of the calling thread alone, so waiting or a busy machine does not count against
// a replay. With tv_sec 2 and tv_nsec 500000000 it gives 2.5.
double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The kind is compared as an unsigned byte, so one below zero wraps to a high number and fails
// too. Infinity and NaN are kept out because they would spread through the game's arithmetic.
bool eventIsSound(const services::RunEvent& e) {
    return static_cast<std::uint8_t>(e.kind) < services::RunEvent::kKinds && e.key <= 2 &&
           std::isfinite(e.x) && std::isfinite(e.y) && std::isfinite(e.value) && e.value >= -1.f &&
           e.value <= 1.f;
}

// What the decoder checks, again, for a record made in memory.
std::string inputsFault(const services::RunRecord& run) {
    for (const auto& e : run.waiting) {
        if (!eventIsSound(e)) return "a waiting event out of range";
    }
    for (const auto& f : run.fingersHeld) {
        if (!std::isfinite(f.x) || !std::isfinite(f.y)) return "a finger held out of range";
    }
    for (const auto& [id, value] : run.sticks) {
        // Written as a negated range because each comparison with NaN is false: NaN is refused
        // here, whereas testing for below -1 or above 1 would let it through. The frame time and
        // clock carry below use the same form.
        if (!(value >= -1.f && value <= 1.f)) return "a stick out of range";
    }
    for (const auto& f : run.frames) {
        if (!(f.frameTime >= 0.f && f.frameTime <= 10.f)) return "a frame's time out of range";
        for (const auto& e : f.events) {
            if (!eventIsSound(e)) return "an event out of range";
        }
    }
    if (!std::isfinite(run.mouseX) || !std::isfinite(run.mouseY)) return "the mouse out of range";
    if (!(run.clockCarry >= 0.f && run.clockCarry <= 1.f)) return "the clock's carry out of range";
    // An empty string means no fault, here and in startFault().
    return {};
}

// Cheap checks come first, and the walk over the frames comes last, once their number is known to
// be within the limit. The version leads because another version's rules could give another result
// from the same input.
std::string startFault(const services::RunRecord& run, const ReplayLimits& limits) {
    if (run.gameVersion != services::gameVersion()) {
        return "a run of game version " + run.gameVersion + ", not " + services::gameVersion();
    }
    if (run.frames.empty()) return "the run has no frames";
    if (run.frames.size() > limits.maxFrames) return "the run has more frames than allowed";
    if (run.drawsBefore > limits.maxDrawsBefore) return "the run skips more draws than allowed";
    if (run.alien < 0 || run.alien >= Variables::combienAliens) return "no such alien";
    if (run.screenWidth < 1 || run.screenHeight < 1 || run.screenWidth > 16384 ||
        run.screenHeight > 16384) {
        return "the screen size out of range";
    }
    // Exactly 0 is accepted beside the range 20 to 5000, so 0 passes while 10 is refused.
    if (!(run.dpi == 0.f || (run.dpi >= 20.f && run.dpi <= 5000.f))) {
        return "the screen density out of range";
    }
    return inputsFault(run);
}

// A data folder of the replay's own, gone with it: the game saves as it plays.
struct Scratch {
    // mkdtemp replaces the X's in place with a unique name. On failure path stays empty, which
    // replayRun() must check before going on.
    Scratch() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "glowcrater-replay-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~Scratch() {
        // DataSaver's settings are static and would outlast this replay, so they are put back
        // before the folder they may point to is removed.
        DataSaver::SetSavingSuspended(false);
        DataSaver::SetPersistentDataPath("");
        // The error_code form reports failure without throwing, which a destructor must not do; a
        // folder that cannot be removed is left behind.
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    std::string path;
};

// The state the recorded game stood in at the play scene's load.
bool setUp(engine::Engine& e, const services::RunRecord& run, const Scratch& scratch,
           std::string& why) {
    e.platform().setDataPath(scratch.path);
    Scenes::registerScenes(e, services::PlatformServices{});
    e.registerScene("KeptObjects", Scenes::buildKeptObjects);
    // This scene is loaded first because Variables::instance, needed for the alien below, is
    // expected to exist once it has been built.
    e.scenes().loadNow("KeptObjects");
    if (!Variables::instance) return why = "the game's state could not be made", false;
    // Stays in force until Scratch is destroyed, including when this function returns early.
    DataSaver::SetSavingSuspended(true);
    Variables::instance->SetQuelAlien(run.alien);
    if (SettingsScript* s = SettingsScript::find(*e.scenes().current())) {
        s->ChangeReducedMotion(run.reducedMotion);
    }
    auto& library = engine::SpriteLibrary::shared();
    // A density of 0 skips the setter, so the run then passes only if the library already stands
    // at 0. Any other value must be one the library really takes: if it settles on a different
    // one, the run is refused.
    if (run.artDensity > 0) library.setScreenPixelsPerUnit(static_cast<float>(run.artDensity));
    if (library.density() != run.artDensity) {
        return why = "no pictures of density " + std::to_string(run.artDensity), false;
    }
    // The generator is placed before GameScene loads, so numbers drawn during the load come from
    // the recorded point. With drawsBefore 120, the next draw is the 121st after the seed.
    engine::Random::seed(run.seed);
    engine::Random::skip(run.drawsBefore);
    e.scenes().loadNow("GameScene");
    // Input and clock carry are restored after the load, so they are in place for the first
    // replayed frame.
    e.input().restore(services::carriedOf(run));
    e.clock().setAccumulated(run.clockCarry);
    return true;
}

// The layer that held the input in the recorded game (the leaderboard, an ad) is not here: a
// stand-in holds it in the same frames, so that what came in reaches the game as it did.
void holdAsRecorded(engine::Engine& e, const services::RunFrame& f, engine::GameObject& layer) {
    // hold() is called only when the layer is not already the holder, so a hold lasting many
    // frames is taken once.
    if (f.inputHeld && e.input().holder() != &layer) e.input().hold(layer);
    if (!f.inputHeld) e.input().release(layer);
}

// Everything recorded for a frame is applied before the engine steps, with the hold first so that
// the events meet the right holder. The step uses the recorded frame time, not the real one, so
// the replay can run as fast as the processor allows.
void feed(engine::Engine& e, const services::RunFrame& f, engine::GameObject& layer) {
    holdAsRecorded(e, f, layer);
    for (const auto& ev : f.events) e.input().push(services::rawInputOf(ev));
    for (bool p : f.pauses) e.setApplicationPaused(p);
    if (f.fingersCanceled) e.cancelFingers();
    e.frame(f.frameTime);
}

struct Computed {
    std::int64_t score = 0;
    std::int32_t floors = 0;
};

// A missing controller or Levels object leaves its value at 0.
Computed computed(engine::Engine& e) {
    Computed c;
    if (GameControler::instance) c.score = GameControler::instance->GetScore();
    if (engine::GameObject* o = e.scenes().current()->findByName("Levels")) {
        if (const auto* levels = o->getComponent<LevelsScript>()) c.floors = levels->etage;
    }
    return c;
}

ReplayResult play(engine::Engine& e, const services::RunRecord& run, const ReplayLimits& limits) {
    ReplayResult r;
    const double cpuStart = threadSeconds();
    // Counted after setUp(), so its own scene loads are not taken for the game leaving the play
    // scene.
    const int loads = e.scenes().loadCount();
    // The layer belongs to the kept objects, not to GameScene, and is inactive because it serves
    // only as an identity for holding input.
    engine::GameObject& layer = e.scenes().kept().createObject("ReplayedLayer");
    layer.setActive(false);
    for (const services::RunFrame& f : run.frames) {
        // The clock is read at frames 0, 64, 128 and so on to keep the check cheap, so a replay
        // can pass its bound by up to 64 frames' work before it is refused.
        if (r.frames % 64 == 0 && threadSeconds() - cpuStart > limits.maxCpuSeconds) {
            r.outcome = Outcome::Refused;
            r.reason = "the replay passed its processor-time bound";
            return r;
        }
        feed(e, f, layer);
        ++r.frames;
        // Checked before IsGameOver() is called, because leaving the scene may have cleared the
        // instance. It also guarantees a live controller for the code after the loop.
        if (e.scenes().loadCount() != loads || e.quitRequested() || !GameControler::instance) {
            r.outcome = Outcome::Mismatch;
            r.reason = "the run left the play scene at frame " + std::to_string(r.frames);
            return r;
        }
        if (GameControler::instance->IsGameOver()) break;
    }
    const Computed c = computed(e);
    r.score = c.score;
    r.floors = c.floors;
    // Mismatch is the starting assumption; only a run that passes each test below becomes
    // Verified.
    r.outcome = Outcome::Mismatch;
    if (!GameControler::instance->IsGameOver()) {
        r.reason = "the run is not over at the record's last frame";
    } else if (r.frames != run.frames.size()) {
        // The game must end on exactly the last recorded frame. If it ends at frame 900 of 1000,
        // the loop stops there and the run is a mismatch, even when score and floors agree.
        r.reason = "the run ends at frame " + std::to_string(r.frames) + " of " +
                   std::to_string(run.frames.size());
    } else if (c.score != run.score || c.floors != run.floors) {
        r.reason = "the replay makes " + std::to_string(c.score) + " points at floor " +
                   std::to_string(c.floors) + ", the record claims " + std::to_string(run.score) +
                   " at floor " + std::to_string(run.floors);
    } else {
        r.outcome = Outcome::Verified;
    }
    return r;
}

}  // namespace

const char* replayedVersion() {
    return services::gameVersion();
}

ReplayResult replayRun(const services::RunRecord& run, const ReplayLimits& limits) {
    if (std::string why = startFault(run, limits); !why.empty()) return refused(why);
    // Declared before the engine and so destroyed after it: the data folder is still there while
    // the engine shuts down.
    Scratch scratch;
    if (scratch.path.empty()) return refused("no scratch folder for the replay");
    Scenes::setAssetDir(limits.assetDir);
    // The density is chosen from the claimed screen size, and setUp() then checks the claimed
    // density against the library.
    Scenes::chooseArtDensity(run.screenWidth, run.screenHeight);
    engine::EngineConfig config;
    // No sound output is needed, so a replay can run on a machine without an audio device.
    config.audio = "none";
    config.screen = {run.screenWidth, run.screenHeight, run.dpi};
    engine::Engine e(config);
    std::string why;
    if (!setUp(e, run, scratch, why)) return refused(why);
    return play(e, run, limits);
}

// A record that cannot be decoded is Refused with the decoder's reason; a decoded one still goes
// through startFault() like any other.
ReplayResult replayRun(const std::uint8_t* data, std::size_t size, const ReplayLimits& limits) {
    services::RunRecord run;
    std::string why;
    if (!services::decodeRun(data, size, run, why)) return refused("bad record: " + why);
    return replayRun(run, limits);
}

}  // namespace sim
