// glowcrater-board-replay: the board server's replayer (docs/board-protocol.md, "The
// replayer"). `--versions` lists the game version this build replays; `--verify` reads one
// run's bytes on stdin, replays it on the real play scene and prints its verdict as one JSON
// line. Exit status 0 when it answered (whatever the verdict, a missing asset folder too), 2
// for a bad command line.
//
// The assets: `--assets DIR` (or `--assets=DIR`, one replayer-arg in the server's settings),
// else where the game looks ($GLOWCRATER_ASSETS, beside the executable, ../share/glowcrater),
// else the installed game's /usr/share/glowcrater as seen from /usr/lib/glowcrater-board/.

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/AssetFolder.h"
#include "engine/core/Log.h"
#include "sim/Replay.h"

namespace {

using nlohmann::json;
using Outcome = sim::ReplayResult::Outcome;

struct Command {
    bool versions = false;
    bool verify = false;
    std::uint64_t maxFrames = sim::ReplayLimits{}.maxFrames;
    double maxCpuSeconds = sim::ReplayLimits{}.maxCpuSeconds;
    std::string assets;
};

bool number(const char* text, std::uint64_t& out) {
    char* end = nullptr;
    out = std::strtoull(text, &end, 10);
    return *text >= '0' && *text <= '9' && end && *end == '\0';
}

bool seconds(const char* text, double& out) {
    char* end = nullptr;
    out = std::strtod(text, &end);
    return end != text && *end == '\0' && out > 0.0 && out < 1e9;
}

std::optional<Command> parse(int argc, char** argv) {
    Command c;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--versions") {
            c.versions = true;
        } else if (a == "--verify") {
            c.verify = true;
        } else if (a == "--max-frames" && hasValue) {
            if (!number(argv[++i], c.maxFrames)) return std::nullopt;
        } else if (a == "--max-cpu-seconds" && hasValue) {
            if (!seconds(argv[++i], c.maxCpuSeconds)) return std::nullopt;
        } else if (a == "--assets" && hasValue) {
            c.assets = argv[++i];
        } else if (a.rfind("--assets=", 0) == 0) {
            c.assets = a.substr(9);
        } else {
            return std::nullopt;
        }
    }
    if (c.versions == c.verify) return std::nullopt;
    return c;
}

std::optional<std::string> assetDir(const std::string& named, std::string& tried) {
    if (!named.empty()) {
        tried = named;
        return app::holdsAssets(named) ? std::optional(named) : std::nullopt;
    }
    if (auto found = app::findAssetDir(tried)) return found;
    // A folder named in the environment stands alone, as it does for the game.
    const char* env = std::getenv("GLOWCRATER_ASSETS");
    if (env && *env) return std::nullopt;
    char* base = SDL_GetBasePath();
    if (!base) return std::nullopt;
    const std::string installed =
        (std::filesystem::path(base) / ".." / ".." / "share" / "glowcrater").lexically_normal();
    SDL_free(base);
    tried += ", " + installed;
    return app::holdsAssets(installed) ? std::optional(installed) : std::nullopt;
}

const char* outcomeName(Outcome o) {
    switch (o) {
        case Outcome::Verified:
            return "verified";
        case Outcome::Mismatch:
            return "mismatch";
        case Outcome::Refused:
            break;
    }
    return "refused";
}

json recordOf(const services::RunRecord& run) {
    return {{"gameVersion", run.gameVersion},
            {"seed", run.seed},
            {"screenWidth", run.screenWidth},
            {"screenHeight", run.screenHeight},
            {"artDensity", run.artDensity},
            {"alien", run.alien},
            {"score", run.score},
            {"floors", run.floors}};
}

json refusal(const std::string& reason) {
    return {{"outcome", "refused"}, {"reason", reason}};
}

// The run's bytes, one more than the decoder takes at most so that a longer one is told apart.
std::string readRun() {
    const std::size_t cap = services::RunBounds{}.maxBytes + 1;
    std::string bytes;
    std::vector<char> chunk(1 << 16);
    while (bytes.size() < cap) {
        std::cin.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        if (std::cin.gcount() <= 0) break;
        bytes.append(chunk.data(), static_cast<std::size_t>(std::cin.gcount()));
    }
    return bytes;
}

json verify(const Command& c, const std::string& assets) {
    const std::string bytes = readRun();
    services::RunRecord run;
    std::string why;
    if (!services::decodeRun(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), run,
                             why))
        return refusal("bad record: " + why);
    sim::ReplayLimits limits;
    limits.assetDir = assets;
    limits.maxFrames = c.maxFrames;
    limits.maxCpuSeconds = c.maxCpuSeconds;
    const sim::ReplayResult r = sim::replayRun(run, limits);
    json out = {{"outcome", outcomeName(r.outcome)},
                {"score", r.score},
                {"floors", r.floors},
                {"frames", r.frames},
                {"record", recordOf(run)}};
    if (!r.reason.empty()) out["reason"] = r.reason;
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    const auto command = parse(argc, argv);
    if (!command) {
        std::fputs(
            "usage: glowcrater-board-replay --versions\n"
            "       glowcrater-board-replay --verify [--max-frames N] [--max-cpu-seconds S] "
            "[--assets DIR] < RUN\n",
            stderr);
        return 2;
    }
    if (command->versions) {
        std::printf("%s\n", sim::replayedVersion());
        return 0;
    }
    std::string tried;
    const auto assets = assetDir(command->assets, tried);
    // The game's own log stays out of the server's journal; the verdict says what matters.
    engine::Log::setEcho(false);
    const json verdict = assets ? verify(*command, *assets)
                                : refusal("the replayer has no assets (looked in " + tried + ")");
    std::cout << verdict.dump() << "\n" << std::flush;
    return 0;
}
