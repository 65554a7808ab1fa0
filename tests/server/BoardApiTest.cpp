// The board's HTTP API end to end, on loopback, over SQLite and over PostgreSQL.

#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <thread>

#include "BoardHarness.h"
#include "server/Store.h"

using boardtest::BoardHarness;
using boardtest::FakeRun;
using nlohmann::json;

namespace {

constexpr std::int64_t kDay = 86400;

class BoardApiTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        url = boardtest::freshDatabase(GetParam(), dir);
        if (!url)
            GTEST_SKIP() << "no PostgreSQL cluster for the tests (tests/server/pg_cluster.sh)";
    }
    std::unique_ptr<BoardHarness> start(board::ApiSettings api = BoardHarness::relaxed(),
                                        board::ReplaySettings replay = BoardHarness::quick()) {
        return std::make_unique<BoardHarness>(*url, api, replay);
    }
    FakeRun scored(std::int64_t score) {
        FakeRun r;
        r.claim = r.score = score;
        r.claimFloors = r.floors = static_cast<int>(score) + 3;
        r.seed = static_cast<std::uint32_t>(++seed);
        return r;
    }
    std::int64_t submitSettled(BoardHarness& b, int who, const FakeRun& run,
                               const std::string& state) {
        const json sent = b.submit(who, run);
        EXPECT_EQ(sent["status"], 202) << sent.dump();
        const std::int64_t id = sent.value("run", std::int64_t{0});
        const json got = b.settled(who, id);
        EXPECT_EQ(got["state"], state) << got.dump();
        return id;
    }
    TempDir dir;
    std::optional<std::string> url;
    int seed = 100;
};

// Sends raw bytes on a fresh connection (then half-closes it) and returns what came back.
std::string rawExchange(int port, const std::string& bytes) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::string answer;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        ::shutdown(fd, SHUT_WR);
        timeval wait{10, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        char buffer[4096];
        for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;)
            answer.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return answer;
}

std::vector<std::pair<std::string, std::int64_t>> namesAndScores(const json& rows) {
    std::vector<std::pair<std::string, std::int64_t>> out;
    for (const json& r : rows) out.emplace_back(r["name"], r["score"]);
    return out;
}

TEST_P(BoardApiTest, VerifiedRunsOfThreeAccountsMakeTheSharedBoard) {
    auto b = start();
    b->account(1, "Ann");
    b->account(2, "Bo-2");
    b->account(3, "Cy.x");
    // Ann's best is an old run: it counts for all time, not for this week or today.
    b->now -= 8 * kDay;
    submitSettled(*b, 1, scored(150), "verified");
    b->now += 8 * kDay;
    submitSettled(*b, 1, scored(30), "verified");
    submitSettled(*b, 2, scored(120), "verified");
    submitSettled(*b, 3, scored(80), "verified");
    submitSettled(*b, 3, scored(60), "verified");  // lower than Cy's best: one row a player

    const json all = b->board(0, "?span=all");
    EXPECT_EQ(namesAndScores(all["top"]), (std::vector<std::pair<std::string, std::int64_t>>{
                                              {"Ann", 150}, {"Bo-2", 120}, {"Cy.x", 80}}));
    EXPECT_FALSE(all.contains("player"));
    const json week = b->board(1, "?span=week&around=1");
    EXPECT_EQ(namesAndScores(week["top"]), (std::vector<std::pair<std::string, std::int64_t>>{
                                               {"Bo-2", 120}, {"Cy.x", 80}, {"Ann", 30}}));
    EXPECT_EQ(week["player"]["rank"], 3);
    EXPECT_EQ(namesAndScores(week["around"]),
              (std::vector<std::pair<std::string, std::int64_t>>{{"Cy.x", 80}, {"Ann", 30}}));
    const json top1 = b->board(3, "?top=1");
    EXPECT_EQ(top1["top"].size(), 1u);
    EXPECT_EQ(top1["player"]["rank"], 3);
    EXPECT_EQ(top1["player"]["date"], board::isoDate(b->now));

    // A renamed account shows its new name; achievements come from the replayed scores.
    b->account(2, "Bo Two");
    EXPECT_EQ(b->board(0)["top"][1]["name"], "Bo Two");
    const auto r = b->get("/v1/account", 2);
    ASSERT_TRUE(r);
    const json me = json::parse(r->body);
    ASSERT_EQ(me["achievements"].size(), 2u);
    EXPECT_EQ(me["achievements"][0]["id"], "Kq7Rz2VbW1LmN8xTAB");
    EXPECT_EQ(me["achievements"][1]["id"], "Kq7Rz2VbW1LmN8xTAC");
}

