/*
 * Serves the leaderboard's HTTP interface as JSON. install puts a per-address limit in front of
 * the routes and wraps each handler in timed, which measures it and turns a store failure into a
 * 503. Handlers check the token first where one is needed, then the input, and only then touch the
 * store. A submitted run is stored and answered at once; the workers replay it later, and a
 * verified run clears the cached board pages that getBoard reads.
 */
#include "server/BoardApi.h"

#include <httplib.h>

#include <chrono>
#include <nlohmann/json.hpp>

#include "server/Hashes.h"
#include "server/JsonLog.h"

namespace board {

namespace {

using nlohmann::json;

constexpr const char* kJson = "application/json";
// Seconds, as text because header values are strings; sent with each 429 and with the 503 from
// timed.
constexpr const char* kRetryAfter = "10";
constexpr std::size_t kKeepAliveRequests = 1000;

// Invalid UTF-8 in a string is replaced when dumping; the default handling would throw and lose
// the answer.
void answer(httplib::Response& res, int status, const json& body) {
    res.status = status;
    res.set_content(body.dump(-1, ' ', false, json::error_handler_t::replace) + "\n", kJson);
}

void error(httplib::Response& res, int status, const char* code, const std::string& message) {
    answer(res, status, {{"error", code}, {"message", message}});
}

json row(const BoardRow& r) {
    return {{"rank", r.rank}, {"name", r.name}, {"score", r.score}, {"date", isoDate(r.at)}};
}

// Starting from json::array() makes an empty list come out as [] and not as null.
json rows(const std::vector<BoardRow>& list) {
    json out = json::array();
    for (const BoardRow& r : list) out.push_back(row(r));
    return out;
}

// The claimed figures are kept apart from the top-level score and floors, which come from the
// verdict and are absent until there is one.
json runJson(const RunStatus& s) {
    json j = {{"run", s.id},
              {"state", runStateName(s.state)},
              {"claimed", {{"score", s.claim.score}, {"floors", s.claim.floors}}},
              {"received", isoDate(s.receivedAt)}};
    if (s.verdict) {
        j["score"] = s.verdict->score;
        j["floors"] = s.verdict->floors;
        j["frames"] = s.verdict->frames;
        if (!s.verdict->reason.empty()) j["reason"] = s.verdict->reason;
    }
    return j;
}

// Statuses not listed fall back by class: 502 gives "internal", 418 gives "bad_request".
const char* codeFor(int status) {
    switch (status) {
        case 400:
            return "bad_request";
        case 401:
            return "unauthorized";
        case 404:
            return "not_found";
        case 405:
            return "method_not_allowed";
        case 413:
            return "too_large";
        case 414:
            return "too_large";
        case 429:
            return "rate_limited";
        case 503:
            return "unavailable";
        default:
            return status >= 500 ? "internal" : "bad_request";
    }
}

}  // namespace

// workers may be null, and is checked before each use. The callbacks made here and in install
// capture this object's address, so it must stay in place for as long as they can be called.
BoardApi::BoardApi(Store& store, RunVerifier& verifier, Metrics& metrics, ReplayWorkers* workers,
                   ApiSettings settings, Clock clock)
    : store_(store),
      verifier_(verifier),
      metrics_(metrics),
      workers_(workers),
      settings_(settings),
      clock_(std::move(clock)),
      byAddress_(settings.addressPerMinute, settings.addressBurst),
      accountsByAddress_(settings.accountsPerMinute, settings.accountsBurst),
      runsByAccount_(settings.runsPerMinute, settings.runsBurst),
      cache_(store, settings.boardKept) {
    // A newly verified run can change the standings, so the kept pages are dropped.
    if (workers_) workers_->onVerified([this] { cache_.invalidate(); });
}

// Binds a member function to a route name for the log and metrics. Only StoreError is answered
// here; other exceptions go on to the handler set in install.
std::function<void(const httplib::Request&, httplib::Response&)> BoardApi::timed(const char* route,
                                                                                 Handler handler) {
    return [this, route, handler](const httplib::Request& req, httplib::Response& res) {
        // A steady clock, so that setting the system time cannot distort the measured duration.
        const auto start = std::chrono::steady_clock::now();
        try {
            (this->*handler)(req, res);
        } catch (const StoreError& e) {
            logEvent(Level::Error, "http.store_failed", {{"route", route}, {"error", e.what()}});
            res.set_header("Retry-After", kRetryAfter);
            error(res, 503, "unavailable", "the board cannot reach its database; try later");
        }
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        metrics_.request(route, res.status, seconds);
    };
}

void BoardApi::install(httplib::Server& server) {
    server.set_payload_max_length(settings_.maxBody);
    // A client (or a reverse proxy) keeps its connection for many requests, not the library's
    // five: a new connection each time costs more than the board's answer.
    server.set_keep_alive_max_count(kKeepAliveRequests);
    // Runs before route matching: Unhandled lets the request go on to its route, Handled ends it
    // with the answer set here.
    server.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        // Health checks and metrics scrapes spend no allowance, so they still get through when
        // their address has used up its own.
        if (req.path == "/health" || req.path == "/metrics")
            return httplib::Server::HandlerResponse::Unhandled;
        if (byAddress_.allow(clientAddress(req)))
            return httplib::Server::HandlerResponse::Unhandled;
        metrics_.rateLimited("address");
        res.set_header("Retry-After", kRetryAfter);
        error(res, 429, "rate_limited", "too many requests from this address; try later");
        return httplib::Server::HandlerResponse::Handled;
    });
    // What the library answers by itself (a body too large, no such route) gets a body too.
    server.set_error_handler(httplib::Server::HandlerWithResponse(
        [this](const httplib::Request&, httplib::Response& res) {
            // Error answers written by the handlers come through here as well; they already have a
            // body and are left as they are.
            if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
            const char* code = codeFor(res.status);
            std::string message = "the request cannot be answered";
            if (res.status == 413) message = "the request's body is larger than the board takes";
            if (res.status == 404) message = "no such resource";
            if (res.status == 400) message = "the request is not well-formed HTTP";
            error(res, res.status, code, message);
            // No timed handler ran for these, so they are counted under "other" with no duration.
            metrics_.request("other", res.status, 0);
            return httplib::Server::HandlerResponse::Handled;
        }));
    server.set_exception_handler(
        [](const httplib::Request& req, httplib::Response& res, std::exception_ptr ep) {
            // The exception's text goes to the log only, and the client gets a fixed sentence.
            // Something thrown that is not a std::exception stays "unknown".
            std::string what = "unknown";
            try {
                std::rethrow_exception(ep);
            } catch (const std::exception& e) {
                what = e.what();
            } catch (...) {
            }
            logEvent(Level::Error, "http.exception", {{"path", req.path}, {"error", what}});
            error(res, 500, "internal", "the board failed on this request");
        });
    server.Get("/health", timed("health", &BoardApi::health));
    server.Get("/metrics", timed("metrics", &BoardApi::metrics));
    server.Put("/v1/account", timed("account.put", &BoardApi::putAccount));
    server.Get("/v1/account", timed("account.get", &BoardApi::getAccount));
    server.Post("/v1/runs", timed("runs.submit", &BoardApi::submitRun));
    // At most 18 digits, so that each id matched fits a signed 64-bit integer. getRun reads the
    // digits as the first group.
    server.Get(R"(/v1/runs/([0-9]{1,18}))", timed("runs.get", &BoardApi::getRun));
    server.Get("/v1/board", timed("board", &BoardApi::getBoard));
}

