// The link to the games service: achievements on the points that reach their thresholds, the
// best score taken from the leaderboard only when it is a plain higher number, and no query
// without a signed-in player.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <set>

#include "GPGSIds.h"
#include "GameWorld.h"
#include "Scripts/General/GameCenterScript.h"
#include "Scripts/General/Variables.h"
#include "Services/GamesServiceDouble.h"
#include "TempDir.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace {

using services::GamesService;
using services::LeaderboardCollection;
using services::LeaderboardStart;
using services::LeaderboardTimeSpan;
using services::SignInStatus;

// The state object and the link on one scene, with the double as the service.
struct LinkWorld {
    LinkWorld() {
        engine::Log::setEcho(false);
        engine::Log::clear();
    }
    // The state object and the link, with a save file of this text (none when empty).
    void start(const std::string& saveText = "", bool withService = true) {
        // The save and the data path must be in place before the scene creates Variables, so that
        // the test begins with the values of that save.
        if (!saveText.empty()) writeSave(dir.path, saveText);
        engine.platform().setDataPath(dir.path);
        GamesService* service = withService ? &games : nullptr;
        // Variables is created before the link. The service is handed over while the scene is
        // built, before the first frame makes the link ask for the sign-in. A null service stands
        // for a game without one.
        engine.registerScene("T", [this, service](engine::Scene& s) {
            s.createObject("Variables").addComponent<Variables>();
            link = &s.createObject("GameCenter").addComponent<GameCenterScript>();
            link->gamesService = service;
        });
        engine.scenes().loadNow("T");
        engine.frame(1.f / 60.f);  // the scene starts: sign-in asked
    }
    // A missing file reads as empty text, which saved() cannot parse: the parser throws on it.
    // Call saved() only once something has been written.
    std::string saveText() const { return engine::files::read(savePath(dir.path)).value_or(""); }
    nlohmann::json saved() const { return nlohmann::json::parse(saveText()); }
    // Points of a run from..to, each followed by the check the controller makes.
    void points(int from, int to) {
        // The score goes up before the check, and the check gets the point number itself. granted
        // grows by one running total for each point and is not reset between calls, so after a
        // first call from 1, point p is at index p - 1.
        for (int p = from; p <= to; ++p) {
            Variables::instance->AugmenteScore();
            link->GereAchievementsScore(p);
            granted.push_back(games.count("reportProgress"));
        }
    }
    // Identifiers in the order they were reported, with repeats kept, so a second grant of the
    // same achievement would show.
    std::vector<std::string> reported() const {
        std::vector<std::string> ids;
        for (const auto& c : games.calls) {
            if (c.op == "reportProgress") ids.push_back(c.id);
        }
        return ids;
    }

    // Declared before the engine so that it is destroyed after it: the folder is still there while
    // the engine shuts down.
    TempDir dir;
    engine::Engine engine{quietConfig()};
    GamesServiceDouble games;
    // Set when the scene is built and owned by that scene, so it dangles once another scene has
    // replaced it.
    GameCenterScript* link = nullptr;
    std::vector<int> granted;  // reports made so far, after each point
};

TEST(GameCenterTest, OneRunThroughEveryThresholdGrantsEachOnItsPoint) {
    LinkWorld w;
    w.start();
    w.points(1, 160);
    // Counting from point 1: the first report comes on point 50, the second on 100, the third
    // on 150.
    EXPECT_EQ(w.granted[48], 0);
    // Index 49 is point 50. Checking the index before it as well shows that the report is not made
    // a point early.
    EXPECT_EQ(w.granted[49], 1);
    EXPECT_EQ(w.granted[98], 1);
    EXPECT_EQ(w.granted[99], 2);
    EXPECT_EQ(w.granted[148], 2);
    EXPECT_EQ(w.granted[149], 3);
    EXPECT_EQ(w.granted.back(), 3);
    EXPECT_EQ(w.reported(), (std::vector<std::string>{GPGSIds::achievement_score_50,
                                                      GPGSIds::achievement_score_100,
                                                      GPGSIds::achievement_score_150}));
    for (const auto& c : w.games.calls) {
        if (c.op == "reportProgress") {
            EXPECT_EQ(c.progress, 100.0);
        }
    }
    EXPECT_EQ(w.saved()["achievementsScore"], nlohmann::json({true, true, true}));
}

