#pragma once
// The play scene's state machine: six flags that every behaviour of the scene reads, the start
// of a run, the points, the pause, the end, and leaving through the curtain.

#include "engine/core/Behaviour.h"

namespace engine {
class GameObject;
}

class AlienScript;
class CanvasGameScript;
class CanvasStartScript;
class CanvasTransitionScript;
class GameCenterScript;
class OptionsScript;
class PlateformeScript;
class RunRecorderScript;

class GameControler : public engine::Behaviour {
public:
    static GameControler* instance;

    const char* typeName() const override { return "GameControler"; }
    void describe(engine::Fields& f) const override;
    int executionOrder() const override { return -100; }
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onApplicationPause(bool paused) override;
    void onDestroy() override;

    bool IsGameCanStart() const { return gameCanStart; }
    bool IsGameStarted() const { return gameStarted; }
    bool IsGameOver() const { return gameOver; }
    bool IsGameRestart() const { return gameRestart; }
    bool IsGamePaused() const { return gamePaused; }
    bool IsOptionsOpened() const { return optionsOpened; }
    // An attract run plays now: nothing of it may be saved, submitted to a games service or
    // kept in the player's state. Its points are counted here, apart from the player's.
    bool IsAttractRun() const { return attractRun; }
    void SetAttractRun(bool on) { attractRun = on; }
    // The points of the run being played: the player's score, or the attract run's own.
    int GetScore() const;

    void SetGameCanStart() { gameCanStart = true; }
    void StartGame();
    void AugmenteScore();
    void StartPause();
    void EndPause();
    void GameOver();
    void ControlBestScore();
    void SetGameRestart();
    void ResetGame();
    void ChargeMenuScene();
    void ClickButtonCharacters();
    void ClickOptionsButton();
    void QuitOptions();
    void ClickButtonLeaderboard();

    // Set by the scene, as an editor would; any of them may be missing.
    GameCenterScript* gameCenterScript = nullptr;
    PlateformeScript* plateformeScript = nullptr;
    AlienScript* alienScript = nullptr;
    CanvasTransitionScript* canvasTransitionScript = nullptr;
    CanvasStartScript* canvasStartScript = nullptr;
    CanvasGameScript* canvasGameScript = nullptr;
    engine::GameObject* canvasGameOverScreen = nullptr;
    OptionsScript* canvasOptionsScreen = nullptr;
    RunRecorderScript* runRecorderScript = nullptr;

private:
    void showCurtain();

    bool gameCanStart = false;
    bool gameStarted = false;
    bool gameOver = false;
    bool gameRestart = false;
    bool gamePaused = false;
    bool optionsOpened = false;
    bool attractRun = false;
    int attractScore = 0;
};