// Gives the key for the per-address limits. Behind a proxy it is the last entry of the forwarded
// chain, the one added by the nearest proxy: "a, b, c" gives "c". Earlier entries may come from
// the client itself.
std::string BoardApi::clientAddress(const httplib::Request& req) const {
    if (settings_.trustProxy && req.has_header("X-Forwarded-For")) {
        std::string chain = req.get_header_value("X-Forwarded-For");
        const auto comma = chain.rfind(',');
        std::string last = comma == std::string::npos ? chain : chain.substr(comma + 1);
        // An entry of nothing but spaces is erased whole, and then the connection's own address is
        // used, as it is for one over 64 characters.
        last.erase(0, last.find_first_not_of(' '));
        if (!last.empty() && last.size() <= 64) return last;
    }
    return req.remote_addr;
}

// A missing header, a malformed token and an unknown token all give nullopt, so callers answer
// them alike. The store is asked by the token's hash, not the token itself.
std::optional<Account> BoardApi::signedIn(const httplib::Request& req) {
    if (!req.has_header("Authorization")) return std::nullopt;
    const auto token = parseBearer(req.get_header_value("Authorization"));
    if (!token) return std::nullopt;
    return store_.accountByToken(tokenHash(*token));
}

void BoardApi::health(const httplib::Request&, httplib::Response& res) {
    if (store_.healthy())
        answer(res, 200, {{"status", "ok"}});
    else
        error(res, 503, "unavailable", "the board cannot reach its database");
}

