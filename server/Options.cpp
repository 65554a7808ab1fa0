/*
 * Builds the server's options from an optional config file and the command line, and checks that
 * they fit together. Both sources go through setValue and one table of setters, so a setting has
 * the same name, range and error text in each. Throughout, a setter or reader returns nullopt on
 * success and a text saying what is wrong on failure. parseOptions reads the file first, then the
 * arguments, and runs the checks that span several settings last.
 */
#include "server/Options.h"

#include <charconv>
#include <fstream>
#include <functional>
#include <map>

#include "server/ProcessVerifier.h"

namespace board {

namespace {

using Setter = std::function<std::optional<std::string>(BoardOptions&, const std::string&)>;

// The whole text must be the number: "12x", " 12", "+12" and an empty text give nullopt, as does a
// value too large for T. from_chars ignores the locale, so a decimal point is a point everywhere.
template <class T>
std::optional<T> number(const std::string& text) {
    T v{};
    const auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || p != text.data() + text.size()) return std::nullopt;
    return v;
}

// Makes a setter for a number held directly in BoardOptions. The lambda captures by copy because
// it lives on in the table after this call returns.
template <class T>
Setter numberInto(T BoardOptions::*field, T lo, T hi) {
    return [=](BoardOptions& o, const std::string& v) -> std::optional<std::string> {
        const auto n = number<T>(v);
        if (!n || *n < lo || *n > hi)
            return "a number from " + std::to_string(lo) + " to " + std::to_string(hi);
        o.*field = *n;
        return std::nullopt;
    };
}

// Like numberInto, for a field one level down, such as api.maxBody. T is deduced from the field
// and from both bounds, which must therefore have exactly the same type; that is why the table
// writes std::size_t{1024} and 1.0 rather than 1024 and 1.
template <class T, class U>
Setter nested(U BoardOptions::*part, T U::*field, T lo, T hi) {
    return [=](BoardOptions& o, const std::string& v) -> std::optional<std::string> {
        const auto n = number<T>(v);
        if (!n || *n < lo || *n > hi)
            return "a number from " + std::to_string(lo) + " to " + std::to_string(hi);
        (o.*part).*field = *n;
        return std::nullopt;
    };
}

// An empty value is refused, so a config line of just "db =" is an error and does not quietly
// clear the setting.
Setter text(std::string BoardOptions::*field) {
    return [=](BoardOptions& o, const std::string& v) -> std::optional<std::string> {
        if (v.empty()) return std::string("a value");
        o.*field = v;
        return std::nullopt;
    };
}

// Splits at the last colon, so that an IPv6 host keeps its own: [::1]:8080 gives host ::1 and port
// 8080. Port 0 is accepted and lets the system choose. Nothing is stored until the port has
// passed.
std::optional<std::string> setListen(BoardOptions& o, const std::string& v) {
    const auto colon = v.rfind(':');
    if (colon == std::string::npos || colon == 0) return std::string("HOST:PORT");
    const auto port = number<int>(v.substr(colon + 1));
    if (!port || *port < 0 || *port > 65535) return std::string("HOST:PORT, a port up to 65535");
    o.host = v.substr(0, colon);
    if (o.host.size() > 2 && o.host.front() == '[' && o.host.back() == ']')
        o.host = o.host.substr(1, o.host.size() - 2);
    o.port = *port;
    return std::nullopt;
}

// Settings that take a value, by name without the leading dashes. The table is built on the first
// call and then shared. parseOptions also uses it to recognise options, so an entry added here
// works on the command line and in the config file at once.
const std::map<std::string, Setter>& valued() {
    static const std::map<std::string, Setter> table = {
        {"db", text(&BoardOptions::db)},
        {"listen", setListen},
        {"top",
         [](BoardOptions& o, const std::string& v) -> std::optional<std::string> {
             const auto n = number<int>(v);
             if (!n || *n < 1 || *n > 100000) return std::string("a number from 1 to 100000");
             // Having a value here is what makes parseOptions treat the call as a one-shot command
             // that needs no replayer.
             o.top = *n;
             return std::nullopt;
         }},
        {"span",
         [](BoardOptions& o, const std::string& v) -> std::optional<std::string> {
             const auto s = spanFromName(v);
             if (!s) return std::string("all, week or today");
             o.span = *s;
             return std::nullopt;
         }},
        {"backup",
         [](BoardOptions& o, const std::string& v) -> std::optional<std::string> {
             if (v.empty()) return std::string("a file");
             o.backup = v;
             return std::nullopt;
         }},
        {"port-file",
         [](BoardOptions& o, const std::string& v) -> std::optional<std::string> {
             if (v.empty()) return std::string("a file");
             o.portFile = v;
             return std::nullopt;
         }},
        {"replayer", text(&BoardOptions::replayer)},
        {"replayer-arg",
         [](BoardOptions& o, const std::string& v) -> std::optional<std::string> {
             // Adds to the list instead of replacing it, so arguments from the config file stay
             // and those of the command line follow them. An empty argument is allowed.
             o.replayerArgs.push_back(v);
             return std::nullopt;
         }},
        {"tls-cert", text(&BoardOptions::tlsCert)},
        {"tls-key", text(&BoardOptions::tlsKey)},
        {"http-threads", numberInto(&BoardOptions::httpThreads, 1, 1024)},
        {"replay-workers", nested(&BoardOptions::replay, &ReplaySettings::workers, 0, 256)},
        {"lease-seconds", nested(&BoardOptions::replay, &ReplaySettings::leaseSeconds,
                                 std::int64_t{1}, std::int64_t{86400})},
        {"max-attempts", nested(&BoardOptions::replay, &ReplaySettings::maxAttempts, 1, 100)},
        {"max-frames",
         [](BoardOptions& o, const std::string& v) -> std::optional<std::string> {
             const auto n = number<std::uint64_t>(v);
             // As the type is unsigned, from_chars refuses a minus sign; the only upper limit is
             // that of 64 bits.
             if (!n || *n < 1) return std::string("a number of frames");
             o.replay.bounds.maxFrames = *n;
             return std::nullopt;
         }},
        {"max-cpu-seconds",
         [](BoardOptions& o, const std::string& v) -> std::optional<std::string> {
             const auto n = number<double>(v);
             // The range is tested in the positive and then negated because from_chars also reads
             // "nan", for which every comparison is false: this way it is refused.
             if (!n || !(*n >= 0.1 && *n <= 3600)) return std::string("seconds from 0.1 to 3600");
             o.replay.bounds.maxCpuSeconds = *n;
             return std::nullopt;
         }},
        {"max-body", nested(&BoardOptions::api, &ApiSettings::maxBody, std::size_t{1024},
                            std::size_t{64} << 20)},
        {"rate-address", nested(&BoardOptions::api, &ApiSettings::addressPerMinute, 1.0, 1e7)},
        {"burst-address", nested(&BoardOptions::api, &ApiSettings::addressBurst, 1.0, 1e7)},
        {"rate-accounts", nested(&BoardOptions::api, &ApiSettings::accountsPerMinute, 0.01, 1e7)},
        {"burst-accounts", nested(&BoardOptions::api, &ApiSettings::accountsBurst, 1.0, 1e7)},
        {"rate-runs", nested(&BoardOptions::api, &ApiSettings::runsPerMinute, 0.01, 1e7)},
        {"burst-runs", nested(&BoardOptions::api, &ApiSettings::runsBurst, 1.0, 1e7)},
    };
    return table;
}

// Sets one option by name, for the config file and the command line alike.
std::optional<std::string> setValue(BoardOptions& o, const std::string& name,
                                    const std::string& value) {
    // Kept out of the table because on the command line it is a flag with no value; only a config
    // file spells out true or false.
    if (name == "trust-proxy") {
        if (value != "true" && value != "false") return "trust-proxy is true or false";
        o.api.trustProxy = value == "true";
        return std::nullopt;
    }
    const auto it = valued().find(name);
    if (it == valued().end()) return "unknown setting " + name;
    // The setter's text completes the sentence, as in "top takes a number from 1 to 100000".
    if (auto why = it->second(o, value)) return name + " takes " + *why;
    return std::nullopt;
}

// Strips blanks and also the carriage return that getline leaves on lines ending in CR LF. A line
// of blanks alone becomes empty; past that test a last character to keep surely exists.
std::string trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

// Applies the file's lines in order, so a repeated setting takes its last value. It stops at the
// first bad line and names it as path:line; options set before it stay changed, but parseOptions
// then returns only the error.
std::optional<std::string> readConfig(BoardOptions& o, const std::string& path) {
    std::ifstream in(path);
    if (!in) return "cannot read the config file " + path;
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        line = trim(line);
        // A # starts a comment only at the front of a line; further on it is part of the value.
        if (line.empty() || line.front() == '#') continue;
        const auto eq = line.find('=');
        if (eq == std::string::npos)
            return path + ":" + std::to_string(number) + ": not a line of name = value";
        if (auto why = setValue(o, trim(line.substr(0, eq)), trim(line.substr(eq + 1))))
            return path + ":" + std::to_string(number) + ": " + *why;
    }
    return std::nullopt;
}

}  // namespace

