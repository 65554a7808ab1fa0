/*
 * Runs a whole board server inside the test's own process. The store, verifier, replay workers and
 * HTTP API are built in that order, because each later part is handed references to earlier ones,
 * and one thread then serves requests that the test sends over loopback. A FakeRun becomes a line
 * of text, then base64, then the JSON body of a submission, and settled polls until that run has
 * left the pending state. Workers and API share a clock that reads `now`, so server time moves
 * only when a test changes it.
 */
#include "BoardHarness.h"

#include <gtest/gtest.h>
#include <sodium.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <pqxx/pqxx>

#include "server/Hashes.h"

namespace boardtest {

// claim and claimfloors are what the player says, score and floors what the replay ends at. With
// the defaults both pairs are 42 and 40, so the run verifies; setting claim to 50 alone leaves
// score=42 and gives a mismatch.
std::string FakeRun::text() const {
    std::string t =
        "v=" + version + " seed=" + std::to_string(seed) + " w=" + std::to_string(width) +
        " h=" + std::to_string(height) + " d=" + std::to_string(density) +
        " alien=" + std::to_string(alien) + " claim=" + std::to_string(claim) +
        " claimfloors=" + std::to_string(claimFloors) + " score=" + std::to_string(score) +
        " floors=" + std::to_string(floors) + " frames=" + std::to_string(frames);
    // extra may hold several words, since the replayer splits at white space. A word without '='
    // makes it refuse the whole text as not a run.
    if (!extra.empty()) t += " " + extra;
    return t;
}

// score and floors carry the claimed values, not the replay's; the replay's end travels only
// inside the encoded text.
nlohmann::json FakeRun::submission() const {
    return {{"gameVersion", version}, {"seed", seed},          {"screenWidth", width},
            {"screenHeight", height}, {"artDensity", density}, {"alien", alien},
            {"score", claim},         {"floors", claimFloors}, {"run", base64(text())}};
}

std::string token(int who) {
    char text[65];
    // Zero padding keeps the length at 64 for every `who`, and the 65th byte holds the terminator:
    // 26 gives 62 zeros and then "1a".
    std::snprintf(text, sizeof text, "%064x", who);
    return text;
}

std::string base64(const std::string& bytes) {
    // The length sodium reports includes a terminating NUL: 3 bytes need 5, four characters and
    // the NUL, which pop_back then drops.
    std::string out(sodium_base64_encoded_len(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(bytes.data()),
                      bytes.size(), sodium_base64_VARIANT_ORIGINAL);
    out.pop_back();
    return out;
}

std::string fakeReplayer() {
    return BOARD_FAKE_REPLAYER;
}

std::optional<std::string> freshDatabase(const std::string& kind, const TempDir& dir) {
    if (kind == "SQLite") return "sqlite:" + dir.file("board.db");
    // The cluster's socket folder and user, written by pg_cluster.sh.
    const char* file = std::getenv("GLOWCRATER_TEST_PG_FILE");
    if (!file) return std::nullopt;
    std::ifstream in(file);
    std::string socketDir, user;
    if (!(in >> socketDir >> user)) return std::nullopt;
    static std::atomic<int> made{0};
    // The process id keeps test processes on one cluster apart, and the counter keeps apart the
    // databases made within one process.
    const std::string name = "board_" + std::to_string(::getpid()) + "_" + std::to_string(++made);
    const std::string where = "?host=" + socketDir + "&user=" + user;
    pqxx::connection admin("postgresql:///postgres" + where);
    // PostgreSQL refuses CREATE DATABASE inside a transaction block, hence the nontransaction.
    pqxx::nontransaction n(admin);
    n.exec("CREATE DATABASE " + admin.quote_name(name));
    return "postgresql:///" + name + where;
}

board::ApiSettings BoardHarness::relaxed() {
    board::ApiSettings s;
    s.addressPerMinute = s.addressBurst = 1e6;
    s.accountsPerMinute = s.accountsBurst = 1e6;
    s.runsPerMinute = s.runsBurst = 1e6;
    return s;
}

board::ReplaySettings BoardHarness::quick() {
    board::ReplaySettings s;
    s.workers = 2;
    // This bound stays well below the 10 seconds that settled waits, so a run stopped by it can
    // still be seen to settle.
    s.bounds.maxCpuSeconds = 2;
    s.leaseSeconds = 30;
    s.idlePoll = std::chrono::milliseconds(20);
    return s;
}

BoardHarness::BoardHarness(const std::string& dbUrl, board::ApiSettings api,
                           board::ReplaySettings replay, bool startWorkers) {
    board::startSodium();
    store_ = board::openStore(dbUrl);
    store_->migrate();
    verifier_ = std::make_unique<board::ProcessVerifier>(fakeReplayer());
    // The lambda reads `now` at each call, so a test's change reaches workers and API at once. It
    // holds `this`, so the harness must outlive both.
    auto clock = [this] { return now.load(); };
    workers_ = std::make_unique<board::ReplayWorkers>(*store_, *verifier_, metrics_, replay, clock);
    api_ = std::make_unique<board::BoardApi>(*store_, *verifier_, metrics_, workers_.get(), api,
                                             clock);
    api_->install(server_);
    port_ = server_.bind_to_any_port("127.0.0.1");
    // Bound and listening already: a request made before the thread accepts it waits.
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // With startWorkers false, submitted runs stay pending until the test drives the workers
    // itself.
    if (startWorkers) workers_->start();
    client_ = std::make_unique<httplib::Client>("127.0.0.1", port_);
    client_->set_read_timeout(10, 0);
}

BoardHarness::~BoardHarness() {
    // Stopping the server makes listen_after_bind return, without which the join would wait for
    // ever. The workers stop last, when no request can reach them any more.
    server_.stop();
    thread_.join();
    workers_->stop();
}

namespace {
httplib::Headers auth(int who) {
    // Zero stands for a caller without a token, so tests number their accounts from 1.
    if (who == 0) return {};
    return {{"Authorization", "Bearer " + token(who)}};
}
}  // namespace

httplib::Result BoardHarness::put(const std::string& path, const std::string& body, int who) {
    return client_->Put(path.c_str(), auth(who), body, "application/json");
}
httplib::Result BoardHarness::post(const std::string& path, const std::string& body, int who) {
    return client_->Post(path.c_str(), auth(who), body, "application/json");
}
httplib::Result BoardHarness::get(const std::string& path, int who) {
    return client_->Get(path.c_str(), auth(who));
}

std::int64_t BoardHarness::account(int who, const std::string& name) {
    auto r = put("/v1/account", nlohmann::json{{"name", name}}.dump(), who);
    EXPECT_TRUE(r && (r->status == 201 || r->status == 200)) << (r ? r->body : "no answer");
    return r ? nlohmann::json::parse(r->body).value("id", std::int64_t{0}) : 0;
}

nlohmann::json BoardHarness::submit(int who, const FakeRun& run) {
    auto r = post("/v1/runs", run.submission().dump(), who);
    if (!r) return {{"status", 0}};
    auto body = nlohmann::json::parse(r->body, nullptr, false);
    body["status"] = r->status;
    return body;
}

nlohmann::json BoardHarness::settled(int who, std::int64_t run) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    nlohmann::json body;
    while (std::chrono::steady_clock::now() < until) {
        auto r = get("/v1/runs/" + std::to_string(run), who);
        // A request that fails ends the wait at once; status 0 means that no answer came.
        if (!r || r->status != 200) return {{"status", r ? r->status : 0}};
        body = nlohmann::json::parse(r->body);
        if (body["state"] != "pending") return body;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // After 10 seconds of real time, whatever `now` says, the last answer is returned still
    // pending, so the caller has to check the state.
    return body;
}

nlohmann::json BoardHarness::board(int who, const std::string& query) {
    // The query is appended as it is, so it must bring its own '?'.
    auto r = get("/v1/board" + query, who);
    if (!r) return {{"status", 0}};
    auto body = nlohmann::json::parse(r->body, nullptr, false);
    body["status"] = r->status;
    return body;
}

}  // namespace boardtest
