/*
 * Plays the part of an online games service on this device, with a GamesRecord in one file as its
 * store. Each request posts a task through later, and the work and the handler call happen there.
 * Since signedIn_ is set by the task of authenticate, that call has to come first for the others
 * to succeed. The record is read on first use, and save writes it back after a change, passing
 * along the file standing that the load left.
 */
#include "Services/LocalGamesService.h"

#include <algorithm>
#include <cmath>

#include "Services/AchievementToast.h"
#include "Services/LeaderboardScreen.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"

using services::LeaderboardCollection;
using services::LeaderboardScore;
using services::LeaderboardScoreData;
using services::LeaderboardStart;
using services::LeaderboardTimeSpan;
using services::SignInStatus;

namespace {
constexpr double kUnlockedAt = 100.0;
constexpr std::time_t kDay = 24 * 60 * 60;

// Uses the device's local time zone, so a day turns at local midnight. The buffer's 16 bytes hold
// the ten characters and the closing null for four-digit years.
std::string isoDate(std::time_t t) {
    std::tm local{};
    localtime_r(&t, &local);
    char buf[16];
    std::strftime(buf, sizeof buf, "%Y-%m-%d", &local);
    return buf;
}
}  // namespace

LocalGamesService::LocalGamesService(engine::Engine& engine, GamesCatalogue catalogue, bool online,
                                     std::string filePath, Clock clock)
    : engine_(engine),
      catalogue_(std::move(catalogue)),
      online_(online),
      filePath_(std::move(filePath)),
      clock_(clock ? std::move(clock) : Clock([] { return std::time(nullptr); })),
      self_(std::make_shared<LocalGamesService*>(this)) {}

// self_ points to a shared cell with this object's address. Emptying it makes tasks still queued
// do nothing, as they hold a raw this that no longer leads to a live service.
LocalGamesService::~LocalGamesService() {
    *self_ = nullptr;
}

void LocalGamesService::later(std::function<void()> task) {
    // A weak pointer leaves the cell's life to the service: once the service is gone lock fails,
    // and while the destructor runs the null inside stops the task.
    std::weak_ptr<LocalGamesService*> alive = self_;
    engine_.post([alive, task = std::move(task)] {
        if (auto self = alive.lock(); self && *self) task();
    });
}

const std::string& LocalGamesService::filePath() {
    if (filePath_.empty()) filePath_ = engine_.platform().dataPath() + "data/games-service.json";
    return filePath_;
}

// loaded_ is set before the read, so a missing or damaged file is tried once and not on each call;
// the empty or mended record is then the one in use. fileStanding_ remembers what save must do
// about the old file.
GamesRecord& LocalGamesService::loaded() {
    if (!loaded_) {
        loaded_ = true;
        record_ = loadGamesRecord(filePath(), scope(), &fileStanding_);
    }
    return record_;
}

// An unset mayWrite_ permits writing. When it refuses, the record lives on in memory and the
// result is still true, so the handlers report success; the log line comes only the first time.
bool LocalGamesService::save() {
    if (!mayWrite_ || mayWrite_()) return saveGamesRecord(record_, filePath(), &fileStanding_);
    if (!keptUnsaved_) {
        keptUnsaved_ = true;
        engine::Log::info(
            "games service: this copy of the game does not save; the board and "
            "achievements are kept until it quits");
    }
    return true;
}

GamesRecordScope LocalGamesService::scope() const {
    GamesRecordScope s;
    for (const auto& b : catalogue_.leaderboards) s.leaderboards.insert(b.id);
    for (const auto& a : catalogue_.achievements) s.achievements.insert(a.id);
    s.rowsPerBoard = kKeptScores;
    return s;
}

const GamesCatalogue::Board* LocalGamesService::board(const std::string& id) const {
    for (const auto& b : catalogue_.leaderboards) {
        if (b.id == id) return &b;
    }
    return nullptr;
}

const GamesCatalogue::Achievement* LocalGamesService::achievement(const std::string& id) const {
    for (const auto& a : catalogue_.achievements) {
        if (a.id == id) return &a;
    }
    return nullptr;
}

