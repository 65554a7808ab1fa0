// Fuzzes the loaders of the two files beside the save, the games service's and the settings':
// any text either loads as a record (its mended members noted) or is refused as no JSON object,
// and a record that loads writes back to text that loads as the same record, with nothing to
// mend, within what the reader accepts.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "Scripts/General/DataSaver.h"
#include "Scripts/General/GameSettings.h"
#include "Services/GamesRecord.h"
#include "engine/core/Log.h"

namespace {
// Few rows a board, so that trimming is reached.
const GamesRecordScope kScope{{"A", "BOARDxxxxxxxxxxxxA"}, {"B", "ACHIEVExxxxxxxxx50"}, 3};

void checkGames(const std::string& text) {
    const auto record = parseGamesRecord(text, kScope, "fuzz");
    if (!record) return;
    for (const auto& [id, rows] : record->leaderboards) {
        if (!kScope.leaderboards.count(id) || rows.size() > kScope.rowsPerBoard) std::abort();
        for (size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].score < 0 || (i > 0 && rows[i - 1].score < rows[i].score)) std::abort();
        }
    }
    for (const auto& [id, a] : record->achievements) {
        if (!kScope.achievements.count(id) || !(a.progress >= 0.0 && a.progress <= 100.0)) {
            std::abort();
        }
    }
    const std::string again = gamesRecordText(*record);
    if (again.size() > kMaxGamesFileBytes) std::abort();
    bool mended = true;
    const auto reread = parseGamesRecord(again, kScope, "fuzz", &mended);
    if (!reread || mended || !(*reread == *record)) std::abort();
}

void checkSettings(const std::string& text) {
    const auto settings = DataSaver::parseData<GameSettings>(text, "fuzz");
    if (!settings) return;
    const std::string again = nlohmann::ordered_json(*settings).dump(4);
    bool mended = true;
    const auto reread = DataSaver::parseData<GameSettings>(again, "fuzz", &mended);
    if (!reread || mended || !(*reread == *settings)) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::setEcho(false);
    const std::string text(reinterpret_cast<const char*>(data), size);
    checkGames(text);
    checkSettings(text);
    engine::Log::clear();
    return 0;
}
