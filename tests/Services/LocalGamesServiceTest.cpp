// The desktop games service: answers between frames, its board and achievements in its own
// file (kept across launches, a damaged one read as empty), the offline player, the
// leaderboard screen that holds the input until a tap or the back key, and the unlock toast.

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "GameWorld.h"
#include "Services/AchievementToast.h"
#include "Services/LeaderboardScreen.h"
#include "Services/LocalGamesService.h"
#include "TempDir.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Files.h"
#include "engine/render/UIText.h"

namespace {

using services::LeaderboardCollection;
using services::LeaderboardScoreData;
using services::LeaderboardStart;
using services::LeaderboardTimeSpan;
using services::SignInStatus;

// The whole world the service knows in these tests: one board and one achievement. Ids outside it,
// such as OTHER and UNKNOWNxxxxxxxxxxx below, stand for content of another game, which must be
// dropped on load or refused on report.
const GamesCatalogue kCatalogue{
    .leaderboards = {{"BOARDxxxxxxxxxxxxA", "All-time best scores"}},
    .achievements = {{"ACHIEVExxxxxxxxx50", "Hot Feet"}},
};
const std::string kBoard = "BOARDxxxxxxxxxxxxA";
const std::string kAchievement = "ACHIEVExxxxxxxxx50";
// 30 Dec 2026, noon UTC.
constexpr std::time_t kDay30 = 1798632000;

// One test's private engine, data folder and settable clock with a service on top. Requests are
// answered by a later engine frame, so the helpers make a request, run one frame and return what
// the callback heard. Members are destroyed in reverse order: the service goes before the engine
// it was built on, and the engine before the folder's holder, so keep this order when adding one.
struct ServiceWorld {
    explicit ServiceWorld(bool online = true, std::time_t now = kDay30) : clock(now) {
        // The log is shared by the whole process. Clearing it here keeps warnings of an earlier
        // world out of the tests that look for a warning, or for none.
        engine::Log::setEcho(false);
        engine::Log::clear();
        // The data path is set before the service is built, so the service's file lands in this
        // world's own folder and two worlds in one test do not share a board.
        engine.platform().setDataPath(dir.path);
        engine.registerScene("T", [](engine::Scene& s) { s.createObject("Thing"); });
        engine.scenes().loadNow("T");
        // The clock is read through this at each call, so a test can move time by changing the
        // member. The captured pointer also means a world has to stay where it was built.
        service = std::make_unique<LocalGamesService>(engine, kCatalogue, online, "",
                                                      [this] { return clock; });
    }
    void frame() { engine.frame(1.f / 60.f); }
    // The status is ignored on purpose of use: in an offline world the answer is NetworkError and
    // the player stays signed out, so calling this does not by itself promise a signed-in player.
    void signIn() {
        service->authenticate([](SignInStatus) {});
        frame();
    }
    // Returns the service's answer to one score. The flag starts false, so an answer that does not
    // come within the frame counts as a refusal. The callback writes to a local, which is why the
    // frame has to run before returning.
    bool report(std::int64_t score) {
        bool ok = false;
        service->reportScore(score, kBoard, [&ok](bool s) { ok = s; });
        frame();
        return ok;
    }
    // Asks for a single row centred on the player, so a filled board yields one score however many
    // it keeps. Without an answer the caller gets a default-made result.
    LeaderboardScoreData query() {
        LeaderboardScoreData out;
        service->loadScores(kBoard, LeaderboardStart::PlayerCentered, 1,
                            LeaderboardCollection::Public, LeaderboardTimeSpan::AllTime,
                            [&out](const LeaderboardScoreData& d) { out = d; });
        frame();
        return out;
    }
    std::string file() const { return dir.path + "/data/games-service.json"; }
    engine::GameObject* kept(const std::string& path) { return engine.scenes().kept().find(path); }
    // Gives the same empty string for a missing object, an object without a text and a blank text.
    // A check that some words are absent therefore passes on a missing label too, and needs a
    // second check that expects words.
    std::string textAt(const std::string& path) {
        engine::GameObject* o = kept(path);
        auto* t = o ? o->getComponent<engine::UIText>() : nullptr;
        return t ? t->text : "";
    }

