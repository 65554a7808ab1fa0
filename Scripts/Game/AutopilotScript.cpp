#include "Scripts/Game/AutopilotScript.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "Scripts/Game/GameControler.h"
#include "Scripts/Game/LanePlan.h"
#include "Scripts/Game/LevelScript.h"
#include "Scripts/Game/LevelsScript.h"
#include "Scripts/Game/PlateformeScript.h"
#include "Scripts/General/DataSaver.h"
#include "Scripts/General/GameConstants.h"
#include "Scripts/General/Variables.h"
#include "engine/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SliderJoint.h"
#include "engine/render/Camera.h"

namespace {
namespace Playfield = GameConstants::Playfield;
constexpr float kFirstLaneX = Playfield::kFirstLaneX;
constexpr float kLaneWidth = Playfield::kLaneWidth;
constexpr float kFireBottom = Playfield::kFlameBottom, kFireTop = Playfield::kFlameTop;
constexpr float kSensorDrop = Playfield::kSensorDrop, kSensorRadius = Playfield::kSensorRadius;
// The lane plan reads every floor built above the alien: a lane that chance left open can lead
// where the next passage is out of reach, and that shows only several floors ahead.
constexpr int kLookAhead = 8;
// Edge lanes are aimed at this far from the middle: past 29.5 along the plank the alien falls.
constexpr float kEdgeTarget = 19.f;
constexpr float kDegreesPerInch = GameConstants::Steering::kDegreesPerInch;
constexpr float kRestartDelay = 1.f;
constexpr int kReportEvery = 1000;
// The barriers go at 10 and 20 points: from a point before the first, none is counted on.
constexpr int kBarriersTrustedBelow = 9;

float laneX(int lane) {
    return kFirstLaneX + kLaneWidth * static_cast<float>(lane);
}

// The attract run outlives the scene it starts in (a game over reloads the play scene). Its
// points are the controller's own, so the player's state is never touched.
struct AttractRun {
    bool running = false;
    bool ending = false;  // over: the curtain closes on the way back to the start screen
    float played = 0.f;   // seconds since it began
};
long& floorsPlayed() {
    static long played = 0;
    return played;
}

AttractRun& attractRun() {
    static AttractRun run;
    return run;
}
}  // namespace

bool AutopilotScript::AttractRunning() {
    return attractRun().running || attractRun().ending;
}

bool AutopilotScript::AttractGoesOn() {
    return attractRun().running && !attractRun().ending;
}

void AutopilotScript::onStart() {
    idle = 0.f;
    AttractRun& run = attractRun();
    if (run.ending) {
        // The play scene is fresh again, for the player.
        run = {};
        DataSaver::SetSavingSuspended(false);
        engine::Log::info("attract run ends");
    }
    // An attract run that a reload caught while it played goes on.
    if (GameControler::instance) GameControler::instance->SetAttractRun(AttractRunning());
}

void AutopilotScript::onUpdate() {
    GameControler* gc = GameControler::instance;
    if (!gc || mode == Mode::Off) return;
    if (mode == Mode::Attract) {
        if (attractRun().ending) return;
        if (attractRun().running) {
            attractRun().played += engine().time().deltaTime;
            if (realTouch() || !watched() || attractRun().played >= kAttractLongest) {
                endAttract();
                return;
            }
        } else {
            const bool onStartScreen =
                gc->IsGameCanStart() && !gc->IsGameStarted() && !gc->IsOptionsOpened() && watched();
            idle = onStartScreen && !realTouch() ? idle + engine().time().deltaTime : 0.f;
            if (idle < kAttractIdle) return;
            beginAttract();
        }
    }
    play();
}

bool AutopilotScript::watched() const {
    return engine().windowFocused() && !engine().applicationPaused();
}

bool AutopilotScript::realTouch() const {
    const engine::Input& in = engine().input();
    if (in.backPressed()) return true;
    // The desktop's keys and a controller's stick are the player's hands too, also the keys
    // the focus of a screen's buttons spent.
    if (!in.keyEvents().empty()) return true;
    if (in.stickLeftRest()) return true;
    return std::any_of(in.touches().begin(), in.touches().end(),
                       [](const engine::Touch& t) { return t.fingerId != kFingerId; });
}

