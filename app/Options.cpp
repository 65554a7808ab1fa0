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
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--autopilot") {
            o.autopilot = true;
        } else if (a == "--attract") {
            o.attract = true;
        } else if (a == "--development") {
            o.development = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--frames") {
            long n = 0;
            if (!value(v) || !parseNumber(v, n) || n < 0 || n > kMaxFrame) {
                if (error.empty()) error = "--frames needs a whole number of frames";
                return std::nullopt;
            }
            o.frames = n;
        } else if (a == "--screen") {
            if (!value(v)) return std::nullopt;
            const auto x = v.find('x');
            int w = 0, h = 0;
            if (x == std::string::npos || !parseNumber(v.substr(0, x), w) ||
                !parseNumber(v.substr(x + 1), h) || w <= 0 || h <= 0 || w > kMaxScreenSide ||
                h > kMaxScreenSide) {
                error = "--screen needs WIDTHxHEIGHT in pixels, each at most " +
                        std::to_string(kMaxScreenSide) + ", as 1080x2160";
                return std::nullopt;
            }
            o.screenWidth = w;
            o.screenHeight = h;
        } else if (a == "--dpi") {
            float d = 0.f;
            // 0 stands for "unknown"; anything else is a real screen's density. A tiny one would
            // turn every pixel of a drag into a full tilt.
            if (!value(v) || !parseNumber(v, d) || !std::isfinite(d) ||
                (d != 0.f && (d < kMinDpi || d > kMaxDpi))) {
                if (error.empty()) {
                    error = "--dpi needs a density from " + std::to_string(int(kMinDpi)) + " to " +
                            std::to_string(int(kMaxDpi)) + " (or 0: unknown), as 420";
                }
                return std::nullopt;
            }
            o.dpi = d;
        } else if (a == "--seed") {
            unsigned s = 0;
            if (!value(v) || !parseNumber(v, s)) {
                if (error.empty()) error = "--seed needs a whole number";
                return std::nullopt;
            }
            o.seed = s;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
        } else if (a == "--script") {
            if (!value(o.scriptPath)) return std::nullopt;
        } else if (a == "--scene") {
            if (!value(o.scene)) return std::nullopt;
        } else if (a == "--audio-out") {
            if (!value(o.audioOut)) return std::nullopt;
        } else if (a == "--ads") {
            if (!value(v)) return std::nullopt;
            if (v != "fill" && v != "no-fill" && v != "show-fails" && v != "offline") {
                error = "--ads needs fill, no-fill, show-fails or offline";
                return std::nullopt;
            }
            o.ads = v;
        } else if (a == "--games") {
            if (!value(v) || (v != "online" && v != "offline")) {
                if (error.empty()) error = "--games needs online or offline";
                return std::nullopt;
            }
            o.gamesOnline = v == "online";
        } else {
            error = "unknown option " + a;
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace app
