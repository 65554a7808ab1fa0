// Fuzzes the save file's loader: any text either loads as a record (its mended members noted)
// or is refused as no JSON object, and a record that loads writes back to text that loads as
// the same record, with nothing to mend.

#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "Scripts/General/DataSaver.h"
#include "Scripts/General/GameInfos.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::setEcho(false);
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto record = DataSaver::parseData<GameInfos>(text, "fuzz");
    if (record) {
        const std::string again = nlohmann::ordered_json(*record).dump(4);
        bool mended = true;
        const auto reread = DataSaver::parseData<GameInfos>(again, "fuzz", &mended);
        if (!reread || mended || !(*reread == *record)) std::abort();
    }
    engine::Log::clear();
    return 0;
}
