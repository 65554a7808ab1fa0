// glowcrater-board-load: a bounded load test of the board server on loopback. It starts the
// servers itself (one database, SQLite or PostgreSQL), makes the accounts, then at once has
// `readers` accounts read the board and `submitters` accounts submit runs; optionally kills one
// server with SIGKILL while it replays, and waits until every run has a verdict. It prints the
// board reads' latency (p50, p99, max), the replays' throughput per core (runs and frames per
// second of a replay worker's time), and whether a run was lost; it stops by itself at
// --deadline. Exit status 1 when p99 passes --p99-ms, a run is lost, or a killed server's run
// was not replayed again by another.
//
//   glowcrater-board-load --board BIN --replayer BIN --db sqlite:PATH|postgresql://...
//       [--readers 200] [--submitters 20] [--reads 40] [--runs 5] [--think-ms 100]
//       [--replay-ms 50] [--servers 2] [--workers 2] [--kill] [--p99-ms 20] [--deadline 120]
//       [--run-file FILE ...]   (recorded runs to submit instead of the tests' replayer's texts)

#include <httplib.h>
#include <signal.h>
#include <sodium.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

// board, replayer and db have no default and must be given; parse checks this.
struct Settings {
    std::string board, replayer, db;
    int readers = 200, submitters = 20, reads = 40, runs = 5, thinkMs = 100, replayMs = 50;
    int servers = 2, workers = 2;
    bool kill = false;
    double p99Ms = 20;
    int deadline = 120;
    std::vector<std::string> runFiles;
};

// A port of 0 means that the server has not yet reported one; startServer waits on that.
struct Server {
    pid_t pid = 0;
    int port = 0;
    std::string log;
};

// Set once in main before any server starts. It holds the servers' logs and port files and is
// removed only after a run that passed.
std::string folder;

// A file that is missing gives an empty string, which startServer relies on while it waits for the
// port file.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// One token for each account number, always 64 digits: account 26 gives one that ends in "1001a".
std::string token(int who) {
    char text[65];
    std::snprintf(text, sizeof text, "%064x", 0x10000 + who);
    return text;
}

httplib::Headers auth(int who) {
    return {{"Authorization", "Bearer " + token(who)}};
}

