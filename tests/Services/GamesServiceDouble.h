#pragma once
// A games service for tests: records every call and answers sign-in and the score query as the
// test sets it. Answers wait until answer() runs them, as a real service answers between two
// frames, never from inside the call.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Services/GamesService.h"

class GamesServiceDouble : public services::GamesService {
public:
    struct Call {
        std::string op;  // "authenticate", "loadScores", "reportScore", "showLeaderboard",
                         // "reportProgress"
        std::string id;
        std::int64_t score = 0;
        double progress = 0.0;
        services::LeaderboardStart start = services::LeaderboardStart::TopScores;
        int rows = 0;
        services::LeaderboardCollection collection = services::LeaderboardCollection::Social;
        services::LeaderboardTimeSpan span = services::LeaderboardTimeSpan::Daily;
    };

    services::SignInStatus signIn = services::SignInStatus::Success;
    bool queryValid = true;
    // The player's own score as the service formats it; none: the player has no score.
    std::optional<std::string> playerScore;
    bool reportsSucceed = true;

    void authenticate(SignInHandler onDone) override {
        calls.push_back({.op = "authenticate"});
        pending.push_back([this, onDone] { onDone(signIn); });
    }
    void loadScores(const std::string& id, services::LeaderboardStart start, int rows,
                    services::LeaderboardCollection collection, services::LeaderboardTimeSpan span,
                    ScoresHandler onDone) override {
        calls.push_back({.op = "loadScores",
                         .id = id,
                         .start = start,
                         .rows = rows,
                         .collection = collection,
                         .span = span});
        pending.push_back([this, id, onDone] {
            services::LeaderboardScoreData data;
            data.valid = queryValid;
            data.leaderboardId = id;
            if (playerScore) data.playerScore = services::LeaderboardScore{0, *playerScore, 1, ""};
            onDone(data);
        });
    }
    void reportScore(std::int64_t score, const std::string& id, ReportHandler onDone) override {
        calls.push_back({.op = "reportScore", .id = id, .score = score});
        pending.push_back([this, onDone] { onDone(reportsSucceed); });
    }
    void showLeaderboard(const std::string& id) override {
        calls.push_back({.op = "showLeaderboard", .id = id});
    }
    void reportProgress(const std::string& id, double progress, ReportHandler onDone) override {
        calls.push_back({.op = "reportProgress", .id = id, .progress = progress});
        pending.push_back([this, onDone] { onDone(reportsSucceed); });
    }

    // Runs the answers waiting now (answers they lead to wait for the next call).
    void answer() {
        auto now = std::move(pending);
        pending.clear();
        for (auto& a : now) a();
    }
    int count(const std::string& op) const {
        int n = 0;
        for (const auto& c : calls) n += c.op == op;
        return n;
    }
    std::vector<std::string> ops() const {
        std::vector<std::string> out;
        for (const auto& c : calls) out.push_back(c.op);
        return out;
    }

    std::vector<Call> calls;
    std::vector<std::function<void()>> pending;
};