void AutopilotScript::beginAttract() {
    AttractRun& run = attractRun();
    run.running = true;
    // Nothing of this run reaches a file.
    DataSaver::SetSavingSuspended(true);
    if (GameControler::instance) GameControler::instance->SetAttractRun(true);
    engine::Log::info("attract run starts");
}

void AutopilotScript::endAttract() {
    AttractRun& run = attractRun();
    if (fingerDown) press(engine::RawKind::TouchUp, finger);
    run.running = false;
    run.ending = true;
    // Back to the start screen behind the closing curtain.
    if (GameControler* gc = GameControler::instance; gc && !gc->IsGameRestart()) {
        gc->SetGameRestart();
    }
}

void AutopilotScript::press(engine::RawKind kind, engine::Vec2 at) {
    engine().input().push({kind, kFingerId, at});
    finger = at;
    fingerDown = kind != engine::RawKind::TouchUp;
}

engine::Vec2 AutopilotScript::gripPoint() const {
    const engine::Camera* cam = engine().mainCamera();
    if (!cam || !plateformeScript) return {};
    const float bottom = cam->transform().position().y - cam->orthographicSize;
    const float plankY = plateformeScript->GetTransform().position().y;
    const float y = std::max(bottom + 8.f, plankY - 20.f);
    return cam->worldToScreen({0.f, y, 0.f});
}

void AutopilotScript::play() {
    GameControler* gc = GameControler::instance;
    if (gc->IsGameOver()) {
        if (fingerDown) press(engine::RawKind::TouchUp, finger);
        if (overTime == 0.f) report = deathReport();
        overTime += engine().time().deltaTime;
        if (overTime >= kRestartDelay && !gc->IsGameRestart()) {
            engine::Log::info("autopilot: run over at floor " +
                              std::to_string(levelsScript ? levelsScript->etage : 0) + report);
            overTime = -1000.f;  // once
            // An attract run is one run: the start screen rests after it.
            if (mode == Mode::Attract) {
                endAttract();
            } else {
                engine().input().push({engine::RawKind::Back, 0, {}});
            }
        }
        return;
    }
    if (gc->IsGameRestart()) return;
    if (!gc->IsGameStarted()) {
        if (!gc->IsGameCanStart() || gc->IsOptionsOpened()) return;
        if (!fingerDown) press(engine::RawKind::TouchDown, gripPoint());
        return;
    }
    if (gc->IsGamePaused()) {
        // A finger down in the zone ends the pause: lift, then press again.
        if (fingerDown) {
            press(engine::RawKind::TouchUp, finger);
        } else {
            press(engine::RawKind::TouchDown, gripPoint());
        }
        return;
    }
    if (!fingerDown) {
        press(engine::RawKind::TouchDown, gripPoint());
        return;
    }
    if (!alien || !plateformeScript) return;
    countFloors();

    if (const auto lane = planLane()) {
        targetLane = *lane;
        // In an edge lane keep clear of the open end, inside the lane all the same.
        targetX = std::clamp(laneX(*lane) + lean, -kEdgeTarget, kEdgeTarget);
    }
    lastPlan = planner.plan(situation());
    blockedFrames = lastPlan.way != AutopilotPlanner::Way::Blocked ? 0 : blockedFrames + 1;
    commandedTilt = lastPlan.target;
    steer(commandedTilt);
}

AutopilotPlanner::Situation AutopilotScript::situation() const {
    AutopilotPlanner::Situation s;
    PlankModel& m = s.model;
    m.pivot = plateformeScript->GetTransform().position().xy();
    m.ease = std::clamp(plateformeScript->GetLerpSpeed(), 0.f, 1.f);
    m.dt = engine().time().fixedDeltaTime;
    m.gravity = Playfield::kGravity;
    m.slideHeight = Playfield::kSlideHeight;
    m.sensorDrop = kSensorDrop;
    const engine::SliderJoint* joint = plateformeScript->sliderJoint;
    const int score = GameControler::instance ? GameControler::instance->GetScore() : 0;
    if (joint && score < kBarriersTrustedBelow) {
        // A standing barrier stops the alien; an open end has a limit far past the fall-off.
        if (joint->lowerLimit() > -PlateformeScript::kFallOffTranslation) {
            m.lower = joint->lowerLimit();
        }
        if (joint->upperLimit() < PlateformeScript::kFallOffTranslation) {
            m.upper = joint->upperLimit();
        }
    }
    s.fallOff = PlateformeScript::kFallOffTranslation;
    s.state = PlankModel::At(plateformeScript->GetTilt(), alien->transform().position().xy(),
                             alienBody ? alienBody->velocity() : engine::Vec2{});
    s.nextTarget = plateformeScript->GetRotationTarget();
    s.floors = floorsAhead();
    // The generator speeds up before it moves the floors each frame.
    s.fullSpeed = static_cast<float>(LevelsScript::kFullSpeed);
    s.scrollSpeed = std::min(levelsScript ? levelsScript->speed + 1.f : 0.f, s.fullSpeed);
    s.goalX = targetX;
    return s;
}