TEST(GameCenterTest, WithTheFirstDoneFiftyToNinetyNineGrantNothingAndAHundredGrantsTheSecond) {
    LinkWorld w;
    // The first flag is already set in the save, so passing 50 reports nothing, and 100 reports
    // only the second achievement.
    w.start(R"({"privacyPolicyAccepted": true, "achievementsScore": [true, false, false]})");
    w.points(1, 99);
    EXPECT_EQ(w.granted.back(), 0);
    w.points(100, 100);
    EXPECT_EQ(w.reported(), std::vector<std::string>{GPGSIds::achievement_score_100});
}

TEST(GameCenterTest, AFirstRunToOneHundredTwentyGetsTheFirstTwo) {
    LinkWorld w;
    w.start();
    w.points(1, 120);
    EXPECT_EQ(w.reported(), (std::vector<std::string>{GPGSIds::achievement_score_50,
                                                      GPGSIds::achievement_score_100}));
    EXPECT_EQ(w.saved()["achievementsScore"], nlohmann::json({true, true, false}));
    // A later run past 50 again grants nothing new.
    w.points(1, 60);
    // Variables still has the first flag set, so the second pass over 50 makes no report.
    EXPECT_EQ(w.reported().size(), 2u);
}

TEST(GameCenterTest, AchievementsAreMarkedAndSavedWhateverTheServiceAnswers) {
    struct Case {
        const char* name;
        bool service;
        SignInStatus signIn;
        bool reportsSucceed;
    } cases[] = {
        {"signed in, reports fail", true, SignInStatus::Success, false},
        {"sign-in failed", true, SignInStatus::NetworkError, false},
        {"no service at all", false, SignInStatus::Success, true},
    };
    // The mark must not wait for the service: in each case the flag is set and saved on point 50.
    // With a service the report is still attempted once, even when the sign-in failed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LinkWorld t;
        t.games.signIn = c.signIn;
        t.games.reportsSucceed = c.reportsSucceed;
        t.start("", c.service);
        // Delivers the sign-in result before the points are scored. The second answer, after them,
        // delivers the result of the report.
        t.games.answer();
        t.points(1, 50);
        t.games.answer();
        EXPECT_TRUE(Variables::instance->IsAchievementScoreDone(0));
        EXPECT_EQ(t.saved()["achievementsScore"], nlohmann::json({true, false, false}));
        EXPECT_EQ(t.games.count("reportProgress"), c.service ? 1 : 0);
    }
}

TEST(GameCenterTest, SignInAsksThePlayerCentredAllTimeScoreOnlyOnSuccess) {
    LinkWorld w;
    w.start();
    // Starting only asks for the sign-in. The score query must wait until the double delivers the
    // answer.
    EXPECT_EQ(w.games.ops(), std::vector<std::string>{"authenticate"});
    w.games.answer();
    ASSERT_EQ(w.games.count("loadScores"), 1);
    const auto& q = w.games.calls.back();
    EXPECT_EQ(q.id, GPGSIds::leaderboard_leaderboard);
    EXPECT_EQ(w.link->leaderboardID, GPGSIds::leaderboard_leaderboard);
    EXPECT_EQ(q.start, LeaderboardStart::PlayerCentered);
    EXPECT_EQ(q.rows, 1);
    EXPECT_EQ(q.collection, LeaderboardCollection::Public);
    EXPECT_EQ(q.span, LeaderboardTimeSpan::AllTime);

    for (SignInStatus failed :
         {SignInStatus::Canceled, SignInStatus::NetworkError, SignInStatus::InternalError}) {
        // Calls the handler directly with each failure. The count stays at the one query made by
        // the successful sign-in.
        w.link->ProcessAuthentication(failed);
    }
    EXPECT_EQ(w.games.count("loadScores"), 1) << "a failed sign-in asks for nothing";
}

