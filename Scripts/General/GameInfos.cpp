#include "Scripts/General/GameInfos.h"

#include "Scripts/General/RecordReader.h"

using nlohmann::ordered_json;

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

void readRecord(const ordered_json& j, GameInfos& g, std::vector<std::string>& mended) {
    GameInfos r;
    RecordReader read(j);
    read.readInt("bestScore", r.bestScore);
    read.readInt("quelAlien", r.quelAlien);
    // An alien whose flag cannot be read is as a fresh installation has it: alien 0 open, the
    // others locked.
    read.readBools("alienLocked", r.alienLocked, [](std::size_t i) { return i != 0; });
    read.readBool("privacyPolicyAccepted", r.privacyPolicyAccepted);
    read.readInt("rateCount", r.rateCount);
    read.readBool("playMusic", r.playMusic);
    read.readBool("playSounds", r.playSounds);
    // An achievement that cannot be read counts as not granted: it is granted again.
    read.readBools("achievementsScore", r.achievementsScore, [](std::size_t) { return false; });
    g = std::move(r);
    mended = read.mended();
}