void BoardApi::metrics(const httplib::Request&, httplib::Response& res) {
    std::optional<StoreCounts> counts;
    // Caught here and not in timed, so the request metrics are still served while the database is
    // down; a null pointer then stands for the missing counts.
    try {
        counts = store_.counts();
    } catch (const StoreError&) {
    }
    res.status = 200;
    res.set_content(metrics_.text(counts ? &*counts : nullptr), "text/plain; version=0.0.4");
}

// Creates the token's account or renames it, so repeating the same request leaves the same result:
// 201 the first time, 200 afterwards.
void BoardApi::putAccount(const httplib::Request& req, httplib::Response& res) {
    const auto token = parseBearer(req.get_header_value("Authorization"));
    if (!token)
        return error(res, 401, "unauthorized",
                     "an account is named by a bearer token of 64 hexadecimal digits");
    const auto name = parseNameRequest(req.body);
    if (const auto* p = std::get_if<Problem>(&name)) return error(res, 400, "bad_request", p->why);
    const std::string& wanted = std::get<std::string>(name);
    const std::string hash = tokenHash(*token);
    // Looked up before the new-account limit, so that renaming does not use up that allowance.
    if (auto known = store_.accountByToken(hash)) {
        store_.renameAccount(known->id, wanted);
        // Board rows carry names. Clearing comes after the store's write, since a page read in
        // between would bring the old name back into the cache.
        cache_.invalidate();
        return answer(res, 200, {{"id", known->id}, {"name", wanted}});
    }
    if (!accountsByAddress_.allow(clientAddress(req))) {
        metrics_.rateLimited("accounts");
        res.set_header("Retry-After", kRetryAfter);
        return error(res, 429, "rate_limited", "too many new accounts from this address");
    }
    // Another request with the same token may have made the account since the lookup above. made
    // is then false, and the name is set by a rename.
    const auto [account, made] = store_.createAccount(hash, wanted, clock_());
    if (made) logEvent(Level::Info, "account.created", {{"account", account.id}});
    if (!made) store_.renameAccount(account.id, wanted);
    answer(res, made ? 201 : 200, {{"id", account.id}, {"name", wanted}});
}

void BoardApi::getAccount(const httplib::Request& req, httplib::Response& res) {
    const auto account = signedIn(req);
    if (!account) return error(res, 401, "unauthorized", "no account has that token");
    json achievements = json::array();
    for (const Grant& g : store_.grants(account->id))
        achievements.push_back(
            {{"id", g.achievementId}, {"run", g.runId}, {"date", isoDate(g.at)}});
    answer(res, 200,
           {{"id", account->id},
            {"name", account->name},
            {"created", isoDate(account->createdAt)},
            {"achievements", achievements}});
}

