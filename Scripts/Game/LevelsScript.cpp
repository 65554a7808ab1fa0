#include "Scripts/Game/LevelsScript.h"

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "Scripts/Game/GameControler.h"
#include "Scripts/Game/LevelScript.h"
#include "Scripts/General/GameConstants.h"
#include "Scripts/General/ObjectPooler.h"
#include "Scripts/General/Variables.h"
#include "engine/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"

namespace {
constexpr float kNominalHeight = 126.f;
constexpr int kPairLeft = 10, kPairMiddle = 11, kPairRight = 12;
}  // namespace

int LevelsScript::CombienLevels(float gameHeight) {
    return static_cast<int>(gameHeight / kFloorSpacing) + 5;
}

bool LevelsScript::IsReachable(const Row& below, const Row& row) {
    for (int k = 0; k < 4; ++k) {
        if (below[k] != 0) continue;
        int lo = k, hi = k;
        while (lo > 0 && below[lo - 1] != 1) --lo;
        while (hi < 3 && below[hi + 1] != 1) ++hi;
        if (lo == 0 && hi == 3) continue;  // the alien can reach any lane from there
        bool open = false;
        for (int j = lo; j <= hi; ++j) open = open || row[j] != 1;
        if (!open) return false;
    }
    return true;
}

bool LevelsScript::OutOfReach(const Row& twoBelow, const Row& row) {
    for (int j = 0; j < 4; ++j) {
        if (twoBelow[static_cast<size_t>(j)] == 1) continue;
        for (int k = 0; k < 4; ++k) {
            if (row[static_cast<size_t>(k)] != 1 &&
                std::abs(j - k) < GameConstants::Playfield::kLanesOutOfReach) {
                return false;
            }
        }
    }
    return true;
}

// ---- Planning ----

void LevelsScript::ChargeAlienTab() {
    levelsTab.clear();
    alienPositions.clear();
    combienDeRepeteMini = 0;
    planSteps_ = 0;
    // Floors 0 to 7 keep lanes 1 and 2 free.
    alienPositions.insert(alienPositions.end(), static_cast<size_t>(etageDebutFeu + 2),
                          kPairMiddle);
    const int rows = maxEtage;
    maxEtage = 0;
    AjouteEtages(rows);
}

void LevelsScript::AjouteEtages(int count) {
    for (int n = 0; n < count; ++n) {
        levelsTab.push_back({5, 5, 5, 5});
        // Step i plans floor i + etageDebutFeu + 2.
        const int i = planSteps_++;
        repet = i < difficulte[1] ? 2 : 1;
        const int last = alienPositions.back();
        if (combienDeRepeteMini == repet) {
            alienPositions.push_back(NouveauPassage(i, last));
            combienDeRepeteMini = 0;
        } else {
            alienPositions.push_back(last);
            ++combienDeRepeteMini;
        }
    }
    maxEtage += count;
}

int LevelsScript::NouveauPassage(int step, int last) {
    using engine::Random;
    if (step < difficulte[2]) {
        hasard = Random::Range(0, 3);
        return kPairLeft + hasard;
    }
    if (step <= difficulte[3]) {
        // Pairs give way to one of their lanes; a single lane moves by one lane at most.
        switch (last) {
            case kPairLeft:
                hasard = Random::Range(0, 2);
                break;
            case kPairMiddle:
                hasard = Random::Range(1, 3);
                break;
            case kPairRight:
                hasard = Random::Range(2, 4);
                break;
            case 0:
                hasard = Random::Range(0, 2);
                break;
            case 1:
                hasard = Random::Range(0, 3);
                break;
            case 2:
                hasard = Random::Range(1, 4);
                break;
            case 3:
                hasard = Random::Range(2, 4);
                break;
            default:
                hasard = Random::Range(0, 4);
                break;
        }
    } else if (step <= difficulte[5]) {
        // No jump from one edge lane to the other.
        switch (last) {
            case 0:
                hasard = Random::Range(0, 3);
                break;
            case 3:
                hasard = Random::Range(1, 4);
                break;
            default:
                hasard = Random::Range(0, 4);
                break;
        }
    } else {
        hasard = Random::Range(0, 4);
    }
    return hasard;
}

// ---- Building a floor ----

void LevelsScript::Change(int quel, bool repeat) {
    const int f = etage;
    // Long runs outgrow the plan: it grows by the same rules before the floor is built.
    while (f >= maxEtage) AjouteEtages(kEtagesParPlan);
    // A floor out of reach is rolled again, with only its burning lanes at stake each time,
    // until it passes. Each pass then finishes the floor once, as nested re-rolls would.
    int passes = 1;
    while (!ConstruitEtage(quel, f, repeat)) {
        repeat = true;
        ++passes;
    }
    OuvreDeuxEtagesPlusBas(quel, f);
    for (int p = 0; p < passes; ++p) FinitEtage(quel, f);
}

