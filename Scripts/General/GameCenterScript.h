#pragma once
// The play scene's link to the games service: signs the player in when the scene starts, takes
// a higher best score from the leaderboard, sends the best score, opens the leaderboard and
// grants the three score achievements.

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"

namespace services {
class GamesService;
enum class SignInStatus;
}  // namespace services

class GameCenterScript : public engine::Behaviour {
public:
    // Achievement i is granted on the point that reaches kAchievementThresholds[i].
    static constexpr std::array<int, 3> kAchievementThresholds{50, 100, 150};

    GameCenterScript();

    const char* typeName() const override { return "GameCenterScript"; }
    void describe(engine::Fields& f) const override;
    void onStart() override;
    void onDestroy() override;

    void ProcessAuthentication(services::SignInStatus status);
    void GestionOnlineScore();
    void SubmitHighScore();
    void ClickButtonLeaderboard();
    void GereAchievementsScore(int combienScore);
    void GereAchievements(int quel);
    void SubmitAchievement(const std::string& str);

    // The service's text of the player's score as a best score to merge: a plain decimal
    // integer that fits a best score and is not 0; none otherwise.
    static std::optional<int> OnlineScoreFrom(const std::string& formatted);

    // Set by the scene builder; empty means no service calls (achievements are still marked).
    services::GamesService* gamesService = nullptr;

    std::string stringAndroidLeaderboard;
    std::string leaderboardID;

private:
    void grant(int quel);

    // The service answers later: its handlers check that this object still exists.
    std::shared_ptr<GameCenterScript*> self_;
};