// Takes a run in for later replay. The steps go from cheap to lasting: account, rate, form,
// version, and only then the store.
void BoardApi::submitRun(const httplib::Request& req, httplib::Response& res) {
    const auto account = signedIn(req);
    if (!account) return error(res, 401, "unauthorized", "no account has that token");
    // Counted before parsing, so malformed bodies use up the account's allowance too.
    if (!runsByAccount_.allow(std::to_string(account->id))) {
        metrics_.rateLimited("runs");
        res.set_header("Retry-After", kRetryAfter);
        return error(res, 429, "rate_limited", "too many runs from this account; try later");
    }
    auto parsed = parseSubmission(req.body, settings_.limits);
    if (const auto* p = std::get_if<Problem>(&parsed))
        return error(res, 400, "bad_request", p->why);
    Submission& s = std::get<Submission>(parsed);
    // The run's bytes are moved out, so s.run must not be read after this; the claim is copied and
    // still used below.
    NewRun run{account->id, s.claim, std::move(s.run), {}, clock_()};
    // Must follow the move, as it hashes the bytes in their new place.
    run.digest = runDigest(run.data);
    // A version that cannot be replayed is still recorded, as refused, so the client gets an id to
    // ask about; no worker is woken for it.
    if (!verifier_.knowsVersion(s.claim.gameVersion)) {
        const std::string why = "this server does not replay version " + s.claim.gameVersion;
        const std::int64_t id = store_.addRefusedRun(run, why);
        logEvent(Level::Warning, "run.refused",
                 {{"run", id}, {"account", account->id}, {"reason", why}});
        return answer(res, 422, {{"run", id}, {"state", "refused"}, {"reason", why}});
    }
    const auto [id, fresh] = store_.addRun(run);
    // The store already had this run, so the answer is its present state, and it is neither logged
    // as queued nor announced to the workers again.
    if (!fresh) {
        const auto status = store_.run(id);
        return answer(res, 200, status ? runJson(*status) : json{{"run", id}});
    }
    logEvent(Level::Info, "run.queued",
             {{"run", id},
              {"account", account->id},
              {"claimed", s.claim.score},
              {"bytes", run.data.size()}});
    // Woken only after addRun, so the run is already in the store when a worker looks.
    if (workers_) workers_->wake();
    answer(res, 202, {{"run", id}, {"state", "pending"}});
}

void BoardApi::getRun(const httplib::Request& req, httplib::Response& res) {
    const auto account = signedIn(req);
    if (!account) return error(res, 401, "unauthorized", "no account has that token");
    const auto id = parseRunId(req.matches[1].str());
    // An id that does not parse skips the store and ends in the same 404.
    const auto status = id ? store_.run(*id) : std::nullopt;
    // Another account's run is not told apart from one that does not exist.
    if (!status || status->accountId != account->id)
        return error(res, 404, "not_found", "this account has no such run");
    answer(res, 200, runJson(*status));
}

void BoardApi::getBoard(const httplib::Request& req, httplib::Response& res) {
    // Keeps an absent parameter (nullopt) distinct from one given empty ("").
    auto param = [&](const char* key) -> std::optional<std::string> {
        if (!req.has_param(key)) return std::nullopt;
        return req.get_param_value(key);
    };
    const auto parsed =
        parseBoardParams(param("span"), param("top"), param("around"), settings_.limits);
    if (const auto* p = std::get_if<Problem>(&parsed))
        return error(res, 400, "bad_request", p->why);
    const BoardParams& p = std::get<BoardParams>(parsed);
    // 0 stands for a request without an account.
    std::int64_t accountId = 0;
    // Signing in is optional here, but a token that is sent must be good: a wrong one gets 401,
    // not the anonymous board.
    if (req.has_header("Authorization")) {
        const auto account = signedIn(req);
        if (!account) return error(res, 401, "unauthorized", "no account has that token");
        accountId = account->id;
    }
    const BoardPage page = cache_.page({spanStart(p.span, clock_()), p.top, accountId, p.around});
    json body = {{"span", spanName(p.span)}, {"top", rows(page.top)}};
    // Only signed-in answers have these two keys; player is null when the page holds no row for
    // the account.
    if (accountId != 0) {
        body["player"] = page.player ? row(*page.player) : json(nullptr);
        body["around"] = rows(page.around);
    }
    answer(res, 200, body);
}

}  // namespace board
