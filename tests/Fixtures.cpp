/*
 * Composes save texts and writes them where the game looks. Paths come from dataFile, so a test
 * reading back through savePath finds what writeSave wrote. The text builders touch no disk; their
 * result still has to be written.
 */
#include "Fixtures.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "Scripts/General/Variables.h"

engine::EngineConfig quietConfig(const engine::Screen& screen) {
    engine::EngineConfig c;
    c.screen = screen;
    c.audio = "none";
    return c;
}

namespace {
const char* const kSaveName = "com.vostel.glowcrater.txt";
}

std::string dataFile(const std::string& dataDir, const std::string& name) {
    return dataDir + "/data/" + name;
}

void writeDataFile(const std::string& dataDir, const std::string& name, const std::string& text) {
    std::filesystem::create_directories(dataDir + "/data");
    // The temporary stream closes at the end of this statement, so the text is written out before
    // the function returns.
    std::ofstream(dataFile(dataDir, name)) << text;
}

std::string savePath(const std::string& dataDir) {
    return dataFile(dataDir, kSaveName);
}

void writeSave(const std::string& dataDir, const std::string& text) {
    writeDataFile(dataDir, kSaveName, text);
}

std::vector<bool> lockedBut(const std::vector<int>& unlocked) {
    // {0, 2} gives false, true, false, then true to the end. An index out of range, negative ones
    // included, makes at() throw.
    std::vector<bool> locked(Variables::combienAliens, true);
    for (int q : unlocked) locked.at(static_cast<size_t>(q)) = false;
    return locked;
}

std::vector<int> firstAliens(int n) {
    std::vector<int> aliens;
    for (int q = 0; q < n; ++q) aliens.push_back(q);
    return aliens;
}

std::string aliensSave(const std::vector<int>& unlocked, int selected) {
    const nlohmann::json record = {{"privacyPolicyAccepted", true},
                                   {"quelAlien", selected},
                                   {"alienLocked", lockedBut(unlocked)}};
    return record.dump();
}
