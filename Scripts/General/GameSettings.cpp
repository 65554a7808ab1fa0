/*
 * Converts GameSettings to and from JSON. Reading fills a fresh record, so nothing previously in
 * the target survives, then replaces both the target and the list of notes.
 */
#include "Scripts/General/GameSettings.h"

#include "Scripts/General/RecordReader.h"

using nlohmann::ordered_json;

void to_json(ordered_json& j, const GameSettings& s) {
    j = ordered_json::object();
    j["reducedMotion"] = s.reducedMotion;
    j["firePassed"] = s.firePassed;
}

void readRecord(const ordered_json& j, GameSettings& s, std::vector<std::string>& mended) {
    GameSettings r;
    RecordReader read(j);
    read.readBool("reducedMotion", r.reducedMotion);
    read.readBool("firePassed", r.firePassed);
    s = r;
    mended = read.mended();
}
