/*
 * Turns the games service's JSON file into a GamesRecord and back, and tracks whether the old file
 * must be kept before it is replaced. loadGamesRecord reads the text, parseGamesRecord drops
 * unknown ids while parsing, and Reader then takes what it can use and flags what it had to mend.
 * The outcome goes into the caller's GamesFileStanding, which saveGamesRecord consults before
 * writing, so the load and the later saves have to share one standing variable.
 */
#include "Services/GamesRecord.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/JsonValues.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace {
using engine::json::shown;
using nlohmann::ordered_json;

// Checks the shape only: ten characters, dashes at indexes 4 and 7, digits elsewhere, so
// 2026-12-30 passes and 2026-1-5 does not. The size test must come first, as it makes the two
// fixed indexes valid. Dates of this one shape sort by day when compared as plain text.
bool isDate(const ordered_json& j) {
    if (!j.is_string()) return false;
    const std::string& s = j.get_ref<const std::string&>();
    if (s.size() != 10 || s[4] != '-' || s[7] != '-') return false;
    for (size_t i = 0; i < s.size(); ++i) {
        if (i != 4 && i != 7 && (s[i] < '0' || s[i] > '9')) return false;
    }
    return true;
}

// Reads one file, noting each member it had to mend.
class Reader {
public:
    // Keeps references to both arguments, so the path and the scope must outlive the Reader.
    Reader(const std::string& path, const GamesRecordScope& scope) : path_(path), scope_(scope) {}

    // An absent section is simply empty and counts as no damage; one of the wrong type is a mend.
    // Damage to one section leaves the other intact.
    GamesRecord read(const ordered_json& j) {
        GamesRecord r;
        if (const auto it = j.find("leaderboards"); it != j.end()) {
            if (it->is_object()) {
                for (const auto& [id, rows] : it->items()) readBoard(id, rows, r);
            } else {
                mend("leaderboards was " + shown(*it) + ", not a set of boards: they start empty");
            }
        }
        if (const auto it = j.find("achievements"); it != j.end()) {
            if (it->is_object()) {
                for (const auto& [id, a] : it->items()) readAchievement(id, a, r);
            } else {
                mend("achievements was " + shown(*it) +
                     ", not a set of achievements: they start "
                     "empty");
            }
        }
        return r;
    }
    bool mended() const { return mended_; }

private:
    // Every repair goes through here: the flag stays set once raised, and through mended() it
    // makes loadGamesRecord ask for the old file to be set aside.
    void mend(const std::string& what) {
        mended_ = true;
        engine::Log::warning("games service: " + path_ + ": " + what);
    }

    // Ids outside the scope are skipped without a mend. A known id gets its board entry before the
    // type check, so a board that is not a list still appears in the record, empty.
    void readBoard(const std::string& id, const ordered_json& rows, GamesRecord& r) {
        if (!scope_.leaderboards.count(id)) return;
        auto& out = r.leaderboards[id];
        if (!rows.is_array()) {
            mend("leaderboard " + id + " was " + shown(rows) + ", not a list: it starts empty");
            return;
        }
        for (const auto& row : rows) {
            if (auto entry = readRow(id, row)) out.push_back(std::move(*entry));
        }
        // Equal scores keep their file order. The sort has to precede the cut below, or the cut
        // could drop a better row; neither step counts as a mend.
        std::stable_sort(out.begin(), out.end(), [](const BoardEntry& a, const BoardEntry& b) {
            return a.score > b.score;
        });
        // The rows below those the game shows are never shown again.
        if (out.size() > scope_.rowsPerBoard) out.resize(scope_.rowsPerBoard);
    }

    std::optional<BoardEntry> readRow(const std::string& id, const ordered_json& row) {
        const auto score = row.is_object() ? row.find("score") : row.end();
        if (!row.is_object() || score == row.end()) {
            mend("a row of " + id + " was " + shown(row) + ", without a score: it is left out");
            return std::nullopt;
        }
        const auto n = engine::json::nearestWhole(*score, std::numeric_limits<std::int64_t>::min(),
                                                  std::numeric_limits<std::int64_t>::max());
        if (!n || n->value < 0) {
            // Below 0 there is no score, and nothing near it is one either.
            mend("a score of " + id + " was " + shown(*score) + ", not a number of points: the " +
                 "row is left out");
            return std::nullopt;
        }
        BoardEntry e{n->value, ""};
        if (!n->exact) {
            mend("a score of " + id + " was " + shown(*score) + ": it takes " +
                 std::to_string(e.score));
        }
        // A row without its day is one whose day is not known; the score stands.
        if (const auto date = row.find("date"); date != row.end()) {
            if (isDate(*date)) {
                e.date = date->get<std::string>();
            } else {
                mend("the date of the score " + std::to_string(e.score) + " of " + id + " was " +
                     shown(*date) + ", not YYYY-MM-DD: its day is not known");
            }
        }
        return e;
    }