TEST_P(BoardApiTest, RunsTheReplayDisagreesWithAreKeptOffTheBoard) {
    auto b = start();
    b->account(1, "Ann");
    FakeRun raised = scored(42);
    raised.claim = 43;  // the replay reaches 42
    raised.claimFloors = raised.floors;
    const std::int64_t kept = submitSettled(*b, 1, raised, "mismatch");
    const json status = b->settled(1, kept);
    EXPECT_EQ(status["score"], 42);
    EXPECT_EQ(status["claimed"]["score"], 43);

    FakeRun reseeded = scored(42);
    json body = reseeded.submission();
    body["seed"] = reseeded.seed + 1;  // the request says another seed than its run
    const json sent = json::parse(b->post("/v1/runs", body.dump(), 1)->body);
    const json refused = b->settled(1, sent["run"]);
    EXPECT_EQ(refused["state"], "refused");
    EXPECT_EQ(refused["reason"], "the request's seed is not the run's");

    FakeRun badInputs = scored(42);
    badInputs.extra = "refuse=an_event_out_of_range";
    submitSettled(*b, 1, badInputs, "refused");

    FakeRun unknown = scored(42);
    unknown.version = "2.0.0";
    const json late = b->submit(1, unknown);
    EXPECT_EQ(late["status"], 422);
    EXPECT_EQ(late["reason"], "this server does not replay version 2.0.0");

    EXPECT_TRUE(b->board(1)["top"].empty());
    EXPECT_TRUE(b->board(1)["player"].is_null());
    const auto counts = b->store().counts();
    EXPECT_EQ(counts.mismatch, 1);
    EXPECT_EQ(counts.refused, 3);
    EXPECT_EQ(counts.verified, 0);
}

TEST_P(BoardApiTest, ReplaysPastTheirBoundsOrCrashingAreRefused) {
    board::ReplaySettings replay = BoardHarness::quick();
    replay.bounds.maxCpuSeconds = 0.5;
    replay.bounds.maxFrames = 1000;
    auto b = start(BoardHarness::relaxed(), replay);
    b->account(1, "Ann");
    FakeRun spins = scored(10);
    spins.extra = "spin=1";
    FakeRun crashes = scored(11);
    crashes.extra = "crash=1";
    FakeRun tooLong = scored(12);
    tooLong.frames = 1001;
    FakeRun writes = scored(14);
    writes.extra = "write=" + dir.file("written");
    const std::int64_t a = submitSettled(*b, 1, spins, "refused");
    const std::int64_t c = submitSettled(*b, 1, crashes, "refused");
    const std::int64_t l = submitSettled(*b, 1, tooLong, "refused");
    // The kernel stops it at its processor time, or (on a busy machine) its wall time ends first.
    EXPECT_THAT(b->settled(1, a)["reason"].get<std::string>(),
                ::testing::AnyOf("the replay passed its processor-time bound",
                                 "the replay passed its time bound"));
    EXPECT_EQ(b->settled(1, c)["reason"], "the replay stopped on signal 6");
    EXPECT_EQ(b->settled(1, l)["reason"], "the run passed its frame bound");
    const std::int64_t w = submitSettled(*b, 1, writes, "refused");
    EXPECT_EQ(b->settled(1, w)["reason"], "the replay tried to write a file");
    EXPECT_EQ(std::filesystem::exists(dir.file("written"))
                  ? std::filesystem::file_size(dir.file("written"))
                  : 0u,
              0u);
    submitSettled(*b, 1, scored(13), "verified");  // the server goes on
}

