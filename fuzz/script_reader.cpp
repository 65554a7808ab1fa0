// Fuzzes the headless driver's script reader: any text is a list of actions in frame order with
// frames, positions and finger ids in range, or one message naming the bad line.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto actions = app::parseScript(text, error);
    if (!actions) {
        if (error.rfind("script line ", 0) != 0) std::abort();
        return 0;
    }
    long last = 0;
    for (const app::Action& a : *actions) {
        if (a.frame < last || a.frame > app::kMaxFrame) std::abort();
        if (!std::isfinite(a.x) || !std::isfinite(a.y)) std::abort();
        if (a.id < -1000000 || a.id > 1000000) std::abort();
        last = a.frame;
    }
    return 0;
}
