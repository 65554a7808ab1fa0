/*
 * Feeds the music one number per frame, computed by the pure function Elan from the run's flags,
 * floor speed and score. Without a music player or a controller, onUpdate sends nothing.
 */
#include "Scripts/Game/ElanScript.h"

#include <algorithm>

#include "Scripts/Game/GameControler.h"
#include "Scripts/Game/LevelsScript.h"
#include "Scripts/General/MusicScript.h"
#include "engine/core/Fields.h"

float ElanScript::Elan(bool started, bool over, float speed, int score) {
    if (!started || over) return 0.f;
    const float pace = std::clamp(speed / static_cast<float>(LevelsScript::kFullSpeed), 0.f, 1.f);
    // Ranges from 0 to 2: half of full speed with 10 points gives 0.5 + 1 = 1.5.
    return pace + (score >= kScoreSommet ? 1.f : 0.f);
}

void ElanScript::onUpdate() {
    if (!MusicScript::instance || !gameControler) return;
    // Without a levels script the speed counts as 0, so only the score can raise the value.
    const float speed = levelsScript ? levelsScript->speed : 0.f;
    const int score = gameControler->GetScore();
    MusicScript::instance->SetElan(
        Elan(gameControler->IsGameStarted(), gameControler->IsGameOver(), speed, score));
}

void ElanScript::onDestroy() {
    // The menu and a restart begin at rest.
    if (MusicScript::instance) MusicScript::instance->SetElan(0.f);
}

void ElanScript::describe(engine::Fields& f) const {
    f.add("gameControler", gameControler);
    f.add("levelsScript", levelsScript);
}