TEST(GameCenterTest, OnlineBestIsMergedOnlyWhenAPlainHigherNumber) {
    // The local best is 55, in a file written compactly so that any rewrite shows.
    const std::string local = R"({"privacyPolicyAccepted":true,"bestScore":55})";
    // Text with a sign, a comma, a space or an exponent is refused whole, not read up to the first
    // odd character. The large numbers guard against narrowing: 4294967366 cut to 32 bits would be
    // 70 and would wrongly beat 55. An equal score changes nothing.
    struct Case {
        const char* text;  // null: the player has no score on the board
        int best;
    } cases[] = {
        {"40", 55},
        {"55", 55},
        {"70", 70},
        {"0", 55},
        {nullptr, 55},
        {"", 55},
        {"1,234", 55},
        {"70 ", 55},
        {"+70", 55},
        {"7e2", 55},
        {"-70", 55},
        {"4294967366", 55},           // 2^32 + 70: not 70
        {"4294967296", 55},           // 2^32
        {"2147483648", 55},           // one past the largest best score
        {"2147483647", 2147483647},   // the largest
        {"9223372036854775808", 55},  // past 64 bits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(no score)");
        LinkWorld t;
        if (c.text) t.games.playerScore = c.text;
        t.start(local);
        // Two answers are needed, in this order: the first completes the sign-in, which sends the
        // query, and the second brings the score.
        t.games.answer();  // signed in: the query goes out
        t.games.answer();  // its result
        EXPECT_EQ(Variables::instance->GetBestScore(), c.best);
        if (c.best == 55) {
            EXPECT_EQ(t.saveText(), local) << "nothing is written";
        } else {
            EXPECT_EQ(t.saved()["bestScore"], c.best);
        }
    }
}

TEST(GameCenterTest, AFailedQueryMergesNothing) {
    LinkWorld w;
    // The score of 70 would beat 55, so only the invalid result can keep it from being merged.
    w.games.queryValid = false;
    w.games.playerScore = "70";
    w.start(R"({"bestScore":55})");
    w.games.answer();
    w.games.answer();
    EXPECT_EQ(Variables::instance->GetBestScore(), 55);
}

TEST(GameCenterTest, AnswersAfterTheSceneIsGoneFindNobody) {
    LinkWorld w;
    w.games.playerScore = "70";
    w.start(R"({"bestScore":55})");
    w.engine.registerScene("Other", [](engine::Scene&) {});
    // The sign-in is still unanswered here. Its answer must not reach the destroyed link, and the
    // missing loadScores shows that nothing acted on it.
    w.engine.scenes().loadNow("Other");  // the link goes with its scene
    w.games.answer();
    EXPECT_EQ(w.games.count("loadScores"), 0);
}

TEST(GameCenterTest, HighScoreAndLeaderboardButtonReportTheBestThenShowTheBoard) {
    LinkWorld w;
    w.start(R"({"bestScore":3000000})");
    w.link->SubmitHighScore();
    w.link->ClickButtonLeaderboard();
    // The sign-in was never answered, yet the reports and the board request still go out. The
    // first reportScore comes from SubmitHighScore, the second from the button, which reports
    // before it shows the board.
    EXPECT_EQ(w.games.ops(), (std::vector<std::string>{"authenticate", "reportScore", "reportScore",
                                                       "showLeaderboard"}));
    // Starts at 1 because call 0 is the sign-in, which is not about a leaderboard.
    for (size_t i = 1; i < w.games.calls.size(); ++i) {
        EXPECT_EQ(w.games.calls[i].id, GPGSIds::leaderboard_leaderboard);
    }
    EXPECT_EQ(w.games.calls[1].score, 3000000);
}

TEST(GPGSIdsTest, FourDistinctIdentifiersOfEighteenCharacters) {
    const std::vector<std::string> ids = {
        GPGSIds::leaderboard_leaderboard, GPGSIds::achievement_score_150,
        GPGSIds::achievement_score_50, GPGSIds::achievement_score_100};
    for (const auto& id : ids) {
        EXPECT_EQ(id.size(), 18u) << id;
        EXPECT_TRUE(std::all_of(id.begin(), id.end(), [](char ch) { return std::isalnum(ch); }));
    }
    // A set drops duplicates, so four entries mean that no two identifiers are the same.
    EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), 4u);
}

}  // namespace
