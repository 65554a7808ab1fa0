#include "Services/GamesRecord.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace {
using nlohmann::ordered_json;

bool isDate(const ordered_json& j) {
    if (!j.is_string()) return false;
    const std::string& s = j.get_ref<const std::string&>();
    if (s.size() != 10 || s[4] != '-' || s[7] != '-') return false;
    for (size_t i = 0; i < s.size(); ++i) {
        if (i != 4 && i != 7 && (s[i] < '0' || s[i] > '9')) return false;
    }
    return true;
}

// Throws std::runtime_error with what is wrong.
void require(bool ok, const std::string& what) {
    if (!ok) throw std::runtime_error(what);
}

GamesRecord parse(const ordered_json& j) {
    require(j.is_object(), "not a JSON object");
    GamesRecord r;
    if (j.contains("leaderboards")) {
        const auto& boards = j["leaderboards"];
        require(boards.is_object(), "leaderboards is not an object");
        for (const auto& [id, rows] : boards.items()) {
            require(rows.is_array(), "leaderboard " + id + " is not a list");
            auto& out = r.leaderboards[id];
            for (const auto& row : rows) {
                require(row.is_object() && row.contains("score") && row.contains("date"),
                        "a row of " + id + " lacks its score or date");
                const auto& score = row["score"];
                // Unsigned values past the signed range would wrap; negatives are no score.
                require(score.is_number_integer() &&
                            (score.is_number_unsigned()
                                 ? score.get<std::uint64_t>() <=
                                       std::uint64_t(std::numeric_limits<std::int64_t>::max())
                                 : score.get<std::int64_t>() >= 0),
                        "a score of " + id + " is not a whole number of points");
                require(isDate(row["date"]), "a date of " + id + " is not YYYY-MM-DD");
                out.push_back({score.get<std::int64_t>(), row["date"].get<std::string>()});
            }
            std::stable_sort(out.begin(), out.end(), [](const BoardEntry& a, const BoardEntry& b) {
                return a.score > b.score;
            });
        }
    }
    if (j.contains("achievements")) {
        const auto& list = j["achievements"];
        require(list.is_object(), "achievements is not an object");
        for (const auto& [id, a] : list.items()) {
            require(a.is_object() && a.contains("progress") && a["progress"].is_number() &&
                        a.contains("unlocked") && a["unlocked"].is_boolean(),
                    "achievement " + id + " lacks its progress or unlocked flag");
            AchievementState s;
            s.progress = a["progress"].get<double>();
            require(std::isfinite(s.progress), "achievement " + id + " has no valid progress");
            s.unlocked = a["unlocked"].get<bool>();
            if (a.contains("date")) {
                require(isDate(a["date"]), "the date of achievement " + id + " is not YYYY-MM-DD");
                s.date = a["date"].get<std::string>();
            }
            r.achievements[id] = s;
        }
    }
    return r;
}
}  // namespace

GamesRecord loadGamesRecord(const std::string& path) {
    if (!engine::files::exists(path)) return {};
    std::string error;
    const auto text = engine::files::read(path, &error);
    if (!text) {
        engine::Log::warning("games service: cannot read " + path + " (" + error +
                             "); the leaderboard starts empty");
        return {};
    }
    const auto j = ordered_json::parse(*text, nullptr, false);
    try {
        require(!j.is_discarded(), "not JSON");
        return parse(j);
    } catch (const std::exception& e) {
        engine::Log::warning("games service: " + path + " is damaged (" + e.what() +
                             "); the leaderboard starts empty");
        return {};
    }
}

bool saveGamesRecord(const GamesRecord& record, const std::string& path) {
    ordered_json j = ordered_json::object();
    j["leaderboards"] = ordered_json::object();
    for (const auto& [id, rows] : record.leaderboards) {
        auto& list = j["leaderboards"][id] = ordered_json::array();
        for (const auto& row : rows) list.push_back({{"score", row.score}, {"date", row.date}});
    }
    j["achievements"] = ordered_json::object();
    for (const auto& [id, a] : record.achievements) {
        ordered_json entry = {{"progress", a.progress}, {"unlocked", a.unlocked}};
        if (!a.date.empty()) entry["date"] = a.date;
        j["achievements"][id] = entry;
    }
    std::string error;
    const std::string folder = std::filesystem::path(path).parent_path().string();
    if (!folder.empty() && !engine::files::makeDirectories(folder)) {
        error = "cannot create the folder " + folder;
    } else if (engine::files::writeAtomic(path, j.dump(4) + "\n", &error)) {
        return true;
    }
    engine::Log::warning("games service: cannot write " + path + " (" + error + ")");
    return false;
}
