#pragma once
// The games service of the desktop: one local player, signed in unless the service is offline;
// leaderboards and achievements kept in the service's own file; its leaderboard screen and
// unlock toast drawn by the game over whatever scene is up. Answers come on the main thread,
// between frames, in the order they were asked for.

#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Services/GamesRecord.h"
#include "Services/GamesService.h"

namespace engine {
class Engine;
}

class AchievementToast;
class LeaderboardScreen;

// What the service knows of the game, as a games service's console holds it.
struct GamesCatalogue {
    struct Board {
        std::string id;
        std::string title;
    };
    struct Achievement {
        std::string id;
        std::string name;
    };
    std::vector<Board> leaderboards;
    std::vector<Achievement> achievements;
};

class LocalGamesService : public services::GamesService {
public:
    // Best scores kept per board (the rows its screen shows); lower ones drop off.
    static constexpr size_t kKeptScores = 10;

    using Clock = std::function<std::time_t()>;
    // The file is read at the first call, once the data folder is known; an empty path means
    // data/games-service.json in the engine's data folder.
    LocalGamesService(engine::Engine& engine, GamesCatalogue catalogue, bool online,
                      std::string filePath = "", Clock clock = {});
    ~LocalGamesService() override;

    // Asked before each write of the file; the game hands it, since a copy of the game that
    // may not save must not write here either. Without one the service writes.
    using MayWrite = std::function<bool()>;
    void setMayWrite(MayWrite mayWrite) { mayWrite_ = std::move(mayWrite); }

    void authenticate(SignInHandler onDone) override;
    void loadScores(const std::string& leaderboardId, services::LeaderboardStart start,
                    int rowCount, services::LeaderboardCollection collection,
                    services::LeaderboardTimeSpan timeSpan, ScoresHandler onDone) override;
    void reportScore(std::int64_t score, const std::string& leaderboardId,
                     ReportHandler onDone) override;
    void showLeaderboard(const std::string& leaderboardId) override;
    void reportProgress(const std::string& achievementId, double progress,
                        ReportHandler onDone) override;

    bool signedIn() const { return signedIn_; }
    const GamesRecord& record() { return loaded(); }
    const std::string& filePath();
    // "30 Dec 2026" for "2026-12-30".
    static std::string shownDate(const std::string& isoDate);

private:
    void later(std::function<void()> task);
    GamesRecord& loaded();
    // Writes the record, or keeps it for this run alone when writing is not allowed.
    bool save();
    // The file keeps what the catalogue knows, and the rows the board shows.
    GamesRecordScope scope() const;
    const GamesCatalogue::Board* board(const std::string& id) const;
    const GamesCatalogue::Achievement* achievement(const std::string& id) const;
    std::string today() const;
    std::vector<BoardEntry> entriesWithin(const std::string& id,
                                          services::LeaderboardTimeSpan span);
    LeaderboardScreen& screen();
    AchievementToast& toast();

    engine::Engine& engine_;
    GamesCatalogue catalogue_;
    bool online_;
    std::string filePath_;
    Clock clock_;
    MayWrite mayWrite_;
    bool keptUnsaved_ = false;
    bool signedIn_ = false;
    GamesRecord record_;
    bool loaded_ = false;
    GamesFileStanding fileStanding_ = GamesFileStanding::Replace;
    LeaderboardScreen* screen_ = nullptr;
    AchievementToast* toast_ = nullptr;
    // Answers still waiting when the service goes find nobody.
    std::shared_ptr<LocalGamesService*> self_;
};