// Returns either complete options or one sentence for the user, the first problem found. args
// holds the arguments without the program's name, since anything not recognised is an error. The
// lease check applies to one-shot commands too.
std::variant<BoardOptions, std::string> parseOptions(const std::vector<std::string>& args) {
    BoardOptions o;
    // The file first, wherever --config stands, so that the command line wins.
    for (std::size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == "--config")
            if (auto why = readConfig(o, args[i + 1])) return *why;
    // Second pass: each option overwrites what the file set, and a later one overwrites an earlier
    // one.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--trust-proxy") {
            o.api.trustProxy = true;
        } else if (a.starts_with("--") && (a == "--config" || valued().count(a.substr(2)))) {
            // Also catches a --config that stands last, which the first pass steps over.
            if (i + 1 >= args.size()) return a + " needs a value";
            // The next argument is taken as it is, even when it starts with dashes, so that
            // "--replayer-arg --fast" hands --fast to the replayer.
            const std::string value = args[++i];
            // The file has been read already; only its path had to be stepped over.
            if (a == "--config") continue;
            if (auto why = setValue(o, a.substr(2), value)) return *why;
        } else {
            return "unknown option " + a + " (see --help)";
        }
    }
    // Help and version must work without a database, so they leave before the checks.
    if (o.help || o.version) return o;
    if (o.db.empty()) return std::string("--db sqlite:PATH or --db postgresql://... is needed");
    // Printing the top or making a backup replays nothing, and neither does a server with 0
    // workers; only the remaining case needs a replayer.
    const bool oneShot = o.top || o.backup;
    if (!oneShot && o.replayer.empty() && o.replay.workers > 0)
        return std::string("--replayer PROGRAM is needed to replay runs (or --replay-workers 0)");
    // A run still being replayed must not be taken again by another server.
    if (std::chrono::seconds(o.replay.leaseSeconds) <=
        replayWallBound(o.replay.bounds.maxCpuSeconds))
        return std::string("--lease-seconds must pass a replay's wall-time bound (twice ") +
               "--max-cpu-seconds in whole seconds, and 1 s)";
    // True when exactly one of the two is given: both empty means plain HTTP, both set means
    // HTTPS.
    if (o.tlsCert.empty() != o.tlsKey.empty())
        return std::string("--tls-cert and --tls-key go together");
    return o;
}

