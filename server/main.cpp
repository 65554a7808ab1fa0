// glowcrater-board: the shared board's server. See docs/board-protocol.md and --help.

#include <httplib.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <thread>

#include "server/BoardApi.h"
#include "server/Hashes.h"
#include "server/JsonLog.h"
#include "server/ListenBacklog.h"
#include "server/Options.h"
#include "server/ProcessVerifier.h"
#include "server/Store.h"

namespace {

using namespace board;

// Whole seconds of the wall clock, the time source handed to both the workers and the API.
std::int64_t now() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Account 0 matches no player in pageFromRows(), so only the top list is filled. The caller must
// have checked that o.top is set.
void printBoard(Store& store, const BoardOptions& o) {
    const BoardPage page = store.board({spanStart(o.span, now()), *o.top, 0, 0});
    std::printf("rank\tname\tscore\tdate\n");
    for (const BoardRow& r : page.top)
        std::printf("%lld\t%s\t%lld\t%s\n", static_cast<long long>(r.rank), r.name.c_str(),
                    static_cast<long long>(r.score), isoDate(r.at).c_str());
}

// An empty certificate path means plain HTTP. A bad certificate or key throws, which main() logs
// before it exits with 1.
std::unique_ptr<httplib::Server> makeServer(const BoardOptions& o) {
    if (o.tlsCert.empty()) return std::make_unique<httplib::Server>();
    auto tls = std::make_unique<httplib::SSLServer>(o.tlsCert.c_str(), o.tlsKey.c_str());
    if (!tls->is_valid()) throw std::runtime_error("the TLS certificate or key cannot be read");
    return tls;
}

// SIGINT and SIGTERM stop the server cleanly: blocked in every thread, taken by this one.
void stopOnSignal(httplib::Server& server, sigset_t signals) {
    // The signal set is copied into the thread, but the server is held by reference and must still
    // exist when the signal comes.
    std::thread([&server, signals] {
        int got = 0;
        sigwait(&signals, &got);
        logEvent(Level::Info, "stopping", {{"signal", got}});
        server.stop();
    }).detach();
}

int serve(Store& store, const BoardOptions& o) {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // Done before serve() starts any thread, since threads inherit the mask. One that left SIGTERM
    // unblocked could take it by the default action and end the process without the orderly stop.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    std::unique_ptr<ProcessVerifier> verifier;
    if (!o.replayer.empty())
        verifier = std::make_unique<ProcessVerifier>(o.replayer, o.replayerArgs);
    // A server that replays nothing (--replay-workers 0, no replayer) still queues every run:
    // the servers that replay refuse the versions they do not know.
    struct QueueOnly : RunVerifier {
        // Accepts any version, so a run is not turned away here for one that a replaying server
        // may know.
        bool knowsVersion(const std::string&) const override { return true; }
        Verdict verify(const std::vector<std::uint8_t>&, const RunClaim&,
                       const ReplayBounds&) override {
            return {};
        }
    } queueOnly;
    RunVerifier& replays = verifier ? static_cast<RunVerifier&>(*verifier) : queueOnly;
    Metrics metrics;
    ReplayWorkers workers(store, replays, metrics, o.replay, now);
    BoardApi api(store, replays, metrics, &workers, o.api, now);
    auto server = makeServer(o);
    const int threads = o.httpThreads;
    // httplib calls this when it starts listening and takes ownership of the pool it returns.
    server->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    api.install(*server);
    // Port 0 lets the system choose, and the number it chose is kept; a failed bind gives a
    // negative value on either path.
    const int port = o.port == 0 ? server->bind_to_any_port(o.host)
                                 : (server->bind_to_port(o.host, o.port) ? o.port : -1);
    if (port < 0) {
        logEvent(Level::Error, "listen_failed", {{"host", o.host}, {"port", o.port}});
        return 1;
    }
    // A narrow backlog only costs waiting connections under load, so failure is a warning and the
    // server goes on.
    if (!widenListenBacklog(port))
        logEvent(Level::Warning, "backlog_not_widened", {{"port", port}});
    // Written after the bind, so that the file holds the real port even when 0 was asked for.
    if (o.portFile) std::ofstream(*o.portFile) << port << "\n";
    stopOnSignal(*server, signals);
    // Started only once the port is held, so the early return above leaves no running workers
    // behind.
    workers.start();
    logEvent(Level::Info, "listening",
             {{"host", o.host},
              {"port", port},
              {"tls", !o.tlsCert.empty()},
              {"replay_workers", o.replay.workers}});
    // Blocks until the signal thread calls stop(); only then are the workers stopped, while the
    // store and verifier still exist.
    server->listen_after_bind();
    workers.stop();
    logEvent(Level::Info, "stopped");
    return 0;
}

}  // namespace

// Exit status 2 means bad options, 1 a failure while starting or running, and 0 a normal end. Help
// and version are answered before any database is opened.
int main(int argc, char** argv) {
    const auto parsed = board::parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (const auto* why = std::get_if<std::string>(&parsed)) {
        std::cerr << "glowcrater-board: " << *why << "\n";
        return 2;
    }
    const board::BoardOptions& o = std::get<board::BoardOptions>(parsed);
    if (o.help) {
        std::cout << board::usage();
        return 0;
    }
    if (o.version) {
        std::cout << "glowcrater-board " << GLOWCRATER_VERSION << "\n";
        return 0;
    }
    // A client or a replay child that closes its end early would otherwise kill the whole server;
    // ignored, the write fails with EPIPE and the caller handles it.
    signal(SIGPIPE, SIG_IGN);
    if (!board::startSodium()) {
        board::logEvent(board::Level::Error, "sodium_failed");
        return 1;
    }
    try {
        auto store = board::openStore(o.db);
        // Runs for the one-off commands too, so printing the board or backing up also brings an
        // older schema up to date.
        const int version = store->migrate();
        // Tested before the backup, so if both are given only the board is printed.
        if (o.top) {
            printBoard(*store, o);
            return 0;
        }
        if (o.backup) {
            store->backupTo(*o.backup);
            board::logEvent(board::Level::Info, "backup.written", {{"file", *o.backup}});
            return 0;
        }
        board::logEvent(board::Level::Info, "database.ready", {{"schema", version}});
        return serve(*store, o);
    } catch (const std::exception& e) {
        board::logEvent(board::Level::Error, "failed", {{"error", e.what()}});
        return 1;
    }
}
