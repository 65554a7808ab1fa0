/*
 * Holds the state flags of a run and passes its events on to the canvases, alien, platform,
 * sounds, music, saved score and games service. Other scripts reach it through instance and read
 * the flags to decide whether to act. A run goes from StartGame through AugmenteScore calls, with
 * pauses between, to GameOver. Leaving the scene takes two steps: a curtain is told "restart" or
 * "menu", and ResetGame or ChargeMenuScene does the load. With attractRun set, points go to a
 * separate counter and the player's score, save and games service are left alone.
 */
#include "Scripts/Game/GameControler.h"

#include "Scripts/Game/AlienScript.h"
#include "Scripts/Game/CanvasGameScript.h"
#include "Scripts/Game/CanvasStartScript.h"
#include "Scripts/Game/CanvasTransitionScript.h"
#include "Scripts/Game/OptionsScript.h"
#include "Scripts/Game/PlateformeScript.h"
#include "Scripts/Game/RunRecorderScript.h"
#include "Scripts/General/GameCenterScript.h"
#include "Scripts/General/GameConstants.h"
#include "Scripts/General/MusicScript.h"
#include "Scripts/General/SoundsScript.h"
#include "Scripts/General/Variables.h"
#include "engine/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

GameControler* GameControler::instance = nullptr;

void GameControler::onCreate() {
    // The first controller keeps the role; a later one destroys its own object and never becomes
    // instance.
    if (instance && instance != this) {
        gameObject().destroy();
        return;
    }
    instance = this;
}

void GameControler::onDestroy() {
    // The test matters for a rejected duplicate: its destruction must not clear the pointer to the
    // controller in charge.
    if (instance == this) instance = nullptr;
}

void GameControler::onStart() {
    scene().physics().setGravity({0.f, -GameConstants::Playfield::kGravity});
    attractScore = 0;
    // The flag is read here, so attractRun has to be set before onStart for the player's score to
    // be left as it is.
    if (Variables::instance && !attractRun) Variables::instance->ResetScore();
}

// The one place that chooses between the two counters; callers that want the current run's score
// should come through here. Without Variables a normal run reads as 0.
int GameControler::GetScore() const {
    if (attractRun) return attractScore;
    return Variables::instance ? Variables::instance->GetScore() : 0;
}

void GameControler::onUpdate() {
    if (!engine().input().backPressed()) return;
    // ClickButtonCharacters clears gameCanStart, so back no longer quits once the menu has been
    // chosen.
    if (gameCanStart && !gameStarted) {
        engine().quit();
    } else if (gameOver) {
        SetGameRestart();
    }
    // During a run the score display toggles the pause.
}

void GameControler::onApplicationPause(bool paused) {
    // Only going into the background during a live run matters. Coming back does not end the
    // pause.
    if (!paused || !gameStarted || gameOver) return;
    StartPause();
    if (attractRun) return;  // nothing of the attract run is the player's
    if (Variables::instance) Variables::instance->SaveGame();
    // The game may never come back (closed, or ended in the background): a best that this run
    // set goes to the leaderboard now, as it would at the game over.
    ControlBestScore();
}

void GameControler::StartGame() {
    gameStarted = true;
    if (canvasGameScript) canvasGameScript->Active();
    if (canvasStartScript) canvasStartScript->gameObject().setActive(false);
}

// The counter goes up first, so that the display, sound, barrier check and achievements that
// follow work with the new score.
void GameControler::AugmenteScore() {
    if (attractRun) {
        ++attractScore;
    } else if (Variables::instance) {
        Variables::instance->AugmenteScore();
    } else {
        // With nowhere to keep the point, nothing is announced either.
        return;
    }
    const int score = GetScore();
    if (canvasGameScript) canvasGameScript->ChangeScore(score);
    if (SoundsScript::instance) SoundsScript::instance->PlayPoint(score);
    // Runs for attract runs too, since barriers are part of play; only the achievements below are
    // held back.
    if (plateformeScript) plateformeScript->CheckBarrieres();
    // An attract run reaches no games service.
    if (gameCenterScript && !attractRun) gameCenterScript->GereAchievementsScore(score);
}