std::string base64(const std::string& bytes) {
    std::string out(sodium_base64_encoded_len(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(bytes.data()),
                      bytes.size(), sodium_base64_VARIANT_ORIGINAL);
    out.pop_back();
    return out;
}

// Starts one server as a child process and returns once it has written its port, or throws with
// the server's log after about 10 seconds. main calls it before it makes any thread, so the fork
// copies a process with a single thread.
Server startServer(const Settings& s, int index) {
    Server server;
    server.log = folder + "/server" + std::to_string(index) + ".log";
    const std::string portFile = folder + "/port" + std::to_string(index);
    // Port 0 lets the system choose, so servers never compete for one, and the port file tells
    // which it was. The short lease lets another server take a killed server's runs within
    // seconds, and the huge rates keep the limiter out of the measurement.
    std::vector<std::string> args = {s.board,
                                     "--db",
                                     s.db,
                                     "--listen",
                                     "127.0.0.1:0",
                                     "--port-file",
                                     portFile,
                                     "--replayer",
                                     s.replayer,
                                     "--replay-workers",
                                     std::to_string(s.workers),
                                     "--lease-seconds",
                                     "4",
                                     "--max-cpu-seconds",
                                     "0.5",
                                     "--http-threads",
                                     "256",
                                     "--rate-address",
                                     "10000000",
                                     "--burst-address",
                                     "10000000",
                                     "--rate-accounts",
                                     "10000000",
                                     "--burst-accounts",
                                     "10000000",
                                     "--rate-runs",
                                     "10000000",
                                     "--burst-runs",
                                     "10000000"};
    server.pid = fork();
    if (server.pid == 0) {
        // The log receives the server's stderr; main later searches it for runs that were replayed
        // again.
        freopen(server.log.c_str(), "w", stderr);
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        // execv finds the end of the arguments by this null pointer. The others point into the
        // child's own copy of args.
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached only when execv fails. _exit skips the exit handlers and buffers copied from the
        // parent, which must not run twice.
        _exit(127);
    }
    for (int i = 0; i < 1000 && server.port == 0; ++i) {
        const std::string text = slurp(portFile);
        // The final newline shows that the number is complete; without this test a half-written
        // "80" of "8080" could be taken for the port.
        if (!text.empty() && text.back() == '\n') server.port = std::stoi(text);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (server.port == 0) {
        ::kill(server.pid, SIGKILL);
        // The caller never gets this pid when the function throws, so the child has to be ended
        // and reaped here.
        waitpid(server.pid, nullptr, 0);
    }
    if (server.port == 0)
        throw std::runtime_error("server " + std::to_string(index) +
                                 " did not start: " + slurp(server.log));
    return server;
}

// What a submitter sends: the tests' replayer's text (which sleeps replayMs), or a recorded run.
json runBody(const Settings& s, int who, int n) {
    // Spreads the scores over 1 to 200 and gives the same one for the same arguments: who 3 and n
    // 2 give 21 + 26 = 47, so 48.
    const std::int64_t score = 1 + (who * 7 + n * 13) % 200;
    if (!s.runFiles.empty()) {
        // The files are used in turn: with 3 of them, who 4 and n 1 pick index 2. Each needs a
        // FILE.json beside it with the claim's fields, to which the run's bytes are added.
        const std::string& file = s.runFiles[static_cast<std::size_t>(who + n) % s.runFiles.size()];
        json claim = json::parse(slurp(file + ".json"));
        claim["run"] = base64(slurp(file));
        return claim;
    }
    // The seed keeps texts apart while n stays below 1000. Claim and result are equal, so the
    // tests' replayer answers "verified", and main counts anything else as a failure.
    const std::string text = "v=1.0.0 seed=" + std::to_string(who * 1000 + n) +
                             " w=1080 h=2160 d=16 alien=0 claim=" + std::to_string(score) +
                             " claimfloors=3 score=" + std::to_string(score) +
                             " floors=3 frames=3600 sleep_ms=" + std::to_string(s.replayMs);
    // These fields repeat the text's values, so that the claim agrees with the record the replayer
    // reports.
    return {{"gameVersion", "1.0.0"}, {"seed", who * 1000 + n},
            {"screenWidth", 1080},    {"screenHeight", 2160},
            {"artDensity", 16},       {"alien", 0},
            {"score", score},         {"floors", 3},
            {"run", base64(text)}};
}

// Adds up every sample of a metric, whatever its labels, and gives 0 when there is none. The
// character after the name must be a space or '{', so a longer name with the same beginning is not
// counted. A name passed with its labels picks out that one sample.
double metric(const std::string& text, const std::string& name) {
    double total = 0;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(name, 0) == 0 && line.size() > name.size() &&
            (line[name.size()] == ' ' || line[name.size()] == '{'))
            total += std::stod(line.substr(line.rfind(' ') + 1));
    return total;
}

// Takes the list by value, since it sorts it, and returns the value at the nearest rank without
// interpolating. For 8000 reads and p 0.99 the position is 0.99 * 7999 + 0.5 = 7919.51, so index
// 7919. An empty list gives 0.
double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const auto i = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}

std::optional<Settings> parse(int argc, char** argv) {
    Settings s;
    // The pointers lead into s, so the map is of use only while this function runs.
    std::map<std::string, int*> ints = {
        {"--readers", &s.readers}, {"--submitters", &s.submitters}, {"--reads", &s.reads},
        {"--runs", &s.runs},       {"--think-ms", &s.thinkMs},      {"--replay-ms", &s.replayMs},
        {"--servers", &s.servers}, {"--workers", &s.workers},       {"--deadline", &s.deadline}};
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // An option at the very end without its value matches no branch that needs one and is
        // reported as incomplete by the last.
        const bool hasValue = i + 1 < argc;
        if (a == "--kill") {
            s.kill = true;
        } else if (ints.count(a) && hasValue) {
            *ints[a] = std::atoi(argv[++i]);
        } else if (a == "--p99-ms" && hasValue) {
            s.p99Ms = std::atof(argv[++i]);
        } else if (a == "--board" && hasValue) {
            s.board = argv[++i];
        } else if (a == "--replayer" && hasValue) {
            s.replayer = argv[++i];
        } else if (a == "--db" && hasValue) {
            s.db = argv[++i];
        } else if (a == "--run-file" && hasValue) {
            s.runFiles.push_back(argv[++i]);
        } else {
            std::cerr << "glowcrater-board-load: unknown or incomplete option " << a << "\n";
            return std::nullopt;
        }
    }
    // Killing needs a second server because server 0 is the one killed, and the last one has to
    // answer afterwards.
    if (s.board.empty() || s.replayer.empty() || s.db.empty() || s.servers < 1 ||
        (s.kill && s.servers < 2)) {
        std::cerr << "glowcrater-board-load: --board, --replayer and --db are needed (and two "
                     "servers to --kill one)\n";
        return std::nullopt;
    }
    return s;
}

}  // namespace

