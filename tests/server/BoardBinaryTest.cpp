// glowcrater-board as it is run: serving on a port it picks, backing up its SQLite file while
// it serves, printing the board with --top, stopping on SIGTERM, refusing bad settings, and
// replaying recorded runs with the real replayer.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>
#include <tuple>

#include "BoardHarness.h"
#include "Services/RunRecord.h"
#include "server/Subprocess.h"

namespace {

using nlohmann::json;

std::string slurp(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The server in the background, its output in files of the test's folder.
pid_t startServer(const std::vector<std::string>& args, const std::string& log) {
    const pid_t pid = fork();
    if (pid == 0) {
        const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(fd, STDOUT_FILENO);
        dup2(fd, STDERR_FILENO);
        std::vector<std::string> copy = args;
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(BOARD_BINARY));
        for (std::string& a : copy) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(BOARD_BINARY, argv.data());
        _exit(127);
    }
    return pid;
}

// Stops the server when the test ends, whichever assertion ended it.
struct Reaper {
    pid_t pid;
    ~Reaper() {
        if (pid > 0 && ::kill(pid, SIGKILL) == 0) waitpid(pid, nullptr, 0);
    }
};

int waitPort(const std::string& file) {
    for (int i = 0; i < 500; ++i) {
        const std::string text = slurp(file);
        if (!text.empty() && text.back() == '\n') return std::stoi(text);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return 0;
}

board::ChildResult run(const std::vector<std::string>& args) {
    std::vector<std::string> argv = {BOARD_BINARY};
    argv.insert(argv.end(), args.begin(), args.end());
    board::ChildLimits limits;
    limits.wall = std::chrono::seconds(30);
    return board::runChild(argv, {}, limits);
}

TEST(BoardBinary, ServesBacksUpWhileServingPrintsTheBoardAndStopsOnSigterm) {
    TempDir dir;
    const std::string db = "sqlite:" + dir.file("board.db");
    std::ofstream(dir.file("board.conf")) << "# the tests' server\nreplay-workers = 2\n"
                                          << "replayer = " << boardtest::fakeReplayer() << "\n"
                                          << "rate-runs = 1000\nburst-runs = 1000\n";
    const pid_t pid = startServer({"--config", dir.file("board.conf"), "--db", db, "--listen",
                                   "127.0.0.1:0", "--port-file", dir.file("port")},
                                  dir.file("server.log"));
    Reaper reaper{pid};
    const int port = waitPort(dir.file("port"));
    ASSERT_GT(port, 0) << slurp(dir.file("server.log"));
    httplib::Client client("127.0.0.1", port);
    const std::vector<std::pair<int, std::string>> players = {{1, "Ann"}, {2, "Bo2"}, {3, "Cy3"}};
    for (const auto& [who, name] : players) {
        const httplib::Headers auth = {{"Authorization", "Bearer " + boardtest::token(who)}};
        ASSERT_EQ(client.Put("/v1/account", auth, json{{"name", name}}.dump(), "application/json")
                      ->status,
                  201);
        boardtest::FakeRun r;
        r.seed = static_cast<std::uint32_t>(who);
        r.claim = r.score = 10 * who;
        ASSERT_EQ(client.Post("/v1/runs", auth, r.submission().dump(), "application/json")->status,
                  202);
    }
    // Backups taken while runs are replayed and written are whole databases.
    for (int i = 0; i < 20; ++i) {
        const auto b = run({"--db", db, "--backup", dir.file("copy.db")});
        ASSERT_TRUE(b.exited && b.status == 0) << b.out;
        const auto top = run({"--db", "sqlite:" + dir.file("copy.db"), "--top", "10"});
        ASSERT_EQ(top.status, 0);
        if (std::count(top.out.begin(), top.out.end(), '\n') == 4) break;  // all three replayed
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    const auto top = run({"--db", "sqlite:" + dir.file("copy.db"), "--top", "2"});
    const std::string today =
        board::isoDate(std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count());
    EXPECT_EQ(top.out,
              "rank\tname\tscore\tdate\n1\tCy3\t30\t" + today + "\n2\tBo2\t20\t" + today + "\n");

    ASSERT_EQ(kill(pid, SIGTERM), 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    reaper.pid = 0;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << slurp(dir.file("server.log"));
    const std::string log = slurp(dir.file("server.log"));
    EXPECT_NE(log.find("\"event\":\"stopped\""), std::string::npos);
    // Secrets stay out of the log: a token's digits appear nowhere.
    EXPECT_EQ(log.find(boardtest::token(1)), std::string::npos);
    EXPECT_EQ(log.find(boardtest::token(1).substr(50)), std::string::npos);
}

TEST(BoardBinary, BadSettingsStopItWithOneClearLine) {
    TempDir dir;
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* says;
    };
    std::ofstream(dir.file("bad.conf")) << "listen = nowhere\n";
    const std::vector<Case> cases = {
        {{"--top", "3"}, 2, "--db sqlite:PATH or --db postgresql://... is needed"},
        {{"--db", "mysql://x", "--top", "3"}, 1, "unknown kind of database"},
        {{"--db", "sqlite:" + dir.file("no/such/folder/db"), "--top", "3"}, 1, "cannot open"},
        {{"--db", "sqlite:" + dir.file("a.db"), "--listen", "127.0.0.1:99999"}, 2, "HOST:PORT"},
        {{"--db", "sqlite:" + dir.file("a.db"), "--frobnicate"}, 2, "unknown option --frobnicate"},
        {{"--db", "sqlite:" + dir.file("a.db")}, 2, "--replayer PROGRAM is needed"},
        {{"--config", dir.file("bad.conf")}, 2, "bad.conf:1: listen takes HOST:PORT"},
        {{"--db", "sqlite:" + dir.file("a.db"), "--top", "1", "--max-cpu-seconds", "100"},
         2,
         "--lease-seconds must pass a replay's wall-time bound"},
        {{"--db", "sqlite:" + dir.file("a.db"), "--replayer", "/bin/false"},
         1,
         "did not list its versions"},
        {{"--db", "postgresql://board:hunter2@127.0.0.1:1/none", "--top", "1"},
         1,
         "database unreachable"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> argv = {"/bin/sh", "-c", "exec \"$0\" \"$@\" 2>&1", BOARD_BINARY};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        board::ChildLimits limits;
        limits.wall = std::chrono::seconds(30);
        const auto r = board::runChild(argv, {}, limits);
        SCOPED_TRACE(c.says);
        EXPECT_TRUE(r.exited);
        EXPECT_EQ(r.status, c.status) << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("hunter2"), std::string::npos) << "a password was logged";
    }
}

// The request the game sends for a recorded run: the record's fields and its bytes.
json submissionOf(const services::RunRecord& run) {
    const auto bytes = services::encodeRun(run);
    return {{"gameVersion", run.gameVersion},
            {"seed", run.seed},
            {"screenWidth", run.screenWidth},
            {"screenHeight", run.screenHeight},
            {"artDensity", run.artDensity},
            {"alien", run.alien},
            {"score", run.score},
            {"floors", run.floors},
            {"run", boardtest::base64(std::string(bytes.begin(), bytes.end()))}};
}

TEST(BoardBinary, TheRealReplayerRanksARecordedRunAndKeepsARaisedClaimOffTheBoard) {
    const std::string bytes = slurp(BOARD_RECORDED_RUN);
    services::RunRecord recorded;
    std::string why;
    ASSERT_TRUE(services::decodeRun(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                    bytes.size(), recorded, why))
        << why;
    services::RunRecord raised = recorded;
    raised.score += 1;

    TempDir dir;
    std::ofstream(dir.file("board.conf")) << "replayer = " << BOARD_REPLAYER << "\n";
    const pid_t pid =
        startServer({"--config", dir.file("board.conf"), "--db", "sqlite:" + dir.file("board.db"),
                     "--listen", "127.0.0.1:0", "--port-file", dir.file("port")},
                    dir.file("server.log"));
    Reaper reaper{pid};
    const int port = waitPort(dir.file("port"));
    ASSERT_GT(port, 0) << slurp(dir.file("server.log"));
    httplib::Client client("127.0.0.1", port);

    // Ann submits the run as recorded, Bob the same inputs claiming a point more.
    const std::vector<std::tuple<int, std::string, services::RunRecord, std::string>> players = {
        {1, "Ann", recorded, "verified"}, {2, "Bob", raised, "mismatch"}};
    for (const auto& [who, name, run, expected] : players) {
        SCOPED_TRACE(name);
        const httplib::Headers auth = {{"Authorization", "Bearer " + boardtest::token(who)}};
        ASSERT_EQ(client.Put("/v1/account", auth, json{{"name", name}}.dump(), "application/json")
                      ->status,
                  201);
        const auto posted =
            client.Post("/v1/runs", auth, submissionOf(run).dump(), "application/json");
        ASSERT_EQ(posted->status, 202) << posted->body;
        const std::string path = "/v1/runs/" + json::parse(posted->body)["run"].dump();
        json state;
        for (int i = 0; i < 1000; ++i) {
            state = json::parse(client.Get(path, auth)->body);
            if (state["state"] != "pending") break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_EQ(state["state"], expected) << state.dump() << slurp(dir.file("server.log"));
        // Both replays end where the recording did, whatever was claimed.
        EXPECT_EQ(state["score"], recorded.score);
        EXPECT_EQ(state["floors"], recorded.floors);
        EXPECT_EQ(state["frames"], recorded.frames.size());
    }
    const json board = json::parse(client.Get("/v1/board")->body);
    ASSERT_EQ(board["top"].size(), 1u) << board.dump();
    EXPECT_EQ(board["top"][0]["name"], "Ann");
    EXPECT_EQ(board["top"][0]["score"], recorded.score);
}

}  // namespace