// The defaults in brackets are typed by hand and must follow the fields they describe: 2097152,
// for one, is the 2 << 20 of ApiSettings::maxBody. A setting added to valued() needs its line here
// as well.
const char* usage() {
    return "Usage: glowcrater-board --db sqlite:PATH|postgresql://... [options]\n"
           "Serves Glow Crater's shared board: it replays each submitted run and ranks only\n"
           "the scores its replays reached.\n"
           "\n"
           "  --db URL               the database: sqlite:PATH or postgresql://...\n"
           "  --listen HOST:PORT     where to serve (127.0.0.1:8080; port 0 picks one)\n"
           "  --port-file FILE       write the port served on, once serving\n"
           "  --config FILE          settings as lines of name = value (names as below)\n"
           "  --top N                print the verified board's top N and exit\n"
           "  --span all|week|today  the board --top prints (all)\n"
           "  --backup FILE          copy the SQLite database to FILE, safely while serving, "
           "and exit\n"
           "  --replayer PROGRAM     the program that replays a run (one process a run)\n"
           "  --replayer-arg ARG     one more argument for it (repeatable)\n"
           "  --replay-workers N     runs replayed at once by this server (1; 0 for none)\n"
           "  --lease-seconds N      how long a taken run stays this server's (180)\n"
           "  --max-attempts N       takes of one run before it is refused (3)\n"
           "  --max-frames N         frames a replay may run (216000)\n"
           "  --max-cpu-seconds S    processor time a replay may take (60)\n"
           "  --http-threads N       connections served at once (128)\n"
           "  --max-body BYTES       the largest request body taken (2097152)\n"
           "  --rate-address N       requests per minute from one address (600), "
           "--burst-address N (120)\n"
           "  --rate-accounts N      new accounts per minute from one address (2), "
           "--burst-accounts N (10)\n"
           "  --rate-runs N          runs per minute from one account (6), --burst-runs N (20)\n"
           "  --trust-proxy          take the client's address from X-Forwarded-For\n"
           "  --tls-cert FILE, --tls-key FILE   serve HTTPS itself (else: a reverse proxy)\n"
           "  --version, --help\n";
}

}  // namespace board
