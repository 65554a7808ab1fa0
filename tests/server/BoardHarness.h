#pragma once
// A board server for one test, on loopback at a port the system picks, over a fresh SQLite
// file or a fresh PostgreSQL database of the tests' cluster (tests/server/pg_cluster.sh), with
// the tests' replayer. Runs are written as FakeRun texts, which that replayer reads.

#include <httplib.h>

#include <atomic>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>

#include "TempDir.h"
#include "server/BoardApi.h"
#include "server/ProcessVerifier.h"
#include "server/ReplayWorkers.h"
#include "server/Store.h"

namespace boardtest {

// What the tests' replayer finds in a run: the record's own fields, then where the replay ends.
struct FakeRun {
    std::string version = "1.0.0";
    std::uint32_t seed = 7;
    int width = 1080, height = 2160, density = 16, alien = 0;
    std::int64_t claim = 42;
    int claimFloors = 40;
    std::int64_t score = 42;
    int floors = 40;
    std::uint64_t frames = 900;
    std::string extra;  // sleep_ms=N, spin=1, crash=1, write=PATH, refuse=why
    std::string text() const;
    // The request's body: the record's fields as the game sends them, the run in base64.
    nlohmann::json submission() const;
};

// A token of 64 hexadecimal digits, one for each `who`.
std::string token(int who);
std::string base64(const std::string& bytes);

// "SQLite", or "Postgres" when the tests' cluster runs (else none: the test skips).
std::optional<std::string> freshDatabase(const std::string& kind, const TempDir& dir);
// The tests' replayer and the server's binary, as built.
std::string fakeReplayer();

class BoardHarness {
public:
    BoardHarness(const std::string& dbUrl, board::ApiSettings api = relaxed(),
                 board::ReplaySettings replay = quick(), bool startWorkers = true);
    ~BoardHarness();

    static board::ApiSettings relaxed();
    static board::ReplaySettings quick();

    httplib::Result put(const std::string& path, const std::string& body, int who);
    httplib::Result post(const std::string& path, const std::string& body, int who);
    httplib::Result get(const std::string& path, int who = 0);

    // Makes the account (201) or renames it (200); returns its id.
    std::int64_t account(int who, const std::string& name);
    // Submits and returns the answer's body.
    nlohmann::json submit(int who, const FakeRun& run);
    // The run's state once it is not pending (10 s at most).
    nlohmann::json settled(int who, std::int64_t run);
    nlohmann::json board(int who, const std::string& query = "");

    board::Store& store() { return *store_; }
    board::ReplayWorkers& workers() { return *workers_; }
    board::Metrics& metrics() { return metrics_; }
    int port() const { return port_; }
    std::atomic<std::int64_t> now{1'700'000'000};  // the server's clock, seconds

private:
    std::unique_ptr<board::Store> store_;
    std::unique_ptr<board::ProcessVerifier> verifier_;
    board::Metrics metrics_;
    std::unique_ptr<board::ReplayWorkers> workers_;
    std::unique_ptr<board::BoardApi> api_;
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::unique_ptr<httplib::Client> client_;
};

}  // namespace boardtest