    TempDir dir;
    std::time_t clock;
    engine::Engine engine{quietConfig()};
    std::unique_ptr<LocalGamesService> service;
};

TEST(LocalGamesServiceTest, AnswersComeBetweenFramesNeverFromTheCall) {
    ServiceWorld w;
    std::vector<SignInStatus> heard;
    w.service->authenticate([&heard](SignInStatus s) { heard.push_back(s); });
    EXPECT_TRUE(heard.empty());
    w.frame();
    EXPECT_EQ(heard, std::vector<SignInStatus>{SignInStatus::Success});
    // A second frame with no new request shows that the callback is dropped once it has been
    // answered.
    w.frame();
    EXPECT_EQ(heard.size(), 1u) << "once";

    // Offline, the answer takes the same route through a frame; only the status differs.
    ServiceWorld offline(false);
    heard.clear();
    offline.service->authenticate([&heard](SignInStatus s) { heard.push_back(s); });
    offline.frame();
    EXPECT_EQ(heard, std::vector<SignInStatus>{SignInStatus::NetworkError});
    EXPECT_FALSE(offline.report(70)) << "no reports without a signed-in player";
    EXPECT_FALSE(offline.query().valid);
    // Neither the refused report nor the failed query may create the file.
    EXPECT_FALSE(engine::files::exists(offline.file()));
}

TEST(LocalGamesServiceTest, BoardKeepsTheTenBestOnceEachWithTheirFirstDayAcrossLaunches) {
    // Declared outside the block so that it outlives the first world and carries that world's data
    // folder to the second.
    TempDir keep;
    {
        ServiceWorld w;
        w.signIn();
        EXPECT_TRUE(w.report(40));
        // 86400 seconds is one day: noon on 30 December becomes noon on 31 December, so the date
        // of a row tells which report it came from.
        w.clock += 86400;
        // With the 40 of the day before, the distinct scores above zero are 70, 40 and 20 down to
        // 12, eleven in all. Ten are kept, so 13 is the last. The 0 is still answered with true,
        // although it leaves no row.
        for (int s : {70, 40, 0, 12, 13, 14, 15, 16, 17, 18, 19, 20}) EXPECT_TRUE(w.report(s));
        const auto& rows = w.service->record().leaderboards.at(kBoard);
        ASSERT_EQ(rows.size(), LocalGamesService::kKeptScores);
        EXPECT_EQ(rows.front().score, 70);
        EXPECT_EQ(rows.front().date, "2026-12-31");
        EXPECT_EQ(rows[1].score, 40);
        EXPECT_EQ(rows[1].date, "2026-12-30") << "a score already there keeps its first day";
        EXPECT_EQ(rows.back().score, 13) << "0 is no result, 12 dropped off";
        // The copy is taken while the first world is still alive, so the board must already be on
        // disk after the reports and not only after a shutdown.
        std::filesystem::copy(w.dir.path + "/data", keep.path + "/data");
    }
    // A relaunch reads the same board: the player's own score is the best, as plain text.
    ServiceWorld again;
    // The copy below fails if a file of the same name is already there, so the target is removed
    // first; removing a folder that does not exist is no error. The service was built before the
    // file is put in place, so it has to read its file later than its construction.
    std::filesystem::remove_all(again.dir.path + "/data");
    std::filesystem::copy(keep.path + "/data", again.dir.path + "/data");
    again.signIn();
    const auto data = again.query();
    ASSERT_TRUE(data.valid);
    ASSERT_TRUE(data.playerScore);
    EXPECT_EQ(data.playerScore->formattedValue, "70");
    EXPECT_EQ(data.playerScore->rank, 1);
    EXPECT_EQ(data.scores.size(), 1u);
}

// What a damaged file keeps: every readable row and achievement stands, each mended member
// says so; a file that is not taken whole is set aside before the next save, one kept from us by
// its permissions is never replaced.
TEST(LocalGamesServiceTest, DamagedFileKeepsWhatCanBeReadAndLosesNothingAtTheNextSave) {
    // The common opening of the board cases. It leaves two objects open, so a case closes its row
    // list and then both braces; the case marked as cut short leaves those braces out.
    const std::string board = R"({"leaderboards": {"BOARDxxxxxxxxxxxxA": )";
    // One file text and what must come of it, both at load and at the next save.
    struct Case {
        std::string text;
        std::vector<BoardEntry> rows;  // what loads, best first
        const char* says;              // a warning, or none for a file taken whole
        bool setAside;
        // The errno that reading the file is made to fail with; 0 lets the read go through.
        int readFault = 0;
        // The state expected for the known achievement; when it is not set, achievements are not
        // compared for that case.
        std::optional<AchievementState> achievement = std::nullopt;
    };
    // Bad values are either mended or dropped. 1.5 becomes 1, 42.0 is taken as 42 and sorts above
    // it, and 18446744073709551615 is brought down to the largest signed 64-bit value. A score of
    // -1, a score in quotes and a bare 7 lose their row, while the good row beside them stays. A
    // date of "yesterday" is damage and leaves the day blank, yet a row with no date at all is
    // accepted as whole. Progress 250 becomes 100.
    const Case cases[] = {
        {"not json", {}, "is damaged (not JSON)", true},
        {"[]", {}, "is damaged (not a JSON object)", true},
        {board + R"([{"score": 5, "date": "2026-01-01"})", {}, "is damaged", true},  // cut short
        {R"({"leaderboards": []})", {}, "leaderboards was [], not a set of boards", true},
        {board + R"([{"score": -1, "date": "2026-01-01"}, {"score": 3, "date": "2026-01-02"}]}})",
         {{3, "2026-01-02"}},
         "a score of BOARDxxxxxxxxxxxxA was -1",
         true},
        {board +
             R"([{"score": 1.5, "date": "2026-01-01"}, {"score": 42.0, "date": "2026-01-02"}]}})",
         {{42, "2026-01-02"}, {1, "2026-01-01"}},
         "was 1.5: it takes 1",
         true},
        {board + R"([{"score": 18446744073709551615, "date": "2026-01-01"}]}})",
         {{INT64_MAX, "2026-01-01"}},
         "it takes 9223372036854775807",
         true},
        {board +
             R"([{"score": "12", "date": "2026-01-01"}, 7, {"score": 6, "date": "2026-01-03"}]}})",
         {{6, "2026-01-03"}},
         "a row of BOARDxxxxxxxxxxxxA was 7",
         true},
        {board + R"([{"score": 5, "date": "yesterday"}]}})",
         {{5, ""}},
         "its day is not known",
         true},
        {board + R"([{"score": 5}]}})", {{5, ""}}, nullptr, false},  // a day not known
        {R"({"achievements": {"ACHIEVExxxxxxxxx50": {"progress": "all", "unlocked": 1}}})",
         {},
         "the progress of achievement ACHIEVExxxxxxxxx50 was \"all\": it takes 0",
         true,
         0,
         AchievementState{0.0, true, ""}},
        {R"({"achievements": {"ACHIEVExxxxxxxxx50": {"progress": 250, "date": "2026-02-30"}}})",
         {},
         "unlocked flag of achievement ACHIEVExxxxxxxxx50 was missing: it takes true",
         true,
         0,
         AchievementState{100.0, true, "2026-02-30"}},
        {board + R"([{"score": 5, "date": "2026-01-01"}]}})",
         {},
         "nothing is saved to it",
         false,
         EACCES},
        {board + R"([{"score": 5, "date": "2026-01-01"}]}})", {}, "Input/output error", true, EIO},
        // Taken whole: boards the game does not know are left out, as are rows it never shows.
        {R"({"leaderboards": {"OTHER": [{"score": 99, "date": "2026-01-01"}], )"
         R"("BOARDxxxxxxxxxxxxA": [{"score": 4, "date": "2026-01-04"}]}, )"
         R"("achievements": {"OTHER": {"progress": 5, "unlocked": false}}})",
         {{4, "2026-01-04"}},
         nullptr,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ServiceWorld w;
        std::filesystem::create_directories(w.dir.path + "/data");
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before the service reads it.
        std::ofstream(w.file()) << c.text;
        w.signIn();
        // The fault covers only the call to record(), which is where the file gets loaded; the
        // sign-in before it must not have read it already. It is cleared at once so that the
        // test's own reads below work.
        engine::files::injectReadFault(c.readFault);
        const auto& record = w.service->record();
        engine::files::injectReadFault(0);
        // A board with nothing readable may be absent from the record or present with no rows;
        // both count as empty here.
        const auto rows = record.leaderboards.find(kBoard);
        EXPECT_EQ(rows == record.leaderboards.end() ? std::vector<BoardEntry>{} : rows->second,
                  c.rows);
        EXPECT_FALSE(record.leaderboards.count("OTHER") || record.achievements.count("OTHER"));
        if (c.achievement) {
            EXPECT_EQ(record.achievements.at(kAchievement), *c.achievement);
        }
        if (c.says) {
            EXPECT_TRUE(engine::Log::contains(engine::LogLevel::Warning, c.says));
        } else {
            EXPECT_FALSE(engine::Log::contains(engine::LogLevel::Warning, ""));
        }

        // 9 occurs in no case's rows, so this report always adds a row and forces a save. Only the
        // file withheld by its permissions makes the report fail.
        EXPECT_EQ(w.report(9), c.readFault != EACCES);
        const std::string after = engine::files::read(w.file()).value();
        int aside = 0;
        for (const auto& e : std::filesystem::directory_iterator(w.dir.path + "/data")) {
            // Searching backwards from position 0 can match only at the start, so this asks
            // whether the path begins with the file's name followed by the damaged suffix.
            if (e.path().string().rfind(w.file() + ".damaged-", 0) == 0) {
                ++aside;
                // The file set aside has to hold the original bytes, not the mended content.
                EXPECT_EQ(engine::files::read(e.path().string()).value(), c.text);
            }
        }
        EXPECT_EQ(aside, c.setAside ? 1 : 0);
        // Here the old text is still in place and has no 9 in it, so the checks on the newly
        // written file do not apply.
        if (c.readFault == EACCES) {
            EXPECT_EQ(after, c.text) << "never replaced";
            continue;
        }
        const auto j = nlohmann::json::parse(after);
        const auto& written = j["leaderboards"][kBoard];
        // No case loads more than two rows, so the limit on kept scores does not interfere: the
        // file with 1.5 and 42.0 loads two rows and is written back with three.
        EXPECT_EQ(written.size(), c.rows.size() + 1);
        EXPECT_TRUE(std::any_of(written.begin(), written.end(),
                                [](const auto& row) { return row["score"] == 9; }));
    }
}

// A file swollen with boards of other games is read in a moment, written back compact with
// only this game's board and the rows it shows, and stays within what the reader accepts.
TEST(LocalGamesServiceTest, SwollenFileShrinksToWhatTheGameKnows) {
    ServiceWorld w;
    std::filesystem::create_directories(w.dir.path + "/data");
    {
        std::ofstream out(w.file());
        out << R"({"leaderboards": {)";
        std::string rows;
        // Fifty rows per board, scored 1000 to 1049 from worst to best, so the reader cannot just
        // take the first ten.
        for (int r = 0; r < 50; ++r) {
            rows += std::string(r ? ", " : "") + R"({"score": )" + std::to_string(1000 + r) +
                    R"(, "date": "2026-01-01"})";
        }
        // Each board's rows come to about 1950 bytes, and 6800 of them give a little over 13
        // million. The known board is written last, behind all the others.
        for (int b = 0; b < 6800; ++b) out << "\"OTHER" << b << "\": [" << rows << "], ";
        out << "\"" << kBoard << "\": [" << rows << "]}}";
    }
    ASSERT_GT(std::filesystem::file_size(w.file()), 13'000'000u);
    w.signIn();
    // 5000 beats the loaded rows and goes to the front; 1049 down to 1041 fill the other nine
    // places.
    EXPECT_TRUE(w.report(5000));
    const std::string text = engine::files::read(w.file()).value();
    EXPECT_LT(text.size(), 2000u);
    EXPECT_EQ(text.find('\n'), text.size() - 1) << "compact: one line";
    const auto j = nlohmann::json::parse(text);
    EXPECT_EQ(j["leaderboards"].size(), 1u);
    EXPECT_EQ(j["leaderboards"][kBoard].size(), LocalGamesService::kKeptScores);
    EXPECT_EQ(j["leaderboards"][kBoard][0]["score"], 5000);

    // The writer never leaves a file its reader would refuse: the old one stays.
    GamesRecord huge;
    // The board's name alone is as long as the limit, so with its quotes, braces and row the text
    // is certain to exceed it.
    huge.leaderboards[std::string(kMaxGamesFileBytes, 'x')] = {{1, "2026-01-01"}};
    EXPECT_FALSE(saveGamesRecord(huge, w.file()));
    EXPECT_EQ(engine::files::read(w.file()).value(), text);
}

TEST(LocalGamesServiceTest, FirstUnlockIsSavedAndToastedOnce) {
    ServiceWorld w;
    w.signIn();
    std::vector<bool> answers;
    // Answers pile up in call order across the whole test and are compared once at the end.
    auto progress = [&](const std::string& id, double p) {
        w.service->reportProgress(id, p, [&answers](bool ok) { answers.push_back(ok); });
        w.frame();
    };
    progress(kAchievement, 100.0);
    // Stops the test here if the toast was not built, since the next line dereferences it.
    ASSERT_NE(w.kept("GamesServiceToast"), nullptr);
    EXPECT_TRUE(w.kept("GamesServiceToast")->activeSelf());
    EXPECT_EQ(w.textAt("GamesServiceToast/Card/Name"), "Hot Feet");
    EXPECT_EQ(w.textAt("GamesServiceToast/Card/Title"), "Achievement unlocked");
    const auto j = nlohmann::json::parse(engine::files::read(w.file()).value());
    EXPECT_EQ(j["achievements"][kAchievement]["unlocked"], true);

    // It slides away after a moment and does not come back for the same achievement.
    for (int i = 0; i < 60 * 4; ++i) w.frame();
    EXPECT_FALSE(w.kept("GamesServiceToast")->activeSelf());
    // Reporting an unlocked achievement again is still answered with true; only the toast stays
    // away.
    progress(kAchievement, 100.0);
    EXPECT_FALSE(w.kept("GamesServiceToast")->activeSelf());

    progress("UNKNOWNxxxxxxxxxxx", 100.0);
    // Not-a-number is refused even though this achievement is already unlocked.
    progress(kAchievement, std::nan(""));
    EXPECT_EQ(answers, (std::vector<bool>{true, true, false, false}));
}

TEST(LocalGamesServiceTest, WhileItMayNotWriteItKeepsTheRecordForTheRunAndLeavesTheFile) {
    ServiceWorld w;
    bool mayWrite = true;
    // The service asks this function again later, so changing the flag after the first save is
    // enough to stop further writing.
    w.service->setMayWrite([&mayWrite] { return mayWrite; });
    w.signIn();
    EXPECT_TRUE(w.report(40));
    const std::string before = engine::files::read(w.file()).value();

    mayWrite = false;
    // Success here means that the record took the score, not that it reached the disk.
    EXPECT_TRUE(w.report(70));
    bool unlocked = false;
    w.service->reportProgress(kAchievement, 100.0, [&unlocked](bool ok) { unlocked = ok; });
    w.frame();
    EXPECT_TRUE(unlocked);
    EXPECT_EQ(engine::files::read(w.file()).value(), before);
    // The folder holds the one file and nothing else: no temporary and no file set aside was left
    // next to it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(w.dir.path + "/data"), {}), 1);
    // The run itself still shows what it did.
    EXPECT_EQ(w.query().playerScore->formattedValue, "70");
    EXPECT_TRUE(w.service->record().achievements.at(kAchievement).unlocked);
}

TEST(LocalGamesServiceTest, LeaderboardScreenHoldsTheInputUntilATapOrTheBackKey) {
    ServiceWorld w;
    w.signIn();
    w.report(70);
    // The finger that opened the board is still down when it opens: its release is no tap.
    w.engine.input().push({engine::RawKind::TouchDown, 1, {500.f, 500.f}});
    w.frame();
    w.service->showLeaderboard(kBoard);
    w.frame();
    EXPECT_TRUE(w.kept("GamesServiceLeaderboard")->activeSelf());
    EXPECT_EQ(w.textAt("GamesServiceLeaderboard/Panel/Row0/Score"), "70");
    EXPECT_EQ(w.textAt("GamesServiceLeaderboard/Panel/Row0/Date"), "30 Dec 2026");
    EXPECT_TRUE(w.kept("GamesServiceLeaderboard/Panel/Row0/You")->activeSelf());
    // The mark for the player belongs to the row of their own score, and there is only one score
    // on this board.
    EXPECT_FALSE(w.kept("GamesServiceLeaderboard/Panel/Row1/You")->activeSelf());
    // Finger 1 went down before the board opened, so lifting it must leave the board up.
    w.engine.input().push({engine::RawKind::TouchUp, 1, {500.f, 500.f}});
    w.frame();
    EXPECT_TRUE(w.kept("GamesServiceLeaderboard")->activeSelf());

    // While it is up the game sees no touch and no back key.
    w.engine.input().push({engine::RawKind::TouchDown, 2, {500.f, 500.f}});
    w.frame();
    EXPECT_TRUE(w.engine.input().touches().empty());
    w.engine.input().push({engine::RawKind::TouchUp, 2, {500.f, 500.f}});
    w.frame();
    EXPECT_FALSE(w.kept("GamesServiceLeaderboard")->activeSelf()) << "a tap closes it";
    // One frame runs after the closing one, so the back key below meets a board that is already
    // gone.
    w.frame();
    w.engine.input().push({engine::RawKind::Back, 0, {}});
    w.frame();
    EXPECT_TRUE(w.engine.input().backPressed()) << "the game has the input back";

    w.service->showLeaderboard(kBoard);
    w.frame();
    // The same press has to do one thing only: close the board without also reaching the game,
    // which might act on it as its own back key.
    w.engine.input().push({engine::RawKind::Back, 0, {}});
    w.frame();
    EXPECT_FALSE(w.engine.input().backPressed()) << "the back key that closes it is its own";
    EXPECT_FALSE(w.kept("GamesServiceLeaderboard")->activeSelf());
}

TEST(LocalGamesServiceTest, OfflineOrEmptyBoardSaysSoInsteadOfRows) {
    ServiceWorld empty;
    empty.signIn();
    empty.service->showLeaderboard(kBoard);
    empty.frame();
    EXPECT_EQ(empty.textAt("GamesServiceLeaderboard/Panel/Message"), "No scores yet");
    EXPECT_FALSE(empty.kept("GamesServiceLeaderboard/Panel/Row0")->activeSelf());

    ServiceWorld offline(false);
    // This sign-in ends in NetworkError, so the board opens for a player who is not signed in.
    offline.signIn();
    offline.service->showLeaderboard(kBoard);
    offline.frame();
    EXPECT_EQ(offline.textAt("GamesServiceLeaderboard/Panel/Message"), "You are offline");
    // It says what the player can do, and asks for no sign-in there is no way to make.
    const std::string detail = offline.textAt("GamesServiceLeaderboard/Panel/Detail");
    EXPECT_EQ(detail.find("Sign in"), std::string::npos) << detail;
    // This check also proves that the label has text; the one above would pass on an empty string.
    EXPECT_NE(detail.find("when the games service is back"), std::string::npos) << detail;
}

}  // namespace