// Pairs with EndPause, which undoes the same four things; anything added to one needs its
// counterpart in the other.
void GameControler::StartPause() {
    if (alienScript) alienScript->SetPause();
    if (canvasGameScript) canvasGameScript->ChangePause(true);
    gamePaused = true;
    if (MusicScript::instance) MusicScript::instance->PauseMusic();
}

void GameControler::EndPause() {
    if (alienScript) alienScript->RemovePause();
    if (canvasGameScript) canvasGameScript->ChangePause(false);
    gamePaused = false;
    if (MusicScript::instance) MusicScript::instance->PlayMusic();
}

void GameControler::GameOver() {
    // onUpdate reads this flag to let back restart, and onApplicationPause reads it to leave a
    // finished run alone.
    gameOver = true;
    if (canvasGameOverScreen) canvasGameOverScreen->setActive(true);
    if (canvasGameScript) canvasGameScript->GameOver();
    if (Variables::instance && !attractRun) Variables::instance->SaveGame();
    // Called for an attract run as well; the function does its own check.
    ControlBestScore();
    if (SoundsScript::instance) SoundsScript::instance->PlayHurt();
    if (runRecorderScript && !attractRun) runRecorderScript->RunOver(GetScore());
}

void GameControler::ControlBestScore() {
    // Equal means this run set or matched the best score.
    const Variables* v = Variables::instance;
    // This compares the player's stored score, not GetScore, so without the attractRun test an
    // attract run could submit a result that is not its own.
    if (v && v->GetScore() == v->GetBestScore() && gameCenterScript && !attractRun) {
        gameCenterScript->SubmitHighScore();
    }
}

// Both callers do this before Fermeture, so the curtain's object is active when it is told to
// close.
void GameControler::showCurtain() {
    if (canvasTransitionScript) canvasTransitionScript->gameObject().setActive(true);
}

void GameControler::SetGameRestart() {
    gameRestart = true;
    showCurtain();
    if (canvasTransitionScript) canvasTransitionScript->Fermeture("restart");
}

void GameControler::ResetGame() {
    engine().scenes().load("GameScene");
}

void GameControler::ChargeMenuScene() {
    engine().scenes().load("MenuScene");
}

void GameControler::ClickButtonCharacters() {
    if (!gameCanStart) return;
    // Makes a second press do nothing, and blocks the options button as well, while the curtain
    // closes.
    gameCanStart = false;
    showCurtain();
    if (canvasTransitionScript) canvasTransitionScript->Fermeture("menu");
    PlayClickIfAny();
}

void GameControler::ClickOptionsButton() {
    if (!gameCanStart) return;
    // Unlike the characters button, this leaves gameCanStart set, so the start screen is usable
    // again after QuitOptions.
    optionsOpened = true;
    if (canvasOptionsScreen) {
        // The screen is activated before Demarre starts it; QuitOptions only hides it, so Demarre
        // runs again at the next opening.
        canvasOptionsScreen->gameObject().setActive(true);
        canvasOptionsScreen->Demarre();
    }
    PlayClickIfAny();
}

void GameControler::QuitOptions() {
    optionsOpened = false;
    if (canvasOptionsScreen) canvasOptionsScreen->gameObject().setActive(false);
}

// Does not depend on gameCanStart, so it also works after a run; the click is requested even when
// there is no games service to open.
void GameControler::ClickButtonLeaderboard() {
    PlayClickIfAny();
    if (gameCenterScript) gameCenterScript->ClickButtonLeaderboard();
}

void GameControler::describe(engine::Fields& f) const {
    f.add("instance", instance);
    f.add("gameCanStart", gameCanStart);
    f.add("gameStarted", gameStarted);
    f.add("gameOver", gameOver);
    f.add("gameRestart", gameRestart);
    f.add("gamePaused", gamePaused);
    f.add("optionsOpened", optionsOpened);
    f.add("attractRun", attractRun);
    f.add("attractScore", attractScore);
    f.add("gameCenterScript", gameCenterScript);
    f.add("plateformeScript", plateformeScript);
    f.add("alienScript", alienScript);
    f.add("canvasTransitionScript", canvasTransitionScript);
    f.add("canvasStartScript", canvasStartScript);
    f.add("canvasGameScript", canvasGameScript);
    f.add("canvasGameOverScreen", canvasGameOverScreen);
    f.add("canvasOptionsScreen", canvasOptionsScreen);
}