TEST_P(BoardApiTest, HostileRequestsGetClearErrorsAndChangeNothing) {
    board::ApiSettings api = BoardHarness::relaxed();
    api.maxBody = 4096;
    api.limits.maxRunBytes = 1024;
    auto b = start(api);
    b->account(1, "Ann");
    b->account(2, "Bo2");
    const std::int64_t own = submitSettled(*b, 2, scored(50), "verified");
    const std::string good = scored(60).submission().dump();
    json wrongType = scored(60).submission();
    wrongType["seed"] = "7";
    json negative = scored(60).submission();
    negative["score"] = -1;
    json bigRun = scored(60).submission();
    bigRun["run"] = boardtest::base64(std::string(1100, 'x'));
    json notBase64 = scored(60).submission();
    notBase64["run"] = "%%%";
    struct Case {
        const char* what;
        std::string method, path, body;
        int who;
        int status;
        const char* error;
    };
    const std::vector<Case> cases = {
        {"oversized body", "POST", "/v1/runs", std::string(5000, ' '), 1, 413, "too_large"},
        {"truncated JSON", "POST", "/v1/runs", good.substr(0, good.size() / 2), 1, 400,
         "bad_request"},
        {"not an object", "POST", "/v1/runs", "[1,2]", 1, 400, "bad_request"},
        {"a string for a number", "POST", "/v1/runs", wrongType.dump(), 1, 400, "bad_request"},
        {"a negative score", "POST", "/v1/runs", negative.dump(), 1, 400, "bad_request"},
        {"a run past its size", "POST", "/v1/runs", bigRun.dump(), 1, 400, "bad_request"},
        {"a run not base64", "POST", "/v1/runs", notBase64.dump(), 1, 400, "bad_request"},
        {"a forged token", "POST", "/v1/runs", good, 99, 401, "unauthorized"},
        {"no token", "POST", "/v1/runs", good, 0, 401, "unauthorized"},
        {"another's run", "GET", "/v1/runs/" + std::to_string(own), "", 1, 404, "not_found"},
        {"a run id past range", "GET", "/v1/runs/99999999999999999999", "", 1, 404, "not_found"},
        {"a bad span", "GET", "/v1/board?span=year", "", 0, 400, "bad_request"},
        {"a top past its bound", "GET", "/v1/board?top=100000", "", 0, 400, "bad_request"},
        {"a name with markup", "PUT", "/v1/account", R"({"name":"<b>x</b>"})", 1, 400,
         "bad_request"},
        {"a name too long", "PUT", "/v1/account", R"({"name":"abcdefghijklmnopq"})", 1, 400,
         "bad_request"},
        {"no such path", "GET", "/v2/board", "", 0, 404, "not_found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto r = c.method == "POST"  ? b->post(c.path, c.body, c.who)
                       : c.method == "PUT" ? b->put(c.path, c.body, c.who)
                                           : b->get(c.path, c.who);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, c.status) << r->body;
        const json body = json::parse(r->body, nullptr, false);
        EXPECT_EQ(body.value("error", ""), c.error) << r->body;
        EXPECT_FALSE(body.value("message", "").empty());
    }
    // A malformed Authorization header is no token at all.
    httplib::Client raw("127.0.0.1", b->port());
    const auto forged = raw.Get("/v1/account", {{"Authorization", "Bearer ../../etc/passwd"}});
    ASSERT_TRUE(forged);
    EXPECT_EQ(forged->status, 401);

    // Bytes that are not HTTP, a header past the library's bound and a body cut short are
    // answered 400 or, as the library may, the connection closes; nothing is taken.
    const auto refusedOrClosed = [](const std::string& answer) {
        return answer.empty() || (answer.rfind("HTTP/1.1 400", 0) == 0 &&
                                  answer.find("\"error\":\"bad_request\"") != std::string::npos);
    };
    const std::string auth = "Authorization: Bearer " + boardtest::token(1) + "\r\n";
    for (const std::string& bytes :
         {std::string("\x16\x03\x01 not HTTP at all\r\n\r\n"),
          "GET /v1/board HTTP/1.1\r\nX-Pad: " + std::string(9000, 'a') + "\r\n\r\n",
          "POST /v1/runs HTTP/1.1\r\nHost: x\r\n" + auth +
              "Content-Length: 1000\r\n\r\n{\"gameVer"}) {
        const std::string answer = rawExchange(b->port(), bytes);
        EXPECT_TRUE(refusedOrClosed(answer)) << bytes.substr(0, 40) << " got " << answer;
    }

    const auto counts = b->store().counts();
    EXPECT_EQ(counts.accounts, 2);
    EXPECT_EQ(counts.verified + counts.pending + counts.mismatch + counts.refused, 1);
    EXPECT_EQ(b->get("/health")->status, 200);
}

