#include "Scripts/General/GameSettings.h"

#include <string>

namespace {
using nlohmann::ordered_json;

void readBool(const ordered_json& j, const char* key, bool& out) {
    if (!j.contains(key)) return;
    const ordered_json& v = j.at(key);
    if (!v.is_boolean()) {
        throw ordered_json::type_error::create(302, std::string(key) + " is not true or false", &v);
    }
    out = v.get<bool>();
}
}  // namespace

void to_json(ordered_json& j, const GameSettings& s) {
    j = ordered_json::object();
    j["reducedMotion"] = s.reducedMotion;
    j["firePassed"] = s.firePassed;
}

void from_json(const ordered_json& j, GameSettings& s) {
    if (!j.is_object()) throw ordered_json::type_error::create(302, "not a JSON object", &j);
    GameSettings r;
    readBool(j, "reducedMotion", r.reducedMotion);
    readBool(j, "firePassed", r.firePassed);
    s = r;
}