// Goes through fixed phases: start the servers, make accounts and first runs, wait for those to be
// replayed, load with readers and submitters, kill server 0 if asked, collect verdicts and
// metrics, stop the servers, report. The metrics must be read before the servers stop. Returns 2
// for a bad command line and 1 for any failure.
int main(int argc, char** argv) {
    const auto parsed = parse(argc, argv);
    if (!parsed) return 2;
    const Settings& s = *parsed;
    if (sodium_init() < 0) return 1;
    // Writing to a connection whose server was killed would otherwise end this process; ignored,
    // it becomes an error of that one request.
    signal(SIGPIPE, SIG_IGN);
    // mkdtemp writes the chosen name over the X's, so this has to be a writable array.
    char tmpl[] = "/tmp/glowcrater-load-XXXXXX";
    folder = mkdtemp(tmpl);
    const auto started = Clock::now();
    // One deadline, counted from before the servers start, is shared by all the waiting loops
    // below.
    const auto deadline = started + std::chrono::seconds(s.deadline);
    std::vector<Server> servers;
    try {
        for (int i = 0; i < s.servers; ++i) servers.push_back(startServer(s, i));
    } catch (const std::exception& e) {
        // Only the servers that did start are in the list; startServer has already reaped the one
        // that failed.
        for (const Server& started : servers) {
            ::kill(started.pid, SIGKILL);
            waitpid(started.pid, nullptr, 0);
        }
        std::cerr << "glowcrater-board-load: " << e.what() << "\n";
        return 1;
    }
    auto serverFor = [&](int who) -> const Server& {
        // Spreads accounts evenly: with two servers, even numbers go to server 0 and odd ones to
        // server 1.
        return servers[static_cast<std::size_t>(who) % servers.size()];
    };

    // The accounts, and a board to read: each reader's account has a run first.
    const int accounts = s.readers + s.submitters;
    // Guards submitted, and later latencies, against the threads that append to them.
    std::mutex mutex;
    std::vector<std::pair<int, std::int64_t>> submitted;  // (who, run)
    std::atomic<int> failures{0};
    // Called from many threads at once, each with its own client. The lock is taken only after the
    // answer has come, so submissions do not wait for one another.
    auto submit = [&](httplib::Client& c, int who, int n) {
        auto r = c.Post("/v1/runs", auth(who), runBody(s, who, n).dump(), "application/json");
        if (!r || (r->status != 202 && r->status != 200)) {
            // Every failure is counted, but only the first three are printed.
            if (++failures <= 3)
                std::cerr << "a run was not taken: "
                          << (r ? std::to_string(r->status) + " " + r->body
                                : httplib::to_string(r.error()))
                          << "\n";
            return;
        }
        std::lock_guard lock(mutex);
        submitted.emplace_back(who, json::parse(r->body)["run"].get<std::int64_t>());
    };
    {
        std::vector<std::thread> setup;
        // Twenty threads share the accounts by stride: thread 3 makes 3, 23, 43 and so on. All are
        // joined before the load, so every reader and submitter has had its account requested by
        // then.
        for (int t = 0; t < 20; ++t)
            setup.emplace_back([&, t] {
                for (int who = t; who < accounts; who += 20) {
                    httplib::Client c("127.0.0.1", serverFor(who).port);
                    c.Put("/v1/account", auth(who),
                          json{{"name", "Player " + std::to_string(who)}}.dump(),
                          "application/json");
                    // The setup uses n 0 and the submitters start at 1, so these runs do not
                    // repeat in the load.
                    if (who < s.readers) submit(c, who, 0);
                }
            });
        for (auto& t : setup) t.join();
    }

    // The board's first runs replayed before the load starts.
    {
        httplib::Client c("127.0.0.1", servers.back().port);
        while (Clock::now() < deadline) {
            auto m = c.Get("/metrics");
            // Waits until no run is pending, so the reads are not timed against the setup's
            // backlog. A failed request counts as not ready and is tried again.
            if (m && metric(m->body, "glowcrater_board_runs{state=\"pending\"}") == 0) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    // The load: readers and submitters at once.
    std::vector<double> latencies;
    std::atomic<int> readErrors{0};
    std::atomic<bool> submitting{true};
    std::vector<std::thread> threads;
    for (int who = 0; who < s.readers; ++who)
        threads.emplace_back([&, who] {
            // Behind a load balancer a reader whose server went is sent to another.
            std::size_t at = static_cast<std::size_t>(who) % servers.size();
            auto client = std::make_unique<httplib::Client>("127.0.0.1", servers[at].port);
            // Each read opens a new connection, so the latency includes the time to connect.
            client->set_keep_alive(false);
            static const char* spans[] = {"all", "week", "today"};
            std::vector<double> mine;
            for (int i = 0; i < s.reads && Clock::now() < deadline; ++i) {
                // The three spans take turns: 40 reads make 14 of "all" and 13 each of "week" and
                // "today".
                const std::string path = std::string("/v1/board?span=") + spans[i % 3];
                const auto t0 = Clock::now();
                auto r = client->Get(path.c_str(), auth(who));
                const double ms =
                    std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
                // In a --kill run, a reader of server 0 that gets no answer moves to the last
                // server. That read counts neither as an error nor as a latency, but uses up one
                // of the reader's turns. After the move `at` is no longer 0, so a further failure
                // does count.
                if (!r && at == 0 && s.kill) {
                    at = servers.size() - 1;
                    client = std::make_unique<httplib::Client>("127.0.0.1", servers[at].port);
                    client->set_keep_alive(false);
                    continue;
                }
                if (!r || r->status != 200) {
                    if (++readErrors <= 3)
                        std::cerr << "a board read failed: "
                                  << (r ? std::to_string(r->status) + " " + r->body
                                        : httplib::to_string(r.error()))
                                  << "\n";
                } else {
                    // Only reads answered with 200 enter the percentiles.
                    mine.push_back(ms);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(s.thinkMs));
            }
            // Each reader keeps its own list and merges it once at the end, so the lock never
            // holds up a read being timed.
            std::lock_guard lock(mutex);
            latencies.insert(latencies.end(), mine.begin(), mine.end());
        });
    std::vector<std::thread> submitters;
    for (int k = 0; k < s.submitters; ++k)
        submitters.emplace_back([&, k] {
            // The submitters' accounts follow the readers': with 200 readers the first one is 200.
            const int who = s.readers + k;
            httplib::Client c("127.0.0.1", serverFor(who).port);
            for (int n = 1; n <= s.runs && Clock::now() < deadline; ++n) submit(c, who, n);
        });
    // The submitters are joined first, while readers may still be running, so that a kill can fall
    // among their reads. From here on nothing adds to submitted, and it is read without the lock.
    for (auto& t : submitters) t.join();
    submitting = false;

    // A server killed while it replays: its runs must be taken again by another.
    if (s.kill) {
        httplib::Client c("127.0.0.1", servers[0].port);
        while (Clock::now() < deadline) {
            auto m = c.Get("/metrics");
            // Server 0 must have finished at least one replay while runs are still pending, so
            // that the kill comes in the midst of work. If the deadline passes first, the server
            // is killed all the same.
            if (m && metric(m->body, "glowcrater_board_replays_total") > 0 &&
                metric(m->body, "glowcrater_board_runs{state=\"pending\"}") > 0)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ::kill(servers[0].pid, SIGKILL);
        // Returns once the process is gone, so its workers can no longer finish a run.
        waitpid(servers[0].pid, nullptr, 0);
        std::cout << "killed server 0 while it replayed\n";
    }
    for (auto& t : threads) t.join();

    // Every run's verdict, asked of a server still alive.
    const Server& alive = servers.back();
    // The last server is never the killed one, since --kill requires at least two.
    httplib::Client c("127.0.0.1", alive.port);
    std::map<std::string, int> states;
    for (const auto& [who, run] : submitted) {
        std::string state = "pending";
        // The runs are asked for one after another against the same deadline. Once it has passed,
        // the rest are not asked for and count as pending, which makes the test fail.
        while (state == "pending" && Clock::now() < deadline) {
            auto r = c.Get(("/v1/runs/" + std::to_string(run)).c_str(), auth(who));
            if (r && r->status == 200) state = json::parse(r->body)["state"];
            if (state == "pending") std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ++states[state];
    }
    double replaySeconds = 0, replayFrames = 0, replays = 0;
    // A killed server's counters are gone with it, so in a --kill run the totals leave out what
    // server 0 replayed.
    for (std::size_t i = s.kill ? 1 : 0; i < servers.size(); ++i) {
        httplib::Client m("127.0.0.1", servers[i].port);
        if (auto r = m.Get("/metrics")) {
            replaySeconds += metric(r->body, "glowcrater_board_replay_seconds_total");
            replayFrames += metric(r->body, "glowcrater_board_replay_frames_total");
            replays += metric(r->body, "glowcrater_board_replays_total");
        }
    }
    // Counts log lines about runs on every server but 0 whose attempt is not the first, leaving
    // out those that only say a run was queued. The comma in the search text matters: without it
    // an attempt of 10 or more would pass for 1.
    int retaken = 0;
    for (std::size_t i = 1; i < servers.size(); ++i) {
        std::istringstream lines(slurp(servers[i].log));
        for (std::string line; std::getline(lines, line);)
            if (line.find("\"event\":\"run.") != std::string::npos &&
                line.find("\"attempt\":1,") == std::string::npos &&
                line.find("\"event\":\"run.queued\"") == std::string::npos)
                ++retaken;
    }
    // The servers left stop cleanly (under the sanitizers: with nothing leaked).
    int unclean = 0;
    // Server 0 was already reaped if it was killed, so it must not be signalled again: its pid may
    // belong to another process by now.
    for (std::size_t i = s.kill ? 1 : 0; i < servers.size(); ++i) {
        ::kill(servers[i].pid, SIGTERM);
        int status = 0;
        waitpid(servers[i].pid, &status, 0);
        // A server ended by a signal fails the first test, and one that reports an error by its
        // exit status fails the second.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            ++unclean;
            std::printf("server %zu did not stop cleanly (log: %s)\n", i, servers[i].log.c_str());
        }
    }

    const double p50 = percentile(latencies, 0.5), p99 = percentile(latencies, 0.99);
    const double wall = std::chrono::duration<double>(Clock::now() - started).count();
    std::printf("database: %s, %d servers of %d replay workers\n",
                s.db.rfind("sqlite:", 0) == 0 ? "SQLite" : "PostgreSQL", s.servers, s.workers);
    std::printf(
        "board reads: %zu by %d accounts, errors %d; p50 %.2f ms, p99 %.2f ms, max %.2f ms\n",
        latencies.size(), s.readers, readErrors.load(), p50, p99, percentile(latencies, 1.0));
    // Looking up a state that no run reached adds it with 0, so the missing ones print as 0.
    // "other" is every verdict but verified, such as mismatch or refused.
    std::printf("runs: %zu submitted (%d failed to send); verified %d, pending %d, other %d\n",
                submitted.size(), failures.load(), states["verified"], states["pending"],
                static_cast<int>(submitted.size()) - states["verified"] - states["pending"]);
    // Dividing by the time spent replaying, not by wall time, gives the rate of one worker: 300
    // runs of 3600 frames in 15 replay seconds are 20 runs/s and 72,000 frames/s.
    if (replaySeconds > 0)
        std::printf("replays: %.0f; per core %.1f runs/s and %.0f frames/s\n", replays,
                    replays / replaySeconds, replayFrames / replaySeconds);
    if (s.kill) std::printf("runs replayed again after the kill: %d\n", retaken);
    std::printf("took %.1f s\n", wall);
    // Stricter than its name: a run that could not be sent, or that got any verdict but verified,
    // counts as lost too.
    const bool lost = states["pending"] > 0 || failures > 0 ||
                      states["verified"] != static_cast<int>(submitted.size());
    // After a kill at least one run must have been replayed again, or the test would not have
    // shown that another server takes over.
    bool ok =
        !lost && readErrors == 0 && unclean == 0 && p99 <= s.p99Ms && (!s.kill || retaken > 0);
    if (!ok)
        std::printf("FAILED (logs in %s)\n", folder.c_str());
    else
        std::filesystem::remove_all(folder);
    return ok ? 0 : 1;
}
