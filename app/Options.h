#pragma once
// The command line of glowcrater.

#include <optional>
#include <string>

namespace app {

// The densities --dpi takes besides 0 (unknown).
inline constexpr float kMinDpi = 20.f;
inline constexpr float kMaxDpi = 5000.f;
// The largest side --screen takes: what a display can be. A larger one would only ask for
// pictures of many gigabytes.
inline constexpr int kMaxScreenSide = 16384;

struct Options {
    bool headless = false;
    std::optional<long> frames;
    std::optional<int> screenWidth, screenHeight;
    std::optional<float> dpi;
    std::optional<unsigned> seed;
    std::string dataDir;
    bool development = false;
    std::string scriptPath;
    std::string scene;         // start in this scene instead of the first one
    std::string audioOut;      // headless: write the mixed audio to this WAV file
    std::string runsOut;       // write each finished run to a file in this folder
    std::string ads = "fill";  // the local ad service: fill, no-fill, show-fails, offline
    bool gamesOnline = true;   // --games offline: the games service's sign-in fails
    bool autopilot = false;    // the game plays itself
    bool attract = false;      // headless: the start screen's attract run (always on in a window)
    bool help = false;
    bool version = false;
};

// Parses argv; on a bad option returns nullopt and sets error.
std::optional<Options> parseOptions(int argc, char** argv, std::string& error);
const char* usage();

}  // namespace app
