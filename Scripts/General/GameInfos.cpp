#include "Scripts/General/GameInfos.h"

#include <limits>

namespace {
using nlohmann::ordered_json;

void readInt(const ordered_json& j, const char* key, std::int32_t& out) {
    if (!j.contains(key)) return;
    const ordered_json& v = j.at(key);
    if (!v.is_number_integer()) {
        throw ordered_json::type_error::create(302, std::string(key) + " is not an integer", &v);
    }
    // An unsigned number past the 64-bit signed range would wrap round when read as signed.
    const bool tooLarge = v.is_number_unsigned() &&
                          v.get<std::uint64_t>() >
                              static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
    const auto n = tooLarge ? std::int64_t{0} : v.get<std::int64_t>();
    if (tooLarge || n < std::numeric_limits<std::int32_t>::min() ||
        n > std::numeric_limits<std::int32_t>::max()) {
        throw ordered_json::out_of_range::create(406, std::string(key) + " is out of range", &v);
    }
    out = static_cast<std::int32_t>(n);
}

void readBool(const ordered_json& j, const char* key, bool& out) {
    if (!j.contains(key)) return;
    const ordered_json& v = j.at(key);
    if (!v.is_boolean()) {
        throw ordered_json::type_error::create(302, std::string(key) + " is not true or false", &v);
    }
    out = v.get<bool>();
}

void readBools(const ordered_json& j, const char* key, std::vector<bool>& out) {
    if (!j.contains(key)) return;
    const ordered_json& v = j.at(key);
    if (!v.is_array()) {
        throw ordered_json::type_error::create(302, std::string(key) + " is not a list", &v);
    }
    std::vector<bool> list;
    for (const auto& e : v) {
        if (!e.is_boolean()) {
            throw ordered_json::type_error::create(302, std::string(key) + " holds a non-bool", &e);
        }
        list.push_back(e.get<bool>());
    }
    out = std::move(list);
}
}  // namespace

void to_json(ordered_json& j, const GameInfos& g) {
    auto bools = [](const std::vector<bool>& v) {
        auto a = ordered_json::array();
        for (bool b : v) a.push_back(b);
        return a;
    };
    j = ordered_json::object();
    j["bestScore"] = g.bestScore;
    j["quelAlien"] = g.quelAlien;
    j["alienLocked"] = bools(g.alienLocked);
    j["privacyPolicyAccepted"] = g.privacyPolicyAccepted;
    j["rateCount"] = g.rateCount;
    j["playMusic"] = g.playMusic;
    j["playSounds"] = g.playSounds;
    j["achievementsScore"] = bools(g.achievementsScore);
}

void from_json(const ordered_json& j, GameInfos& g) {
    if (!j.is_object()) throw ordered_json::type_error::create(302, "not a JSON object", &j);
    GameInfos r;
    readInt(j, "bestScore", r.bestScore);
    readInt(j, "quelAlien", r.quelAlien);
    readBools(j, "alienLocked", r.alienLocked);
    readBool(j, "privacyPolicyAccepted", r.privacyPolicyAccepted);
    readInt(j, "rateCount", r.rateCount);
    readBool(j, "playMusic", r.playMusic);
    readBool(j, "playSounds", r.playSounds);
    readBools(j, "achievementsScore", r.achievementsScore);
    g = std::move(r);
}