    void readAchievement(const std::string& id, const ordered_json& a, GamesRecord& r) {
        if (!scope_.achievements.count(id)) return;
        if (!a.is_object()) {
            mend("achievement " + id + " was " + shown(a) + ": it starts afresh");
            return;
        }
        AchievementState s;
        const auto progress = a.find("progress");
        const auto p =
            progress == a.end() ? std::nullopt : engine::json::nearestNumber(*progress, 0.0, 100.0);
        if (p) s.progress = p->value;
        if (!p || !p->exact) {
            mend("the progress of achievement " + id + " was " +
                 (progress == a.end() ? std::string("missing") : shown(*progress)) + ": it takes " +
                 std::to_string(s.progress));
        }
        const auto unlocked = a.find("unlocked");
        // With the flag missing, a progress of 100 gives unlocked and a progress of 40 gives
        // locked, so the progress must be settled before this point.
        const auto u = unlocked == a.end() ? std::nullopt : engine::json::nearestBool(*unlocked);
        // Unknown, an achievement is unlocked when its progress is whole.
        s.unlocked = u ? u->value : s.progress >= 100.0;
        if (!u || !u->exact) {
            mend("the unlocked flag of achievement " + id + " was " +
                 (unlocked == a.end() ? std::string("missing") : shown(*unlocked)) + ": it takes " +
                 (s.unlocked ? "true" : "false"));
        }
        // An absent date is normal, as gamesRecordText leaves out an empty one; only a malformed
        // date is a mend.
        if (const auto date = a.find("date"); date != a.end()) {
            if (isDate(*date)) {
                s.date = date->get<std::string>();
            } else {
                mend("the date of achievement " + id + " was " + shown(*date) +
                     ", not YYYY-MM-DD: its day is not known");
            }
        }
        r.achievements[id] = s;
    }

    const std::string& path_;
    const GamesRecordScope& scope_;
    bool mended_ = false;
};

// Parses the text, leaving out as it goes the boards and achievements the game does not know,
// so that a file full of others costs no memory and little time.
ordered_json parseKnown(const std::string& text, const GamesRecordScope& scope,
                        std::size_t& leftOut) {
    // The last key seen at depth 1, which tells the keys at depth 2 whether they name a board or
    // an achievement.
    std::string section;
    // The parser calls this for its events; returning false for a key drops that key with its
    // value. In {"leaderboards":{"x":[]}} the key leaderboards arrives at depth 1 and x at depth
    // 2; deeper keys, such as a row's score, pass through.
    auto keep = [&](int depth, ordered_json::parse_event_t event, ordered_json& parsed) {
        if (event != ordered_json::parse_event_t::key) return true;
        if (depth == 1) {
            section = parsed.get<std::string>();
            return true;
        }
        if (depth != 2) return true;
        const std::set<std::string>* known = section == "leaderboards"   ? &scope.leaderboards
                                             : section == "achievements" ? &scope.achievements
                                                                         : nullptr;
        if (!known || known->count(parsed.get<std::string>())) return true;
        ++leftOut;
        return false;
    };
    return ordered_json::parse(text, keep, false);
}

void setStanding(GamesFileStanding* standing, GamesFileStanding s) {
    if (standing) *standing = s;
}
}  // namespace

std::optional<GamesRecord> parseGamesRecord(const std::string& text, const GamesRecordScope& scope,
                                            const std::string& path, bool* mended) {
    // Cleared up front, so it stays false when the text is rejected: the caller must test the
    // returned optional as well.
    if (mended) *mended = false;
    std::size_t leftOut = 0;
    const auto j = parseKnown(text, scope, leftOut);
    if (j.is_discarded() || !j.is_object()) {
        engine::Log::warning("games service: " + path + " is damaged (" +
                             (j.is_discarded() ? "not JSON" : "not a JSON object") +
                             "); the leaderboard starts empty");
        return std::nullopt;
    }
    if (leftOut > 0) {
        engine::Log::info("games service: " + std::to_string(leftOut) +
                          " boards and achievements the game does not know are left out of " +
                          path);
    }
    Reader reader(path, scope);
    GamesRecord r = reader.read(j);
    if (mended) *mended = reader.mended();
    return r;
}