std::vector<AutopilotPlanner::Floor> AutopilotScript::floorsAhead(std::vector<int>* numbers) const {
    std::vector<std::pair<float, const engine::GameObject*>> levels;
    if (levelsScript) {
        for (const engine::GameObject* level : levelsScript->gameObjectsLevels) {
            if (level) levels.push_back({level->transform().position().y, level});
        }
    }
    // Highest first: the top object holds the latest floor built.
    std::sort(levels.begin(), levels.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<AutopilotPlanner::Floor> floors;
    for (size_t rank = 0; rank < levels.size(); ++rank) {
        AutopilotPlanner::Floor f;
        f.y = levels[rank].first;
        const LevelScript* flames = levels[rank].second->getComponent<LevelScript>();
        for (int i = 0; i < 4 && flames; ++i) {
            const engine::GameObject* flame = flames->gameObjectsFlammes[static_cast<size_t>(i)];
            f.burning[static_cast<size_t>(i)] = flame && flame->activeSelf();
        }
        floors.push_back(f);
        if (numbers) numbers->push_back(levelsScript->etage - static_cast<int>(rank));
    }
    return floors;
}

std::string AutopilotScript::deathReport() const {
    if (!alien || !plateformeScript || !levelsScript) return {};
    std::vector<int> numbers;
    const std::vector<AutopilotPlanner::Floor> floors = floorsAhead(&numbers);
    const engine::SliderJoint* joint = plateformeScript->sliderJoint;
    const float along = joint ? joint->jointTranslation() : 0.f;
    const bool fell = joint && !joint->enabled();
    const float tilt = plateformeScript->GetTilt();
    const float rad = tilt * 3.14159265f / 180.f;
    const engine::Vec2 pos = alien->transform().position().xy();
    const engine::Vec2 sensor{pos.x + kSensorDrop * std::sin(rad),
                              pos.y - kSensorDrop * std::cos(rad)};
    // The floor whose fire band the sensor is nearest.
    size_t at = 0;
    float nearest = 1e9f;
    for (size_t i = 0; i < floors.size(); ++i) {
        const float d = std::fabs(sensor.y - (floors[i].y + (kFireBottom + kFireTop) / 2.f));
        if (d < nearest) {
            nearest = d;
            at = i;
        }
    }
    auto lanes = [&](size_t i) {
        std::string row;
        for (bool b : floors[i].burning) row += b ? '#' : '.';
        const int f = numbers[i];
        const bool planned = f >= 0 && static_cast<size_t>(f) < levelsScript->alienPositions.size();
        const int passage = planned ? levelsScript->alienPositions[static_cast<size_t>(f)] : -1;
        return std::to_string(f) + " " + row + " (passage " + std::to_string(passage) + ")";
    };
    const std::string floor = std::to_string(numbers.empty() ? 0 : numbers[at]);
    const int score = GameControler::instance ? GameControler::instance->GetScore() : 0;
    std::string text = ", score " + std::to_string(score) +
                       (fell ? (along > 0.f ? ": fell off the right end at floor "
                                            : ": fell off the left end at floor ") +
                                   floor
                             : ": fire on floor " + floor);
    text += "; floors";
    // From two below to two above, bottom first.
    for (size_t i = std::min(at + 2, floors.size() - 1) + 1; i-- > (at >= 2 ? at - 2 : 0);) {
        text += (i == std::min(at + 2, floors.size() - 1) ? " " : ", ") + lanes(i);
    }
    char state[200];
    std::snprintf(state, sizeof state,
                  "; alien x %.1f along %.1f speed %.1f, tilt %.1f target %.1f; aiming at lane %d; "
                  "look-ahead %s",
                  static_cast<double>(pos.x), static_cast<double>(along),
                  static_cast<double>(alienBody ? alienBody->velocity().x : 0.f),
                  static_cast<double>(tilt),
                  static_cast<double>(plateformeScript->GetRotationTarget()), targetLane,
                  blockedFrames == 0 ? "clear" : "blocked");
    text += state;
    if (blockedFrames > 0) text += " for " + std::to_string(blockedFrames) + " frames";
    return text;
}

void AutopilotScript::countFloors() {
    if (!levelsScript) return;
    // Floors scored in this run, added to those of the runs before it.
    const int etage = levelsScript->etage;
    if (lastEtage >= 0 && etage > lastEtage) {
        long& played = floorsPlayed();
        for (int f = lastEtage; f < etage; ++f) {
            if (++played % kReportEvery == 0) {
                engine::Log::info("autopilot: " + std::to_string(played) + " floors played");
            }
        }
    }
    lastEtage = etage;
}

void AutopilotScript::steer(float wantedTilt) {
    const engine::Screen& screen = engine().screen();
    const float w = static_cast<float>(screen.width);
    if (finger.x < 0.15f * w || finger.x > 0.85f * w) {
        // The finger nears the screen's edge: lift it and grip again in the middle.
        press(engine::RawKind::TouchUp, finger);
        return;
    }
    const float dpi = Variables::instance ? Variables::instance->GetDpi() : Variables::kDefaultDpi;
    const float delta = wantedTilt - plateformeScript->GetRotationTarget();
    const float dx = -delta / kDegreesPerInch * dpi;
    if (std::fabs(dx) < 0.01f) return;
    press(engine::RawKind::TouchMove, {finger.x + dx, finger.y});
}

std::optional<int> AutopilotScript::planLane() {
    if (!levelsScript) return std::nullopt;
    const float sensorY = alien->transform().position().y - kSensorDrop;
    std::vector<std::pair<float, LanePlan::Lanes>> ahead;
    for (engine::GameObject* level : levelsScript->gameObjectsLevels) {
        if (!level) continue;
        const float y = level->transform().position().y;
        if (y + kFireTop + kSensorRadius <= sensorY) continue;  // passed
        const LevelScript* flames = level->getComponent<LevelScript>();
        LanePlan::Lanes free{true, true, true, true};
        for (int i = 0; i < 4 && flames; ++i) {
            const engine::GameObject* flame = flames->gameObjectsFlammes[static_cast<size_t>(i)];
            free[static_cast<size_t>(i)] = !(flame && flame->activeSelf());
        }
        ahead.push_back({y, free});
    }
    if (ahead.empty()) return std::nullopt;
    std::sort(ahead.begin(), ahead.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    const bool inFirst = ahead[0].first + kFireBottom - kSensorRadius < sensorY;
    // The highest floor is the newest built; the plan's last floor is the highest it reads.
    const size_t read = std::min(ahead.size(), static_cast<size_t>(kLookAhead));
    const int lastRead = levelsScript->etage - static_cast<int>(ahead.size() - read);
    const int lastPassage =
        lastRead >= 0 && static_cast<size_t>(lastRead) < levelsScript->alienPositions.size()
            ? levelsScript->alienPositions[static_cast<size_t>(lastRead)]
            : -1;
    if (ahead.size() > kLookAhead) ahead.resize(kLookAhead);
    std::vector<LanePlan::Lanes> floors;
    for (const auto& [y, free] : ahead) floors.push_back(free);
    const auto choice =
        LanePlan::Choose(floors, alien->transform().position().x, inFirst, lastPassage);
    if (!choice) return std::nullopt;
    lean = choice->lean;
    return choice->lane;
}

void AutopilotScript::describe(engine::Fields& f) const {
    f.add("mode", static_cast<int>(mode));
    f.add("levelsScript", levelsScript);
    f.add("plateformeScript", plateformeScript);
    f.add("alien", alien);
    f.add("targetLane", targetLane);
    f.add("targetX", targetX);
    f.add("idle", idle);
    f.add("attractRunning", AttractRunning());
    f.add("fingerDown", fingerDown);
    f.add("commandedTilt", commandedTilt);
    f.add("lookAheadSteps", lastPlan.steps);
    f.add("lookAheadPlans", planner.plans());
    f.add("lookAheadSearches", planner.searches());
    f.add("blockedFrames", blockedFrames);
}
