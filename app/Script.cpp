#include "app/Script.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

namespace app {
namespace {
using nlohmann::json;

bool oneOf(const std::string& v, std::initializer_list<const char*> allowed) {
    return std::any_of(allowed.begin(), allowed.end(), [&](const char* a) { return v == a; });
}

bool readPoint(const json& j, Action& a, std::string& why) {
    if (!j.contains("x") || !j.contains("y") || !j["x"].is_number() || !j["y"].is_number()) {
        why = "needs numbers \"x\" and \"y\" (pixels, origin bottom-left)";
        return false;
    }
    // Beyond the float range a position would become infinite.
    const double x = j["x"].get<double>(), y = j["y"].get<double>();
    const double limit = std::numeric_limits<float>::max();
    if (!(std::fabs(x) <= limit && std::fabs(y) <= limit)) {
        why = "has a position beyond the float range";
        return false;
    }
    a.x = static_cast<float>(x);
    a.y = static_cast<float>(y);
    return true;
}

bool readString(const json& j, const char* key, Action& a, std::string& why) {
    if (!j[key].is_string() || j[key].get<std::string>().empty()) {
        why = std::string("\"") + key + "\" needs a non-empty string";
        return false;
    }
    a.verb = j[key].get<std::string>();
    return true;
}

bool parseAction(const json& j, Action& a, std::string& why) {
    if (!j.is_object()) {
        why = "is not a JSON object";
        return false;
    }
    if (!j.contains("frame") || !j["frame"].is_number_integer()) {
        why = "needs an integer \"frame\"";
        return false;
    }
    // An unsigned number past the signed range would wrap to a negative frame.
    if (j["frame"].is_number_unsigned()
            ? j["frame"].get<std::uint64_t>() > static_cast<std::uint64_t>(kMaxFrame)
            : j["frame"].get<std::int64_t>() < 0) {
        why = "has a \"frame\" outside 0.." + std::to_string(kMaxFrame);
        return false;
    }
    a.frame = j["frame"].get<long>();
    if (j.contains("touch")) {
        a.kind = Action::Kind::Touch;
        if (!readString(j, "touch", a, why)) return false;
        if (!oneOf(a.verb, {"down", "move", "stationary", "up", "cancel"})) {
            why = "\"touch\" is one of down, move, stationary, up, cancel";
            return false;
        }
        if (j.contains("id")) {
            const json& id = j["id"];
            if (!id.is_number_integer() ||
                (id.is_number_unsigned() ? id.get<std::uint64_t>() > 1000000u
                                         : id.get<std::int64_t>() < -1000000)) {
                why = "\"id\" needs an integer finger id from -1000000 to 1000000";
                return false;
            }
            a.id = j["id"].get<int>();
        }
        return readPoint(j, a, why);
    }
    if (j.contains("mouse")) {
        a.kind = Action::Kind::Mouse;
        if (!readString(j, "mouse", a, why)) return false;
        if (!oneOf(a.verb, {"down", "move", "up"})) {
            why = "\"mouse\" is one of down, move, up";
            return false;
        }
        return readPoint(j, a, why);
    }
    if (j.contains("key")) {
        a.kind = Action::Kind::Key;
        if (!readString(j, "key", a, why)) return false;
        if (!oneOf(a.verb, {"back", "left", "right", "confirm"})) {
            why = "\"key\" knows only back, left, right and confirm";
            return false;
        }
        return true;
    }
    if (j.contains("stick")) {
        a.kind = Action::Kind::Stick;
        const json& v = j["stick"];
        if (!v.is_number() || !(std::fabs(v.get<double>()) <= 1.0)) {
            why = "\"stick\" needs a number from -1 (left) to 1 (right)";
            return false;
        }
        a.value = static_cast<float>(v.get<double>());
        return true;
    }
    if (j.contains("app")) {
        a.kind = Action::Kind::App;
        if (!readString(j, "app", a, why)) return false;
        if (!oneOf(a.verb, {"pause", "resume"})) {
            why = "\"app\" is pause or resume";
            return false;
        }
        return true;
    }
    if (j.contains("tap")) {
        a.kind = Action::Kind::Tap;
        return readString(j, "tap", a, why);
    }
    if (j.contains("dump")) {
        a.kind = Action::Kind::Dump;
        return readString(j, "dump", a, why);
    }
    if (j.contains("screenshot")) {
        a.kind = Action::Kind::Screenshot;
        return readString(j, "screenshot", a, why);
    }
    if (j.contains("quit")) {
        a.kind = Action::Kind::Quit;
        return true;
    }
    why = "has no action (touch, mouse, key, stick, app, tap, dump, screenshot or quit)";
    return false;
}
}  // namespace

std::optional<std::vector<Action>> parseScript(const std::string& text, std::string& error) {
    std::vector<Action> out;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        Action a;
        a.line = number;
        std::string why;
        const json j = json::parse(line, nullptr, false);
        if (j.is_discarded()) {
            why = "is not valid JSON";
        } else {
            parseAction(j, a, why);
        }
        if (!why.empty()) {
            error = "script line " + std::to_string(number) + " " + why;
            return std::nullopt;
        }
        out.push_back(a);
    }
    // Actions of one frame keep the script's order.
    std::stable_sort(out.begin(), out.end(),
                     [](const Action& x, const Action& y) { return x.frame < y.frame; });
    return out;
}

}  // namespace app