GamesRecord loadGamesRecord(const std::string& path, const GamesRecordScope& scope,
                            GamesFileStanding* standing) {
    setStanding(standing, GamesFileStanding::Replace);
    if (!engine::files::exists(path)) return {};
    std::string error;
    bool denied = false;
    const auto text = engine::files::read(path, &error, kMaxGamesFileBytes, &denied);
    if (!text) {
        engine::Log::warning(
            "games service: cannot read " + path + " (" + error +
            "); the leaderboard starts empty" +
            (denied ? ", and the file is kept as it is: nothing is saved to it" : ""));
        // A refused file may be whole, so it is not even moved; any other read failure lets the
        // next save go ahead once the old file is set aside.
        setStanding(standing,
                    denied ? GamesFileStanding::Untouchable : GamesFileStanding::SetAsideFirst);
        return {};
    }
    bool mended = false;
    auto r = parseGamesRecord(*text, scope, path, &mended);
    if (!r || mended) setStanding(standing, GamesFileStanding::SetAsideFirst);
    return r ? std::move(*r) : GamesRecord{};
}

// Progress and the unlocked flag are written even at their defaults, because readAchievement
// counts their absence as a mend. An unknown date is left out instead, since isDate rejects empty
// text and the file would then count as damaged at the next load.
std::string gamesRecordText(const GamesRecord& record) {
    ordered_json j = ordered_json::object();
    j["leaderboards"] = ordered_json::object();
    for (const auto& [id, rows] : record.leaderboards) {
        // ordered_json keeps an object's members in a vector, so this reference holds only until
        // the next board is added.
        auto& list = j["leaderboards"][id] = ordered_json::array();
        for (const auto& row : rows) {
            ordered_json entry = {{"score", row.score}};
            if (!row.date.empty()) entry["date"] = row.date;
            list.push_back(entry);
        }
    }
    j["achievements"] = ordered_json::object();
    for (const auto& [id, a] : record.achievements) {
        ordered_json entry = {{"progress", a.progress}, {"unlocked", a.unlocked}};
        if (!a.date.empty()) entry["date"] = a.date;
        j["achievements"][id] = entry;
    }
    // No indent gives a single line; the replace handler swaps invalid UTF-8 for U+FFFD where the
    // default handler would throw.
    return j.dump(-1, ' ', false, ordered_json::error_handler_t::replace) + "\n";
}

namespace {

// Whether the file at path may be replaced now; a damaged one is first set aside.
bool readyToReplace(const std::string& path, GamesFileStanding* standing, std::string& error) {
    if (!standing || *standing == GamesFileStanding::Replace) return true;
    if (*standing == GamesFileStanding::Untouchable) {
        error = "the file could not be read and is kept as it is";
        return false;
    }
    // Once the damaged file is out of the way the standing becomes Replace, so later saves do not
    // move the file again. If setting it aside fails, the standing is unchanged and the next save
    // tries again.
    if (engine::files::exists(path)) {
        const auto aside =
            engine::files::setAside(path, std::time(nullptr), kKeptDamagedGamesFiles, &error);
        if (!aside) {
            error = "cannot set the damaged file aside: " + error;
            return false;
        }
        engine::Log::warning("games service: the damaged " + path + " is kept as " + *aside);
    }
    *standing = GamesFileStanding::Replace;
    return true;
}
}  // namespace

bool saveGamesRecord(const GamesRecord& record, const std::string& path,
                     GamesFileStanding* standing) {
    const std::string text = gamesRecordText(record);
    std::string error;
    const std::string folder = std::filesystem::path(path).parent_path().string();
    // The order of the tests matters: size and folder come before readyToReplace may move the
    // damaged file, so a record too large or a folder that cannot be made leaves that file where
    // it was.
    if (text.size() > kMaxGamesFileBytes) {
        // A file the reader would refuse is no save.
        error = "the record takes " + std::to_string(text.size()) + " bytes, more than " +
                std::to_string(kMaxGamesFileBytes);
    } else if (!folder.empty() && !engine::files::makeDirectories(folder)) {
        error = "cannot create the folder " + folder;
    } else if (readyToReplace(path, standing, error) &&
               engine::files::writeAtomic(path, text, &error)) {
        return true;
    }
    engine::Log::warning("games service: cannot write " + path + " (" + error + ")");
    return false;
}
