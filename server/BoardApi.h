#pragma once
// The board's HTTP API (docs/board-protocol.md): routes on a cpp-httplib server, each answer a
// JSON object, each error one with "error" (a code) and "message" (a sentence).

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "server/BoardCache.h"
#include "server/Metrics.h"
#include "server/Protocol.h"
#include "server/RateLimiter.h"
#include "server/ReplayWorkers.h"
#include "server/RunVerifier.h"
#include "server/Store.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace board {

struct ApiSettings {
    Limits limits;
    std::size_t maxBody = 2u << 20;  // bytes of a request's body
    // Requests of one address, and runs and accounts it may send.
    double addressPerMinute = 600, addressBurst = 120;
    double accountsPerMinute = 2, accountsBurst = 10;
    // Runs one account may submit.
    double runsPerMinute = 6, runsBurst = 20;
    // Behind a reverse proxy every request comes from the proxy: the client's address is then
    // the last one the proxy added to X-Forwarded-For.
    bool trustProxy = false;
    // How long a span's ranking is kept between reads (0: read the store each time).
    std::chrono::milliseconds boardKept{1000};
};

class BoardApi {
public:
    using Clock = std::function<std::int64_t()>;
    BoardApi(Store& store, RunVerifier& verifier, Metrics& metrics, ReplayWorkers* workers,
             ApiSettings settings, Clock clock);
    // Adds the routes and limits to the server.
    void install(httplib::Server& server);

private:
    using Handler = void (BoardApi::*)(const httplib::Request&, httplib::Response&);
    std::function<void(const httplib::Request&, httplib::Response&)> timed(const char* route,
                                                                           Handler handler);
    std::string clientAddress(const httplib::Request& req) const;
    std::optional<Account> signedIn(const httplib::Request& req);
    void health(const httplib::Request& req, httplib::Response& res);
    void metrics(const httplib::Request& req, httplib::Response& res);
    void putAccount(const httplib::Request& req, httplib::Response& res);
    void getAccount(const httplib::Request& req, httplib::Response& res);
    void submitRun(const httplib::Request& req, httplib::Response& res);
    void getRun(const httplib::Request& req, httplib::Response& res);
    void getBoard(const httplib::Request& req, httplib::Response& res);

    Store& store_;
    RunVerifier& verifier_;
    Metrics& metrics_;
    ReplayWorkers* workers_;
    ApiSettings settings_;
    Clock clock_;
    RateLimiter byAddress_;
    RateLimiter accountsByAddress_;
    RateLimiter runsByAccount_;
    BoardCache cache_;
};

}  // namespace board
