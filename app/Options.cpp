#include "app/Options.h"

#include <getopt.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <vector>

#include "app/Script.h"

namespace app {
namespace {
template <class T>
bool parseNumber(const std::string& s, T& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end;
}

// Some C++ libraries (the browser build's) have no floating-point from_chars: strtof, held to
// what from_chars takes (no leading space or plus sign, no hexadecimal, nothing out of range).
bool parseNumber(const std::string& s, float& out) {
    if (s.empty() || std::isspace(static_cast<unsigned char>(s[0])) || s[0] == '+' ||
        s.find_first_of("xX") != std::string::npos) {
        return false;
    }
    errno = 0;
    char* end = nullptr;
    const float value = std::strtof(s.c_str(), &end);
    if (end != s.c_str() + s.size() || errno == ERANGE) return false;
    out = value;
    return true;
}

// The readers of the options whose value is checked: each sets the option, or says what fits.
bool readFrames(const std::string& v, Options& o, std::string& error) {
    long n = 0;
    if (!parseNumber(v, n) || n < 0 || n > kMaxFrame) {
        error = "--frames needs a whole number of frames";
        return false;
    }
    o.frames = n;
    return true;
}

bool readScreen(const std::string& v, Options& o, std::string& error) {
    const auto x = v.find('x');
    int w = 0, h = 0;
    if (x == std::string::npos || !parseNumber(v.substr(0, x), w) ||
        !parseNumber(v.substr(x + 1), h) || w <= 0 || h <= 0 || w > kMaxScreenSide ||
        h > kMaxScreenSide) {
        error = "--screen needs WIDTHxHEIGHT in pixels, each at most " +
                std::to_string(kMaxScreenSide) + ", as 1080x2160";
        return false;
    }
    o.screenWidth = w;
    o.screenHeight = h;
    return true;
}

bool readDpi(const std::string& v, Options& o, std::string& error) {
    float d = 0.f;
    // 0 stands for "unknown"; anything else is a real screen's density. A tiny one would turn
    // every pixel of a drag into a full tilt.
    if (!parseNumber(v, d) || !std::isfinite(d) || (d != 0.f && (d < kMinDpi || d > kMaxDpi))) {
        error = "--dpi needs a density from " + std::to_string(int(kMinDpi)) + " to " +
                std::to_string(int(kMaxDpi)) + " (or 0: unknown), as 420";
        return false;
    }
    o.dpi = d;
    return true;
}

bool readSeed(const std::string& v, Options& o, std::string& error) {
    unsigned s = 0;
    if (!parseNumber(v, s)) {
        error = "--seed needs a whole number";
        return false;
    }
    o.seed = s;
    return true;
}

bool readAds(const std::string& v, Options& o, std::string& error) {
    if (v != "fill" && v != "no-fill" && v != "show-fails" && v != "offline") {
        error = "--ads needs fill, no-fill, show-fails or offline";
        return false;
    }
    o.ads = v;
    return true;
}

bool readGames(const std::string& v, Options& o, std::string& error) {
    if (v != "online" && v != "offline") {
        error = "--games needs online or offline";
        return false;
    }
    o.gamesOnline = v == "online";
    return true;
}

// Options that stand alone.
struct Flag {
    const char* name;
    bool Options::*field;
};
constexpr Flag kFlags[] = {
    {"headless", &Options::headless}, {"autopilot", &Options::autopilot},
    {"attract", &Options::attract},   {"development", &Options::development},
    {"help", &Options::help},         {"version", &Options::version},
};

// Options whose value is taken as it is.
struct Text {
    const char* name;
    std::string Options::*field;
};
constexpr Text kTexts[] = {
    {"data-dir", &Options::dataDir},   {"script", &Options::scriptPath}, {"scene", &Options::scene},
    {"audio-out", &Options::audioOut}, {"runs-out", &Options::runsOut},
};

// Options whose value is checked.
struct Checked {
    const char* name;
    bool (*read)(const std::string& value, Options& o, std::string& error);
};
constexpr Checked kChecked[] = {
    {"frames", readFrames}, {"screen", readScreen}, {"dpi", readDpi},
    {"seed", readSeed},     {"ads", readAds},       {"games", readGames},
};

// getopt_long's answer for each table's n-th option: past every character it could answer.
constexpr int kFlagBase = 256;
constexpr int kTextBase = kFlagBase + static_cast<int>(std::size(kFlags));
constexpr int kCheckedBase = kTextBase + static_cast<int>(std::size(kTexts));

std::vector<option> longOptions() {
    std::vector<option> all;
    for (const Flag& f : kFlags) all.push_back({f.name, no_argument, nullptr, 0});
    for (const Text& t : kTexts) all.push_back({t.name, required_argument, nullptr, 0});
    for (const Checked& c : kChecked) all.push_back({c.name, required_argument, nullptr, 0});
    for (size_t i = 0; i < all.size(); ++i) all[i].val = kFlagBase + static_cast<int>(i);
    all.push_back({nullptr, 0, nullptr, 0});
    return all;
}

// What getopt_long found wrong with the argument it stopped at (optopt: the option it was
// reading, 0 for a long one it does not know).
std::string fault(int answer, int option, const std::string& argument) {
    const std::string name = argument.substr(0, argument.find('='));
    if (answer == ':') return name + " needs a value";
    if (option >= kFlagBase) return name + " takes no value";
    if (option > 0) return std::string("unknown option -") + static_cast<char>(option);
    return "unknown option " + argument;
}

// Sets the option getopt_long answered with (a table's n-th, or -h); false, with the message,
// when its value does not fit.
bool readOption(int answer, const char* value, Options& o, std::string& error) {
    if (answer == 'h') {
        o.help = true;
        return true;
    }
    if (answer < kTextBase) {
        o.*kFlags[answer - kFlagBase].field = true;
        return true;
    }
    if (answer < kCheckedBase) {
        o.*kTexts[answer - kTextBase].field = value;
        return true;
    }
    return kChecked[answer - kCheckedBase].read(value, o, error);
}
}  // namespace

const char* usage() {
    return "Usage: glowcrater [OPTION]...\n"
           "Play Glow Crater in a window, or run it headless for tests and tools.\n"
           "\n"
           "Options:\n"
           "  --headless          run without a window (fixed 1/60 s frames)\n"
           "  --frames N          stop after N frames\n"
           "  --screen WxH        screen size in pixels (headless default 1080x2160)\n"
           "  --dpi D             pixel density\n"
           "  --seed S            seed the global random generator\n"
           "  --data-dir DIR      replace the persistent data folder\n"
           "  --development       turn on the game's development switch\n"
           "  --script FILE       timed input and actions, JSON Lines (headless.md in the\n"
           "                      game's documentation describes them)\n"
           "  --scene NAME        start in this scene instead of the first one\n"
           "  --audio-out FILE    headless: write the game's mixed audio to a WAV file\n"
           "  --ads MODE          the local ad service: fill (default), no-fill, show-fails,\n"
           "                      offline\n"
           "  --games MODE        games service: online (default) or offline (sign-in fails)\n"
           "  --autopilot         the game plays itself, run after run\n"
           "  --runs-out DIR      write each finished run, recorded, to DIR/run-N.gcrun\n"
           "  --attract           headless: play by itself after 20 s idle on the start screen\n"
           "  -h, --help          this text\n"
           "  --version           print the version and stop\n"
           "\n"
           "A value follows its option as the next argument or after '=' (--frames=600); '--'\n"
           "ends the options.\n"
           "\n"
           "The pictures, sounds and font are looked for beside the executable (assets/), then\n"
           "in ../share/glowcrater; the environment variable GLOWCRATER_ASSETS names another\n"
           "folder.\n";
}

std::optional<Options> parseOptions(int argc, char** argv, std::string& error) {
    Options o;
    // getopt_long reorders the array it reads: it gets a copy. "+" stops it at the first
    // argument that is not an option, ":" has it tell a missing value from an unknown option,
    // and it prints nothing itself.
    std::vector<char*> args(argv, argv + argc);
    args.push_back(nullptr);
    const std::vector<option> options = longOptions();
    opterr = 0;
    optind = 0;  // from the start, as for a first call
    int answer = 0;
    while ((answer = getopt_long(argc, args.data(), "+:h", options.data(), nullptr)) != -1) {
        if (answer == '?' || answer == ':') {
            error = fault(answer, optopt, args[optind - 1]);
            return std::nullopt;
        }
        if (!readOption(answer, optarg, o, error)) return std::nullopt;
    }
    if (optind < argc) {
        error = std::string("unexpected argument ") + args[optind];
        return std::nullopt;
    }
    return o;
}

}  // namespace app
