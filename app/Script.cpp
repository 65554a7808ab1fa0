/*
 * Turns the text of a JSON Lines script into a list of actions ordered by frame. parseScript goes
 * through the lines and hands each parsed object to parseAction, which reads the frame first and
 * then lets the table kActionReaders pick a reader by the key it finds. A reader fills the Action
 * or leaves in `why` the second half of a message, which parseScript completes with the line
 * number. The first bad line ends the parse, so a caller gets the whole script or none of it.
 */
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
    // Checked as doubles, before the cast: 1e39 is a valid double but above the largest float,
    // about 3.4e38. Written as a negated "within", the test would refuse a NaN too.
    if (!(std::fabs(x) <= limit && std::fabs(y) <= limit)) {
        why = "has a position beyond the float range";
        return false;
    }
    a.x = static_cast<float>(x);
    a.y = static_cast<float>(y);
    return true;
}

// The key must be present, since operator[] on a const json does not allow a missing one;
// parseAction has checked that before it calls a reader. The text lands in `verb` whatever the
// kind, be it a word from a fixed list or a free string.
bool readString(const json& j, const char* key, Action& a, std::string& why) {
    if (!j[key].is_string() || j[key].get<std::string>().empty()) {
        why = std::string("\"") + key + "\" needs a non-empty string";
        return false;
    }
    a.verb = j[key].get<std::string>();
    return true;
}

// A verb that must be one of a few words, else `why` says which.
bool readVerb(const json& j, const char* key, std::initializer_list<const char*> allowed,
              const char* message, Action& a, std::string& why) {
    if (!readString(j, key, a, why)) return false;
    if (!oneOf(a.verb, allowed)) {
        why = message;
        return false;
    }
    return true;
}

// The JSON library stores a whole number without a minus sign as unsigned and a negative one as
// signed, so each branch needs to test only one end of the range. A frame written as 60.0 is a
// floating-point number and is refused.
bool readFrame(const json& j, Action& a, std::string& why) {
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
    return true;
}

bool readTouch(const json& j, Action& a, std::string& why) {
    if (!readVerb(j, "touch", {"down", "move", "stationary", "up", "cancel"},
                  "\"touch\" is one of down, move, stationary, up, cancel", a, why)) {
        return false;
    }
    // The finger id is optional: without it the action keeps the default id.
    if (j.contains("id")) {
        const json& id = j["id"];
        // The bounds are tested at 64 bits, before the narrowing to int below, so a huge id is
        // refused rather than wrapped into some other finger's.
        if (!id.is_number_integer() ||
            (id.is_number_unsigned() ? id.get<std::uint64_t>() > 1000000u
                                     : id.get<std::int64_t>() < -1000000)) {
            why = "\"id\" needs an integer finger id from -1000000 to 1000000";
            return false;
        }
        a.id = id.get<int>();
    }
    return readPoint(j, a, why);
}

bool readMouse(const json& j, Action& a, std::string& why) {
    // The verb comes first, and a bad one stops the && there, so `why` names the verb even when
    // the position is wrong too.
    return readVerb(j, "mouse", {"down", "move", "up"}, "\"mouse\" is one of down, move, up", a,
                    why) &&
           readPoint(j, a, why);
}

bool readKey(const json& j, Action& a, std::string& why) {
    return readVerb(
        j, "key",
        {"back", "left", "right", "confirm", "up", "down", "tab", "backtab", "pageup", "pagedown"},
        "\"key\" knows only back, left, right, confirm, up, down, tab, backtab, "
        "pageup and pagedown",
        a, why);
}

bool readButton(const json& j, Action& a, std::string& why) {
    return readVerb(j, "button",
                    {"a", "b", "start", "back", "dpup", "dpdown", "dpleft", "dpright",
                     "leftshoulder", "rightshoulder"},
                    "\"button\" knows only a, b, start, back, dpup, dpdown, dpleft, dpright, "
                    "leftshoulder and rightshoulder",
                    a, why);
}

bool readStick(const json& j, Action& a, std::string& why) {
    const json& v = j["stick"];
    // Whole numbers pass as well: 1, -0.5 and 0 are taken, 1.5 is refused.
    if (!v.is_number() || !(std::fabs(v.get<double>()) <= 1.0)) {
        why = "\"stick\" needs a number from -1 (left) to 1 (right)";
        return false;
    }
    a.value = static_cast<float>(v.get<double>());
    return true;
}

bool readApp(const json& j, Action& a, std::string& why) {
    return readVerb(j, "app", {"pause", "resume", "blur", "focus"},
                    "\"app\" is pause, resume, blur or focus", a, why);
}

bool readTap(const json& j, Action& a, std::string& why) {
    return readString(j, "tap", a, why);
}
bool readDump(const json& j, Action& a, std::string& why) {
    return readString(j, "dump", a, why);
}
bool readScreenshot(const json& j, Action& a, std::string& why) {
    return readString(j, "screenshot", a, why);
}
// The key alone is enough; its value is not looked at.
bool readQuit(const json&, Action&, std::string&) {
    return true;
}

// Each action kind by the key that names it. A line with several keys is the first of them
// here.
struct ActionReader {
    const char* key;
    Action::Kind kind;
    bool (*read)(const json&, Action&, std::string&);
};
// The order decides for a line with several keys: one with both "key" and "tap" is a key action,
// and its "tap" is ignored. A new kind also belongs in the message at the end of parseAction,
// which lists the keys by hand.
constexpr ActionReader kActionReaders[] = {
    {"touch", Action::Kind::Touch, readTouch},
    {"mouse", Action::Kind::Mouse, readMouse},
    {"key", Action::Kind::Key, readKey},
    {"button", Action::Kind::Button, readButton},
    {"stick", Action::Kind::Stick, readStick},
    {"app", Action::Kind::App, readApp},
    {"tap", Action::Kind::Tap, readTap},
    {"dump", Action::Kind::Dump, readDump},
    {"screenshot", Action::Kind::Screenshot, readScreenshot},
    {"quit", Action::Kind::Quit, readQuit},
};

bool parseAction(const json& j, Action& a, std::string& why) {
    if (!j.is_object()) {
        why = "is not a JSON object";
        return false;
    }
    // Read before the action, so a line with neither a frame nor a known key is reported for its
    // frame.
    if (!readFrame(j, a, why)) return false;
    for (const ActionReader& reader : kActionReaders) {
        if (j.contains(reader.key)) {
            a.kind = reader.kind;
            return reader.read(j, a, why);
        }
    }
    why = "has no action (touch, mouse, key, button, stick, app, tap, dump, screenshot or quit)";
    return false;
}
}  // namespace

// Text without actions gives an empty list, not nullopt. `error` is set only on failure.
std::optional<std::vector<Action>> parseScript(const std::string& text, std::string& error) {
    std::vector<Action> out;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank lines are counted before they are skipped, so the number in a message is the one
        // an editor shows.
        ++number;
        // getline leaves the '\r' of a Windows line ending in place; counting it as space keeps
        // such a blank line from being parsed as JSON.
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        Action a;
        a.line = number;
        std::string why;
        // The false turns exceptions off: bad text comes back as a discarded value instead.
        const json j = json::parse(line, nullptr, false);
        if (j.is_discarded()) {
            why = "is not valid JSON";
        } else {
            // The result is not used here: a non-empty `why` is what marks the failure. A reader
            // that returned false without setting it would let a half-filled action through.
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