void LevelsScript::OuvreDeuxEtagesPlusBas(int quel, int f) {
    if (f <= etageDebutFeu || f < difficulte[0]) return;
    const int passage = alienPositions[static_cast<size_t>(f)];
    const int before = alienPositions[static_cast<size_t>(f - 1)];
    if (passage == before) return;
    Row& twoFloorsBelow = levelsTab[static_cast<size_t>(f - 2)];
    if (!OutOfReach(twoFloorsBelow, levelsTab[static_cast<size_t>(f)])) return;
    for (int j = std::min(passage, before); j <= std::max(passage, before); ++j) {
        twoFloorsBelow[static_cast<size_t>(j)] = 0;
    }
    if (const int n = combienLevels; n > 0) Montre((quel - 2 + n) % n, twoFloorsBelow);
}

bool LevelsScript::ConstruitEtage(int quel, int f, bool repeat) {
    Row& row = levelsTab[static_cast<size_t>(f)];
    // Below the first fire nothing can change, so there is nothing to roll again.
    if (f <= etageDebutFeu) return true;

    // The passage.
    int& passage = alienPositions[static_cast<size_t>(f)];
    switch (passage) {
        case kPairLeft:
            row[0] = row[1] = 0;
            passage = 0;
            break;
        case kPairMiddle:
            row[1] = row[2] = 0;
            passage = engine::Random::Range(1, 3);
            break;
        case kPairRight:
            row[2] = row[3] = 0;
            passage = 3;
            break;
        default:
            if (passage >= 0 && passage < 4) row[static_cast<size_t>(passage)] = 0;
            break;
    }

    // When the passage moves, the floors below are opened between the two lanes (and under
    // the new floor's free lanes), so that the alien can slide across in time.
    const int before = alienPositions[static_cast<size_t>(f - 1)];
    if (passage != before) {
        positionPlusGauche = std::min(passage, before);
        positionPlusDroite = std::max(passage, before);
        // Low in the climb the floor two below opens too, an easier start; from there on the
        // alien slides over while the floor below goes by (OuvreDeuxEtagesPlusBas opens it
        // only where the plank cannot carry the alien that far in time).
        const bool twoBelow = f < difficulte[0];
        Row& below = levelsTab[static_cast<size_t>(f - 1)];
        Row& twoFloorsBelow = levelsTab[static_cast<size_t>(f - 2)];
        auto open = [&](int j) {
            below[static_cast<size_t>(j)] = 0;
            if (twoBelow) twoFloorsBelow[static_cast<size_t>(j)] = 0;
        };
        for (int j = 0; j < 4; ++j) {
            if (positionPlusGauche <= j && j <= positionPlusDroite) open(j);
            if (row[static_cast<size_t>(j)] == 0) open(j);
        }
        // The objects showing those floors are the ones before this one, wrapping around.
        if (const int n = combienLevels; n > 0) {
            Montre((quel - 1 + n) % n, below);
            if (twoBelow) Montre((quel - 2 + n) % n, twoFloorsBelow);
        }
    }

    // Fire in the other lanes.
    const float fl = static_cast<float>(f);
    for (int& lane : row) {
        if (lane == 0) continue;
        if (repeat) {
            lane = engine::Random::Range(0, 2);  // a burning lane stays burning with chance 1/2
        } else if (f < difficulte[3]) {
            lane = engine::Random::Range(0, 4) != 0 ? 1 : 0;
        } else if (f < difficulte[4]) {
            lane = engine::Random::Range(0, 10) != 0 ? 1 : 0;
        } else {
            const bool haven = vecHavreDePaix.x <= fl && fl < vecHavreDePaix.y;
            lane = haven ? (engine::Random::Range(0, 4) != 0 ? 1 : 0) : 1;
            // Past the haven window, the next one opens 50 floors higher.
            if (fl > vecHavreDePaix.y) vecHavreDePaix = vecHavreDePaix + engine::Vec2{50.f, 50.f};
        }
    }
    return IsReachable(*oldLevel, row);
}