std::string LocalGamesService::today() const {
    return isoDate(clock_());
}

// Turns 2026-01-05 into 5 Jan 2026; atoi drops the leading zero of the day. Text of another
// length, an empty date among them, or with a month outside 1 to 12 comes back as it was, which
// also keeps the month index in range.
std::string LocalGamesService::shownDate(const std::string& iso) {
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    if (iso.size() != 10) return iso;
    const int month = std::atoi(iso.substr(5, 2).c_str());
    const int day = std::atoi(iso.substr(8, 2).c_str());
    if (month < 1 || month > 12 || day < 1) return iso;
    return std::to_string(day) + " " + months[month - 1] + " " + iso.substr(0, 4);
}

void LocalGamesService::authenticate(SignInHandler onDone) {
    later([this, onDone = std::move(onDone)] {
        signedIn_ = online_;
        if (!online_) engine::Log::info("games service: offline, the player cannot sign in");
        if (onDone) onDone(online_ ? SignInStatus::Success : SignInStatus::NetworkError);
    });
}

std::vector<BoardEntry> LocalGamesService::entriesWithin(const std::string& id,
                                                         LeaderboardTimeSpan span) {
    std::vector<BoardEntry> out;
    loaded();
    const auto it = loaded().leaderboards.find(id);
    if (it == loaded().leaderboards.end()) return out;
    // Left empty for AllTime, where each entry passes, undated ones too. Dates compare as text:
    // weekly on 2026-12-30 starts at 2026-12-24, today and the six days before, and an undated
    // entry sorts below any such start and is left out.
    std::string from;
    if (span == LeaderboardTimeSpan::Daily) from = today();
    if (span == LeaderboardTimeSpan::Weekly) from = isoDate(clock_() - 6 * kDay);
    for (const auto& e : it->second) {
        if (e.date >= from) out.push_back(e);
    }
    return out;
}

void LocalGamesService::loadScores(const std::string& leaderboardId, LeaderboardStart /*start*/,
                                   int rowCount, LeaderboardCollection /*collection*/,
                                   LeaderboardTimeSpan timeSpan, ScoresHandler onDone) {
    later([this, leaderboardId, rowCount, timeSpan, onDone = std::move(onDone)] {
        LeaderboardScoreData data;
        data.leaderboardId = leaderboardId;
        if (!signedIn_) {
            engine::Log::info("games service: scores asked for without a signed-in player");
        } else if (!board(leaderboardId)) {
            engine::Log::warning("games service: no leaderboard " + leaderboardId);
        } else {
            // A known board without entries is still a valid answer, with no playerScore and no
            // rows.
            data.valid = true;
            // One player: every row is theirs, so the page around the player's own row and
            // the top of the board are the same page, and either collection holds the same.
            const auto entries = entriesWithin(leaderboardId, timeSpan);
            for (size_t i = 0; i < entries.size(); ++i) {
                LeaderboardScore s{entries[i].score, std::to_string(entries[i].score),
                                   static_cast<std::int64_t>(i + 1), entries[i].date};
                if (i == 0) data.playerScore = s;
                // The cast keeps the comparison signed, so a negative rowCount gives no rows
                // rather than all of them; playerScore is filled whatever the rowCount.
                if (static_cast<int>(i) < rowCount) data.scores.push_back(s);
            }
        }
        if (onDone) onDone(data);
    });
}

