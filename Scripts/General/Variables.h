#pragma once
// The one process-wide state object: virtual game size, score, roster, settings, and the only
// owner of what is saved. Lives on an object of the first scene and survives every load.

#include <array>
#include <string>

#include "Scripts/General/GameInfos.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

class Variables : public engine::Behaviour {
public:
    static Variables* instance;
    static constexpr int combienAliens = 96;
    // The tallest screen the play area fills (height over width, 9:21); taller ones are
    // letterboxed.
    static constexpr float kTallestAspect = 21.f / 9.f;

    const char* typeName() const override { return "Variables"; }
    void describe(engine::Fields& f) const override;
    // Created before every other behaviour reads it.
    int executionOrder() const override { return -1000; }
    void onCreate() override;
    void onDestroy() override;

    float GetGameWidth() const { return vecGameSize.x; }
    float GetGameHeight() const { return vecGameSize.y; }
    float GetDpi();
    float GetMoveScaleSpeed() const { return moveScaleSpeed; }
    bool IsDevelopment() const { return development; }

    void AugmenteScore();
    int GetScore() const { return score; }
    void ResetScore() { score = 0; }
    int GetBestScore() const { return bestScore; }
    void SetOnlineScore(int combien);

    bool IsPlayMusic() const { return playMusic; }
    bool IsPlaySounds() const { return playSounds; }
    void ChangePlayMusic(bool etat);
    void ChangePlaySounds(bool etat);

    bool IsPrivacyPolicyAccepted() const { return privacyPolicyAccepted; }
    void AcceptPrivacyPolicy();
    int GetRateCount() const { return rateCount; }
    void GereRate();
    void ResetRate();
    void FinRateMessage();

    int GetCombienCartesParPage() const { return combienCartesParPage; }
    float GetEspaceEntrePages() const { return espaceEntrePages; }
    int GetHauteurCarrousel() const { return hauteurCarrousel; }
    void CalculCarrousel();
    float GetPageScale() const;

    int GetCombienlAliens() const { return combienAliens; }
    int GetQuelAlien() const { return quelAlien; }
    void SetQuelAlien(int quel);
    void ChargeAlienColors();
    engine::Color GetAlienColor(int quel) const;
    void ChargeAliensLocked();
    bool IsAlienLocked(int quel) const;
    void UnlockAlien(int quel);
    int GetCombienAliensUnlocked() const;
    void ChargeAchievementsScore();
    void SetAchievementDone(int quel);
    bool IsAchievementScoreDone(int quel) const;

    void SaveGame();
    void LoadGame();

    // The virtual size for a screen: 63 x 126 widened or heightened to the screen's aspect.
    static engine::Vec2 AdaptGameSize(int screenWidth, int screenHeight);
    // Density used when the system cannot tell (Android's baseline density).
    static constexpr float kDefaultDpi = 160.f;

private:
    void copyFrom(const GameInfos& record);
    GameInfos record() const;

    std::string savesName = "com.vostel.glowcrater";
    bool development = false;
    bool effaceMemoire = false;
    engine::Vec2 vecGameSize{63.f, 126.f};
    float moveScaleSpeed = 50.f;
    int combienCartesParPage = 12;
    int hauteurCarrousel = 58;
    float espaceEntrePages = 46.f;
    int score = 0;
    int bestScore = 0;
    std::array<bool, combienAliens> alienLocked{};
    int quelAlien = 0;
    std::array<engine::Color, 4> alienColor{};
    bool privacyPolicyAccepted = false;
    int rateCount = 0;
    bool rateUpdated = false;
    bool playMusic = true;
    bool playSounds = true;
    std::array<bool, 3> achievementsScore{};
    bool dpiFallbackLogged = false;
};
