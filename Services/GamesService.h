#pragma once
// The games service the play scene talks to: the player's sign-in, leaderboards and
// achievements. Every call returns at once; its handler is called later, once, on the main
// thread between two frames, never from inside the call itself.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace services {

enum class SignInStatus { Success, Canceled, NetworkError, InternalError };
const char* signInStatusName(SignInStatus status);

// Where a page of scores starts: at the top of the board or around the player's own row.
enum class LeaderboardStart { TopScores, PlayerCentered };
enum class LeaderboardCollection { Public, Social };
enum class LeaderboardTimeSpan { Daily, Weekly, AllTime };

struct LeaderboardScore {
    std::int64_t value = 0;
    std::string formattedValue;  // the value as the service writes it for people
    std::int64_t rank = 0;       // 1 is the top of the board
    std::string date;            // when it was reached, YYYY-MM-DD
};

struct LeaderboardScoreData {
    bool valid = false;  // false when the query itself failed
    std::string leaderboardId;
    std::optional<LeaderboardScore> playerScore;  // none when the player has no score there
    std::vector<LeaderboardScore> scores;         // the rows asked for
};

class GamesService {
public:
    using SignInHandler = std::function<void(SignInStatus)>;
    using ScoresHandler = std::function<void(const LeaderboardScoreData&)>;
    using ReportHandler = std::function<void(bool success)>;

    virtual ~GamesService() = default;

    virtual void authenticate(SignInHandler onDone) = 0;
    virtual void loadScores(const std::string& leaderboardId, LeaderboardStart start, int rowCount,
                            LeaderboardCollection collection, LeaderboardTimeSpan timeSpan,
                            ScoresHandler onDone) = 0;
    virtual void reportScore(std::int64_t score, const std::string& leaderboardId,
                             ReportHandler onDone) = 0;
    // Shows the service's own screen of that board over the game.
    virtual void showLeaderboard(const std::string& leaderboardId) = 0;
    // Progress in percent; 100 unlocks the achievement.
    virtual void reportProgress(const std::string& achievementId, double progress,
                                ReportHandler onDone) = 0;
};

}  // namespace services
