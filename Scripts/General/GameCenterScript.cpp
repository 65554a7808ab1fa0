/*
 * Carries the best score and the score achievements between Variables and a games service that may
 * be absent. Starting the scene begins a sign-in; success leads to a leaderboard query, and a
 * usable answer is handed to Variables. Scores and achievements travel the other way with empty
 * completion handlers, so a failed send changes nothing here. The sign-in and query handlers reach
 * this object through a weak pointer to self_, which onDestroy blanks.
 */
#include "Scripts/General/GameCenterScript.h"

#include <charconv>
#include <cstdint>
#include <limits>

#include "GPGSIds.h"
#include "Scripts/General/SoundsScript.h"
#include "Scripts/General/Variables.h"
#include "Services/GamesService.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"

namespace {
// Progress that unlocks an achievement.
constexpr double kUnlocked = 100.0;

// The cases follow the order of kAchievementThresholds. A threshold added there without a case
// here would be marked as done, yet nothing would be sent for it.
const char* achievementId(int quel) {
    switch (quel) {
        case 0:
            return GPGSIds::achievement_score_50;
        case 1:
            return GPGSIds::achievement_score_100;
        case 2:
            return GPGSIds::achievement_score_150;
        default:
            return nullptr;
    }
}
}  // namespace

GameCenterScript::GameCenterScript()
    : stringAndroidLeaderboard(GPGSIds::leaderboard_leaderboard),
      self_(std::make_shared<GameCenterScript*>(this)) {}

void GameCenterScript::onStart() {
    if (!gamesService) return;
    std::weak_ptr<GameCenterScript*> alive = self_;
    gamesService->authenticate([alive](services::SignInStatus status) {
        // Two checks: lock() fails once the object is freed, and the inner pointer is null from
        // onDestroy until then.
        if (auto self = alive.lock(); self && *self) (*self)->ProcessAuthentication(status);
    });
}

void GameCenterScript::onDestroy() {
    // A sign-in or score query answered after the scene is gone finds nobody.
    *self_ = nullptr;
}

void GameCenterScript::ProcessAuthentication(services::SignInStatus status) {
    if (status == services::SignInStatus::Success) {
        GestionOnlineScore();
    } else {
        engine::Log::info(std::string("games service: not signed in (") +
                          services::signInStatusName(status) + ")");
    }
}

void GameCenterScript::GestionOnlineScore() {
    if (!gamesService) return;
    leaderboardID = stringAndroidLeaderboard;
    std::weak_ptr<GameCenterScript*> alive = self_;
    gamesService->loadScores(
        leaderboardID, services::LeaderboardStart::PlayerCentered, 1,
        services::LeaderboardCollection::Public, services::LeaderboardTimeSpan::AllTime,
        [alive](const services::LeaderboardScoreData& data) {
            auto self = alive.lock();
            if (!self || !*self || !data.valid || !data.playerScore) return;
            const auto best = OnlineScoreFrom(data.playerScore->formattedValue);
            if (best && Variables::instance) Variables::instance->SetOnlineScore(*best);
        });
}

// Accepts digits with an optional minus sign and nothing else. "137" gives 137, while "1,250"
// stops at the comma, leaves p short of end and is refused.
std::optional<int> GameCenterScript::OnlineScoreFrom(const std::string& formatted) {
    std::int64_t value = 0;
    const char* end = formatted.data() + formatted.size();
    const auto [p, ec] = std::from_chars(formatted.data(), end, value);
    if (formatted.empty() || ec != std::errc() || p != end) {
        engine::Log::warning("games service: the leaderboard score \"" + formatted +
                             "\" is not a whole number; the best score is kept");
        return std::nullopt;
    }
    // Cut to 32 bits, a score past them would come back as some unrelated small number.
    if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min()) {
        // For example 4294967301, which the cast below would turn into 5.
        engine::Log::warning("games service: the leaderboard score " + formatted +
                             " is out of range; the best score is kept");
        return std::nullopt;
    }
    // Zero is a valid number but gives nothing to merge, so it is dropped without a warning.
    if (value == 0) return std::nullopt;
    return static_cast<int>(value);
}

void GameCenterScript::SubmitHighScore() {
    if (!gamesService || !Variables::instance) return;
    gamesService->reportScore(static_cast<std::int64_t>(Variables::instance->GetBestScore()),
                              stringAndroidLeaderboard, [](bool) {});
}

// The score is submitted before the board is opened, but its result is not waited for.
void GameCenterScript::ClickButtonLeaderboard() {
    PlayClickIfAny();
    SubmitHighScore();
    if (gamesService) gamesService->showLeaderboard(stringAndroidLeaderboard);
}

void GameCenterScript::GereAchievementsScore(int combienScore) {
    const Variables* v = Variables::instance;
    if (!v) return;
    // At most one per point, in threshold order, each once per installation.
    for (int i = 0; i < static_cast<int>(kAchievementThresholds.size()); ++i) {
        // The thresholds ascend, so the first one not reached ends the search. At 120 points with
        // nothing marked, this call grants 0, the next grants 1, and further calls at that score
        // stop at 150.
        if (combienScore < kAchievementThresholds[static_cast<size_t>(i)]) return;
        if (!v->IsAchievementScoreDone(i)) {
            grant(i);
            return;
        }
    }
}

// Needs Variables::instance to be set; GereAchievementsScore has checked it before calling.
void GameCenterScript::grant(int quel) {
    // Marked before the service hears of it, whatever it answers: it is never sent again.
    Variables::instance->SetAchievementDone(quel);
    GereAchievements(quel);
}

void GameCenterScript::GereAchievements(int quel) {
    if (const char* id = achievementId(quel)) SubmitAchievement(id);
}

void GameCenterScript::SubmitAchievement(const std::string& str) {
    // There is no editor to leave it out of: every build reports.
    if (gamesService) gamesService->reportProgress(str, kUnlocked, [](bool) {});
}

void GameCenterScript::describe(engine::Fields& f) const {
    f.add("stringAndroidLeaderboard", stringAndroidLeaderboard);
    f.add("leaderboardID", leaderboardID);
    f.add("gamesService", gamesService != nullptr);
}
