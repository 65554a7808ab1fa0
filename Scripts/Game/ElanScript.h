#pragma once
// The run's momentum, for the music: nothing on the start screen, the speed of the floors once
// a run is under way, one more step from the first blown barrier on, and back to rest when the
// run ends. The music player fades its layers to follow.

#include "engine/core/Behaviour.h"

class GameControler;
class LevelsScript;

class ElanScript : public engine::Behaviour {
public:
    static constexpr int kScoreSommet = 10;  // points from which the highest layer plays

    const char* typeName() const override { return "ElanScript"; }
    void describe(engine::Fields& f) const override;
    void onUpdate() override;
    void onDestroy() override;

    // The momentum for these flags, floor speed and score.
    static float Elan(bool started, bool over, float speed, int score);

    GameControler* gameControler = nullptr;  // set by the scene
    LevelsScript* levelsScript = nullptr;
};
