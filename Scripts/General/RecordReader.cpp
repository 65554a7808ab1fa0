/*
 * Checks one JSON member at a time against the type its field needs, writing the result through
 * the caller's reference. The three read methods share a path: member finds the value, a json
 * helper converts it, and note records whatever had to change. An absent key returns early, so
 * callers must put the default in the out argument beforehand.
 */
#include "Scripts/General/RecordReader.h"

#include <limits>

#include "engine/core/JsonValues.h"

namespace {
std::string said(bool b) {
    return b ? "true" : "false";
}
// Entries of a list named in one note; the rest are counted.
constexpr std::size_t kNamedEntries = 5;
}  // namespace

const nlohmann::ordered_json* RecordReader::member(const char* key) const {
    const auto it = object_.find(key);
    return it == object_.end() ? nullptr : &*it;
}

void RecordReader::note(const char* key, const std::string& what) {
    mended_.push_back(std::string(key) + " was " + what);
}

void RecordReader::readInt(const char* key, std::int32_t& out) {
    const nlohmann::ordered_json* v = member(key);
    if (!v) return;
    const auto n = engine::json::nearestWhole(*v, std::numeric_limits<std::int32_t>::min(),
                                              std::numeric_limits<std::int32_t>::max());
    // Nothing usable was found, so out is left untouched and the note can print it as the default.
    if (!n) {
        note(key, engine::json::shown(*v) + ", not a number: it keeps its default " +
                      std::to_string(out));
        return;
    }
    // The limits passed above are those of int32, which is what lets this cast keep the value
    // whole.
    out = static_cast<std::int32_t>(n->value);
    if (!n->exact) note(key, engine::json::shown(*v) + ": it takes " + std::to_string(out));
}

void RecordReader::readBool(const char* key, bool& out) {
    const nlohmann::ordered_json* v = member(key);
    if (!v) return;
    const auto b = engine::json::nearestBool(*v);
    if (!b) {
        note(key,
             engine::json::shown(*v) + ", not true or false: it keeps its default " + said(out));
        return;
    }
    out = b->value;
    if (!b->exact) note(key, engine::json::shown(*v) + ": it takes " + said(out));
}

void RecordReader::readBools(const char* key, std::vector<bool>& out,
                             const std::function<bool(std::size_t)>& entryDefault) {
    const nlohmann::ordered_json* v = member(key);
    if (!v) return;
    if (!v->is_array()) {
        note(key, engine::json::shown(*v) + ", not a list: it keeps its default, an empty list");
        return;
    }
    // The list is built aside and moved into out only when complete. An empty array therefore also
    // replaces what out held.
    std::vector<bool> list;
    list.reserve(v->size());
    std::string entries;
    std::size_t mendedEntries = 0;
    for (const auto& e : *v) {
        // The index is taken before the push, so entryDefault receives the position this entry
        // will occupy.
        const std::size_t i = list.size();
        const auto b = engine::json::nearestBool(e);
        list.push_back(b ? b->value : entryDefault(i));
        if (b && b->exact) continue;
        // The counter rises for every mended entry but only the first five are spelled out: with
        // seven, the note ends in "and 2 more".
        if (++mendedEntries <= kNamedEntries) {
            entries += std::string(entries.empty() ? "" : ", ") + "[" + std::to_string(i) + "] " +
                       engine::json::shown(e) + (b ? " takes " : " takes its default ") +
                       said(list.back());
        }
    }
    out = std::move(list);
    if (mendedEntries == 0) return;
    if (mendedEntries > kNamedEntries) {
        entries += " and " + std::to_string(mendedEntries - kNamedEntries) + " more";
    }
    note(key, "a list with entries that are not true or false: " + entries);
}
