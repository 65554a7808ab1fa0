#pragma once
// The headless driver's script: JSON Lines, one action per line, each applied just before the
// update of the frame it names (frames count from 1).

#include <algorithm>
#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace app {

// The last frame a script may name: 500,000 years at 60 per second, or where long has 32 bits
// (wasm) as many as it holds, 414 days.
inline constexpr long kMaxFrame =
    static_cast<long>(std::min<long long>(1000000000000000LL, std::numeric_limits<long>::max()));
// A script is text written by hand or by a tool; larger files are refused unread.
inline constexpr std::size_t kMaxScriptBytes = 64u << 20;

struct Action {
    enum class Kind { Touch, Mouse, Key, Button, Stick, App, Tap, Dump, Screenshot, Quit };
    long frame = 1;
    Kind kind = Kind::Quit;
    std::string verb;  // touch/mouse phase, key or button name, app state, tap binding, file path
    int id = 0;        // finger id
    float x = 0.f, y = 0.f;
    float value = 0.f;  // where the stick is
    int line = 0;       // where it stands in the script, for messages
};

// Parses the script text; on the first bad line returns nullopt with a message naming it.
std::optional<std::vector<Action>> parseScript(const std::string& text, std::string& error);

}  // namespace app
