#include "app/Options.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "app/Script.h"

namespace app {
namespace {
template <class T>
bool parseNumber(const std::string& s, T& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end;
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
    {"--headless", &Options::headless}, {"--autopilot", &Options::autopilot},
    {"--attract", &Options::attract},   {"--development", &Options::development},
    {"--help", &Options::help},         {"-h", &Options::help},
    {"--version", &Options::version},
};

// Options whose value is taken as it is.
struct Text {
    const char* name;
    std::string Options::*field;
};
constexpr Text kTexts[] = {
    {"--data-dir", &Options::dataDir},
    {"--script", &Options::scriptPath},
    {"--scene", &Options::scene},
    {"--audio-out", &Options::audioOut},
};

// Options whose value is checked.
struct Checked {
    const char* name;
    bool (*read)(const std::string& value, Options& o, std::string& error);
};
constexpr Checked kChecked[] = {
    {"--frames", readFrames}, {"--screen", readScreen}, {"--dpi", readDpi},
    {"--seed", readSeed},     {"--ads", readAds},       {"--games", readGames},
};

// The command line read one argument at a time.
class Arguments {
public:
    Arguments(int argc, char** argv) : argc_(argc), argv_(argv) {}
    bool done() const { return next_ >= argc_; }
    std::string take() { return argv_[next_++]; }
    // The value after the option just taken; false, with the message, when there is none.
    bool value(const std::string& option, std::string& out, std::string& error) {
        if (done()) {
            error = option + " needs a value";
            return false;
        }
        out = take();
        return true;
    }

private:
    int argc_;
    char** argv_;
    int next_ = 1;
};

// Reads one option (and its value) into o; false, with the message, when it does not fit.
bool readOption(const std::string& a, Arguments& args, Options& o, std::string& error) {
    for (const Flag& f : kFlags) {
        if (a == f.name) {
            o.*f.field = true;
            return true;
        }
    }
    for (const Text& t : kTexts) {
        if (a == t.name) return args.value(a, o.*t.field, error);
    }
    for (const Checked& c : kChecked) {
        if (a != c.name) continue;
        std::string v;
        return args.value(a, v, error) && c.read(v, o, error);
    }
    error = "unknown option " + a;
    return false;
}
}  // namespace

const char* usage() {
    return "usage: glowcrater [options]\n"
           "  --headless          run without a window (fixed 1/60 s frames)\n"
           "  --frames N          stop after N frames\n"
           "  --screen WxH        screen size in pixels (headless default 1080x2160)\n"
           "  --dpi D             pixel density\n"
           "  --seed S            seed the global random generator\n"
           "  --data-dir DIR      replace the persistent data folder\n"
           "  --development       turn on the game's development switch\n"
           "  --script FILE       timed input and actions, JSON Lines (see docs/headless.md)\n"
           "  --scene NAME        start in this scene instead of the first one\n"
           "  --audio-out FILE    headless: write the game's mixed audio to a WAV file\n"
           "  --ads MODE          the local ad service: fill (default), no-fill, show-fails,\n"
           "                      offline\n"
           "  --games MODE        games service: online (default) or offline (sign-in fails)\n"
           "  --autopilot         the game plays itself, run after run\n"
           "  --attract           headless: play by itself after 20 s idle on the start screen\n"
           "  --version           print the version and stop\n"
           "  --help              this text\n"
           "\n"
           "The pictures, sounds and font are looked for beside the executable (assets/), then\n"
           "in ../share/glowcrater; the environment variable GLOWCRATER_ASSETS names another\n"
           "folder.\n";
}

std::optional<Options> parseOptions(int argc, char** argv, std::string& error) {
    Options o;
    Arguments args(argc, argv);
    while (!args.done()) {
        if (!readOption(args.take(), args, o, error)) return std::nullopt;
    }
    return o;
}

}  // namespace app