void LevelsScript::FinitEtage(int quel, int f) {
    Row& row = levelsTab[static_cast<size_t>(f)];
    oldLevel = &row;
    if (quel == 0 && f < etageDebutFeu) {
        // The lowest floor at start shows one flame, in lane 0.
        levelsTab[0][0] = 1;
        Montre(0, levelsTab[0]);
        return;
    }
    // The first floor with fire burns in lane 0 or lane 3; its passage is lanes 1 and 2.
    if (f == etageDebutFeu + 1 && row[0] != 1) row[3] = 1;
    Montre(quel, row);
}

void LevelsScript::Montre(int quel, const Row& row) {
    if (quel < 0 || quel >= static_cast<int>(gameObjectsLevels.size())) return;
    engine::GameObject* level = gameObjectsLevels[static_cast<size_t>(quel)];
    if (!level) return;
    if (auto* flames = level->getComponent<LevelScript>()) flames->ActiveFlammes(row);
}

void LevelsScript::GestionScore() {
    if (GameControler::instance) GameControler::instance->AugmenteScore();
}

// ---- Scene start and scrolling ----

float LevelsScript::gameHeight() const {
    return Variables::instance ? Variables::instance->GetGameHeight() : kNominalHeight;
}

float LevelsScript::cameraY() {
    engine::Camera* camera = engine().mainCamera();
    return camera ? camera->gameObject().transform().position().y : 0.f;
}

void LevelsScript::onStart() {
    ChargeAlienTab();
    const float height = gameHeight();
    combienLevels = CombienLevels(height);
    gameObjectsLevels.assign(static_cast<size_t>(combienLevels), nullptr);
    float y = cameraY() - height / 2.f + kFloorSpacing / 2.f;
    for (int i = 0; i < combienLevels; ++i) {
        levelPosY = y;
        engine::GameObject* level =
            ObjectPooler::instance ? ObjectPooler::instance->GetPooledObject("Level") : nullptr;
        if (!level) {
            engine::Log::error("LevelsScript: the pool has no free \"Level\" object for floor " +
                               std::to_string(i + 1));
            combienLevels = i;
            gameObjectsLevels.resize(static_cast<size_t>(i));
            break;
        }
        gameObjectsLevels[static_cast<size_t>(i)] = level;
        level->setActive(true);
        ++etage;
        Change(i, false);
        level->transform().setPosition({0.f, levelPosY, 0.f});
        y = levelPosY + kFloorSpacing;
    }
}

void LevelsScript::onUpdate() {
    const GameControler* game = GameControler::instance;
    if (!game || !game->IsGameStarted() || game->IsGameOver() || game->IsGamePaused()) return;
    if (speed < kFullSpeed) speed += 1.f;  // per frame: full speed after 33 frames
    const float step = speed * engine().time().deltaTime;
    const float bottom = cameraY() - gameHeight() / 2.f - kFloorSpacing;
    for (int i = 0; i < combienLevels; ++i) {
        engine::Transform& t = gameObjectsLevels[static_cast<size_t>(i)]->transform();
        const float y = t.position().y - step;
        t.setPosition({0.f, y, 0.f});
        if (y < bottom) MonteNiveau(i);
    }
}

void LevelsScript::MonteNiveau(int quel) {
    ++etage;
    GestionScore();
    Change(quel, false);
    engine::Transform& t = gameObjectsLevels[static_cast<size_t>(quel)]->transform();
    const float y = t.position().y + static_cast<float>(combienLevels) * kFloorSpacing;
    t.setPosition({0.f, y, 0.f});
}

void LevelsScript::describe(engine::Fields& f) const {
    f.add("combienLevels", combienLevels);
    std::vector<const engine::GameObject*> levels(gameObjectsLevels.begin(),
                                                  gameObjectsLevels.end());
    f.add("gameObjectsLevels", levels);
    f.add("levelPosY", levelPosY);
    f.add("speed", speed);
    f.add("hasard", hasard);
    f.add("etage", etage);
    f.add("etageDebutFeu", etageDebutFeu);
    f.add("maxEtage", maxEtage);
    f.add("repet", repet);
    f.add("difficulte", std::vector<int>(difficulte.begin(), difficulte.end()));
    nlohmann::json rows = nlohmann::json::array();
    for (const Row& r : levelsTab) rows.push_back(r);
    f.json()["levelsTab"] = std::move(rows);
    f.add("alienPositions", std::vector<int>(alienPositions.begin(), alienPositions.end()));
    f.add("positionPlusGauche", positionPlusGauche);
    f.add("positionPlusDroite", positionPlusDroite);
    f.add("combienDeRepeteMini", combienDeRepeteMini);
    f.add("oldLevel", std::vector<int>(oldLevel->begin(), oldLevel->end()));
    f.add("vecHavreDePaix", vecHavreDePaix);
}