void LocalGamesService::reportScore(std::int64_t score, const std::string& leaderboardId,
                                    ReportHandler onDone) {
    later([this, score, leaderboardId, onDone = std::move(onDone)] {
        bool ok = false;
        if (!signedIn_) {
            engine::Log::info("games service: score not sent, the player is not signed in");
        } else if (!board(leaderboardId)) {
            engine::Log::warning("games service: no leaderboard " + leaderboardId);
        } else if (score < 0) {
            engine::Log::warning("games service: refused the score " + std::to_string(score));
        } else {
            ok = true;
            auto& rows = loaded().leaderboards[leaderboardId];
            // A score of 0 is no result yet, and a score already on the board keeps the day
            // it was first reached.
            const bool known = std::any_of(rows.begin(), rows.end(),
                                           [&](const BoardEntry& e) { return e.score == score; });
            // A score of 0 or one already listed is accepted without a save. A new score on a full
            // board is added, sorted and then cut to kKeptScores, so one below the rest falls off
            // again; the sort must come before the cut.
            if (score > 0 && !known) {
                rows.push_back({score, today()});
                std::stable_sort(rows.begin(), rows.end(),
                                 [](const auto& a, const auto& b) { return a.score > b.score; });
                if (rows.size() > kKeptScores) rows.resize(kKeptScores);
                ok = save();
            }
        }
        if (onDone) onDone(ok);
    });
}

void LocalGamesService::showLeaderboard(const std::string& leaderboardId) {
    later([this, leaderboardId] {
        LeaderboardView view;
        const GamesCatalogue::Board* b = board(leaderboardId);
        view.title = b ? b->title : "";
        if (!signedIn_) {
            view.message = "You are offline";
            view.detail =
                "Keep playing: your best is kept on this device, and the board fills with the "
                "online scores when the games service is back.";
        } else if (!b) {
            engine::Log::warning("games service: no leaderboard " + leaderboardId);
            view.message = "Leaderboard not found";
            view.detail = "This board is not part of the game.";
        } else {
            const auto entries = entriesWithin(leaderboardId, LeaderboardTimeSpan::AllTime);
            for (size_t i = 0; i < entries.size() && i < kKeptScores; ++i) {
                // The player's own row is their entry on the board: their best.
                view.rows.push_back({static_cast<long long>(i + 1), entries[i].score,
                                     shownDate(entries[i].date), i == 0});
            }
            view.message = "No scores yet";
            view.detail = "Finish a run and your best scores will be listed here.";
        }
        screen().show(view);
    });
}

void LocalGamesService::reportProgress(const std::string& achievementId, double progress,
                                       ReportHandler onDone) {
    later([this, achievementId, progress, onDone = std::move(onDone)] {
        bool ok = false;
        const GamesCatalogue::Achievement* a = achievement(achievementId);
        if (!signedIn_) {
            engine::Log::info("games service: achievement not sent, the player is not signed in");
        } else if (!a) {
            engine::Log::warning("games service: no achievement " + achievementId);
        } else if (!std::isfinite(progress) || progress < 0.0) {
            // NaN compares false with everything, so a plain test against 0 would let it through;
            // isfinite stops it and both infinities.
            engine::Log::warning("games service: refused the progress " + std::to_string(progress) +
                                 " of " + achievementId);
        } else {
            ok = true;
            AchievementState& s = loaded().achievements[achievementId];
            const double p = std::min(progress, kUnlockedAt);
            const bool unlocks = !s.unlocked && p >= kUnlockedAt;
            // A report cannot lower the progress: with 40 stored, 30 changes nothing and still
            // succeeds, while 150 is capped to 100 and unlocks. The second condition covers a
            // record read with progress 100 but the flag false, where p is not above the stored
            // value.
            if (p > s.progress || unlocks) {
                s.progress = std::max(s.progress, p);
                if (unlocks) {
                    s.unlocked = true;
                    s.date = today();
                    engine::Log::info("games service: achievement unlocked: " + a->name);
                }
                ok = save();
                if (unlocks) toast().show(a->name);
            }
        }
        if (onDone) onDone(ok);
    });
}

LeaderboardScreen& LocalGamesService::screen() {
    // Built at the first request and then reused; the kept scene lets it outlast scene loads.
    if (!screen_) screen_ = &LeaderboardScreen::build(engine_.scenes().kept());
    return *screen_;
}

AchievementToast& LocalGamesService::toast() {
    if (!toast_) toast_ = &AchievementToast::build(engine_.scenes().kept());
    return *toast_;
}