TEST_P(BoardApiTest, ASecondSendOfARunIsTheFirst) {
    auto b = start();
    b->account(1, "Ann");
    const FakeRun run = scored(70);
    const json first = b->submit(1, run);
    EXPECT_EQ(first["status"], 202);
    b->settled(1, first["run"]);
    const json again = b->submit(1, run);
    EXPECT_EQ(again["status"], 200);
    EXPECT_EQ(again["run"], first["run"]);
    EXPECT_EQ(again["state"], "verified");
    EXPECT_EQ(b->store().counts().verified, 1);
}

TEST_P(BoardApiTest, RateLimitsStopAFloodWithRetryAfter) {
    board::ApiSettings api = BoardHarness::relaxed();
    api.runsPerMinute = 1;
    api.runsBurst = 2;
    api.accountsPerMinute = 1;
    api.accountsBurst = 2;
    auto b = start(api);
    b->account(1, "Ann");
    b->account(2, "Bo2");
    const auto third = b->put("/v1/account", R"({"name":"Cy3"})", 3);
    ASSERT_TRUE(third);
    EXPECT_EQ(third->status, 429);
    EXPECT_EQ(third->get_header_value("Retry-After"), "10");
    b->account(1, "Ann Again");  // a rename is not a new account
    EXPECT_EQ(b->submit(1, scored(1))["status"], 202);
    EXPECT_EQ(b->submit(1, scored(2))["status"], 202);
    EXPECT_EQ(b->submit(1, scored(3))["status"], 429);
    EXPECT_EQ(b->submit(2, scored(4))["status"], 202);  // each account its own bucket

    board::ApiSettings tight = BoardHarness::relaxed();
    tight.addressPerMinute = 1;
    tight.addressBurst = 3;
    auto c = start(tight);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(c->board(0)["status"], 200);
    EXPECT_EQ(c->board(0)["status"], 429);
    EXPECT_EQ(c->get("/health")->status, 200);  // the probes are never limited
    EXPECT_NE(
        c->get("/metrics")->body.find("glowcrater_board_rate_limited_total{by=\"address\"} 1"),
        std::string::npos);
}

TEST_P(BoardApiTest, HealthAndMetricsSayWhatTheServerDid) {
    auto b = start();
    b->account(1, "Ann");
    submitSettled(*b, 1, scored(90), "verified");
    FakeRun raised = scored(90);
    raised.claim = 91;
    submitSettled(*b, 1, raised, "mismatch");
    const auto health = b->get("/health");
    ASSERT_TRUE(health);
    EXPECT_EQ(health->status, 200);
    const auto metrics = b->get("/metrics");
    ASSERT_TRUE(metrics);
    EXPECT_EQ(metrics->get_header_value("Content-Type"), "text/plain; version=0.0.4");
    for (const char* line :
         {"glowcrater_board_runs{state=\"verified\"} 1",
          "glowcrater_board_runs{state=\"mismatch\"} 1",
          "glowcrater_board_replays_total{outcome=\"verified\"} 1", "glowcrater_board_accounts 1",
          "glowcrater_board_http_requests_total{route=\"runs.submit\",status=\"202\"} 2",
          "glowcrater_board_replay_frames_total 1800"})
        EXPECT_NE(metrics->body.find(line), std::string::npos) << line << "\n" << metrics->body;
}

INSTANTIATE_TEST_SUITE_P(Stores, BoardApiTest, ::testing::Values("SQLite", "Postgres"),
                         [](const auto& info) { return info.param; });

}  // namespace
