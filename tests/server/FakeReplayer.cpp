// The board's tests' replayer: speaks the replayer's protocol (docs/board-protocol.md) over a
// run of text in place of a recorded run, so that a test writes what the replay finds:
//   v=1.0.0 seed=7 w=1080 h=2160 d=16 alien=0 claim=42 claimfloors=40 score=42 floors=40
//   frames=900 [sleep_ms=N] [spin=1] [crash=1] [write=PATH] [refuse=why]
// The record's fields are v..claimfloors; score, floors and frames are what the "replay" ends at.

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>

namespace {

std::map<std::string, std::string> fields(const std::string& text) {
    std::map<std::string, std::string> out;
    std::istringstream in(text);
    for (std::string word; in >> word;) {
        const auto eq = word.find('=');
        if (eq == std::string::npos) return {};
        out[word.substr(0, eq)] = word.substr(eq + 1);
    }
    return out;
}

long long number(const std::map<std::string, std::string>& f, const char* key) {
    const auto it = f.find(key);
    return it == f.end() ? 0 : std::atoll(it->second.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "--versions") {
        std::cout << "1.0.0\n0.9.0\n";
        return 0;
    }
    if (mode != "--verify") return 2;
    unsigned long long maxFrames = ~0ull;
    for (int i = 2; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--max-frames")
            maxFrames = std::strtoull(argv[i + 1], nullptr, 10);
    const std::string text((std::istreambuf_iterator<char>(std::cin)), {});
    const auto f = fields(text);
    nlohmann::json out;
    if (f.empty() || !f.count("v")) {
        std::cout << nlohmann::json{{"outcome", "refused"}, {"reason", "not a run"}}.dump() << "\n";
        return 0;
    }
    if (f.count("crash")) std::abort();
    if (f.count("write")) std::ofstream(f.at("write")) << "the replay wrote this" << std::flush;
    if (f.count("spin")) {
        volatile unsigned long long turns = 0;
        for (;;) turns = turns + 1;
    }
    if (f.count("sleep_ms"))
        std::this_thread::sleep_for(std::chrono::milliseconds(number(f, "sleep_ms")));
    const unsigned long long frames = static_cast<unsigned long long>(number(f, "frames"));
    if (f.count("refuse") || frames > maxFrames) {
        const std::string why =
            f.count("refuse") ? f.at("refuse") : "the run passed its frame bound";
        std::cout << nlohmann::json{{"outcome", "refused"}, {"reason", why}}.dump() << "\n";
        return 0;
    }
    const bool same =
        number(f, "score") == number(f, "claim") && number(f, "floors") == number(f, "claimfloors");
    out = {{"outcome", same ? "verified" : "mismatch"},
           {"score", number(f, "score")},
           {"floors", number(f, "floors")},
           {"frames", frames},
           {"record",
            {{"gameVersion", f.at("v")},
             {"seed", number(f, "seed")},
             {"screenWidth", number(f, "w")},
             {"screenHeight", number(f, "h")},
             {"artDensity", number(f, "d")},
             {"alien", number(f, "alien")},
             {"score", number(f, "claim")},
             {"floors", number(f, "claimfloors")}}}};
    std::cout << out.dump() << "\n";
    return 0;
}
