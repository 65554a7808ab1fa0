/*
 * Runs the replayer program as a child process and turns how it ended and what it printed into a
 * Verdict. The constructor asks the program once for its versions, and knowsVersion answers from
 * that list. verify() passes the run on standard input under processor, wall-time and file limits,
 * maps each bad ending to a refusal, and gives the first output line to verdictFromReplayer. There
 * the replayer's own outcome stands only if the record inside the run agrees with what the request
 * claimed.
 */
#include "server/ProcessVerifier.h"

#include <signal.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "server/Subprocess.h"

namespace board {

namespace {

using nlohmann::json;

// Bounds only the version listing at construction; replays get theirs from replayWallBound().
constexpr std::chrono::milliseconds kVersionsWall{10000};
constexpr double kWallPerCpu = 2.0;  // a replay may wait for a core as long as it computes
constexpr std::chrono::milliseconds kWallSlack{1000};

// Every failure to get a usable verdict ends here, as a verdict with a reason and not as an
// exception.
Verdict refused(std::string reason) {
    Verdict v;
    v.outcome = Verdict::Outcome::Refused;
    v.reason = std::move(reason);
    return v;
}

// Returns false and leaves out as it was when the member is missing or not an integer; 12.0 counts
// as a fraction and is not taken.
template <class T>
bool read(const json& j, const char* key, T& out) {
    const auto it = j.find(key);
    if (it == j.end() || !it->is_number_integer()) return false;
    out = it->get<T>();
    return true;
}

// The first field where the record and the claim differ, or none.
std::string differingField(const json& record, const RunClaim& claim) {
    // Holds the record's values as they are read. A missing or mistyped member is reported under
    // the same name as a differing one. A version that is absent is named first, but one that
    // merely differs is named last, after the other fields have matched.
    RunClaim r;
    if (!record.is_object()) return "run";
    const auto version = record.find("gameVersion");
    if (version == record.end() || !version->is_string()) return "gameVersion";
    r.gameVersion = version->get<std::string>();
    if (!read(record, "seed", r.seed) || r.seed != claim.seed) return "seed";
    if (!read(record, "screenWidth", r.screenWidth) || r.screenWidth != claim.screenWidth)
        return "screenWidth";
    if (!read(record, "screenHeight", r.screenHeight) || r.screenHeight != claim.screenHeight)
        return "screenHeight";
    if (!read(record, "artDensity", r.artDensity) || r.artDensity != claim.artDensity)
        return "artDensity";
    if (!read(record, "alien", r.alien) || r.alien != claim.alien) return "alien";
    if (!read(record, "score", r.score) || r.score != claim.score) return "score";
    if (!read(record, "floors", r.floors) || r.floors != claim.floors) return "floors";
    if (r.gameVersion != claim.gameVersion) return "gameVersion";
    return {};
}

}  // namespace

// For 2.5 processor seconds: rounded up to 3, doubled to 6, plus the slack second, gives 7000 ms.
std::chrono::milliseconds replayWallBound(double maxCpuSeconds) {
    // The kernel counts processor time in whole seconds.
    const double seconds = std::ceil(maxCpuSeconds) * kWallPerCpu;
    return std::chrono::milliseconds(static_cast<long long>(seconds * 1000)) + kWallSlack;
}

ProcessVerifier::ProcessVerifier(std::string program, std::vector<std::string> extraArgs)
    : program_(std::move(program)), extraArgs_(std::move(extraArgs)) {
    // A replayer that dies before reading all of its run must not take the server with it.
    signal(SIGPIPE, SIG_IGN);
    // The listing gets no input. A signal, a timeout, a nonzero status or an empty list stops
    // construction, so a verifier that exists knows at least one version.
    ChildLimits limits;
    limits.wall = kVersionsWall;
    limits.writesNoFile = true;
    const ChildResult r = runChild({program_, "--versions"}, {}, limits);
    if (!r.exited || r.status != 0)
        throw std::runtime_error("the replayer " + program_ + " did not list its versions");
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty()) versions_.insert(line);
    if (versions_.empty())
        throw std::runtime_error("the replayer " + program_ + " replays no version");
}

// Exact text match against the list read at construction; versions the program gains later count
// only for a new ProcessVerifier.
bool ProcessVerifier::knowsVersion(const std::string& gameVersion) const {
    return versions_.count(gameVersion) > 0;
}

Verdict ProcessVerifier::verify(const std::vector<std::uint8_t>& run, const RunClaim& claim,
                                const ReplayBounds& bounds) {
    // The bounds are told to the replayer as arguments and the processor bound is also set on the
    // process below, so it holds even if the program ignores the argument.
    std::vector<std::string> argv = {program_,
                                     "--verify",
                                     "--max-frames",
                                     std::to_string(bounds.maxFrames),
                                     "--max-cpu-seconds",
                                     std::to_string(bounds.maxCpuSeconds)};
    argv.insert(argv.end(), extraArgs_.begin(), extraArgs_.end());
    ChildLimits limits;
    limits.cpuSeconds = bounds.maxCpuSeconds;
    limits.writesNoFile = true;
    limits.wall = replayWallBound(bounds.maxCpuSeconds);
    const ChildResult r = runChild(argv, run, limits);
    if (!r.started) return refused("the replay could not start");
    // Tested before the signals, so a child killed for its wall time is not reported as having
    // used up its processor time.
    if (r.timedOut) return refused("the replay passed its time bound");
    // The kernel sends SIGXCPU at the soft processor limit and SIGKILL at the hard one.
    if (r.signal == SIGXCPU || r.signal == SIGKILL)
        return refused("the replay passed its processor-time bound");
    if (r.signal == SIGXFSZ) return refused("the replay tried to write a file");
    if (!r.exited) return refused("the replay stopped on signal " + std::to_string(r.signal));
    if (r.status != 0) return refused("the replay failed");
    // Without a newline find() gives npos, and the whole output is taken as the line.
    const std::string line = r.out.substr(0, r.out.find('\n'));
    return verdictFromReplayer(line, claim);
}

Verdict verdictFromReplayer(const std::string& line, const RunClaim& claim) {
    // With exceptions turned off, bad JSON comes back as a discarded value and becomes a refusal.
    const json j = json::parse(line, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return refused("the replay said nothing readable");
    const auto outcome = j.find("outcome");
    if (outcome == j.end() || !outcome->is_string())
        return refused("the replay said nothing readable");
    Verdict v;
    const std::string name = outcome->get<std::string>();
    if (name == "verified")
        v.outcome = Verdict::Outcome::Verified;
    else if (name == "mismatch")
        v.outcome = Verdict::Outcome::Mismatch;
    else if (name == "refused")
        v.outcome = Verdict::Outcome::Refused;
    else
        return refused("the replay said nothing readable");
    if (const auto it = j.find("reason"); it != j.end() && it->is_string())
        v.reason = it->get<std::string>();
    // These are optional: one that is missing keeps the value Verdict starts with.
    read(j, "score", v.score);
    read(j, "floors", v.floors);
    read(j, "frames", v.frames);
    // A refusal returns before the record is compared, so it needs no record and keeps the
    // replayer's own reason.
    if (v.outcome == Verdict::Outcome::Refused) {
        if (v.reason.empty()) v.reason = "the replay refused the run";
        return v;
    }
    // The replayer compares the replay with the record's own claim; the board compares the
    // record with what the request said of it, which the board shows.
    const auto record = j.find("record");
    const std::string field = record == j.end() ? "run" : differingField(*record, claim);
    if (!field.empty()) {
        Verdict bad = refused("the request's " + field + " is not the run's");
        // The replay's numbers are kept in the refusal, so what it reached can still be seen.
        bad.score = v.score;
        bad.floors = v.floors;
        bad.frames = v.frames;
        return bad;
    }
    // Overrules a replayer that says verified with other numbers: a claim of 500 points against a
    // replay of 480 becomes a mismatch.
    if (v.outcome == Verdict::Outcome::Verified &&
        (v.score != claim.score || v.floors != claim.floors))
        v.outcome = Verdict::Outcome::Mismatch;
    if (v.outcome == Verdict::Outcome::Mismatch && v.reason.empty())
        v.reason = "the replay does not reach the claimed score and floors";
    if (v.outcome == Verdict::Outcome::Verified) v.reason.clear();
    return v;
}

}  // namespace board
