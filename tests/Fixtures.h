#pragma once
// What many tests set up alike: an engine with no audio device, and the save file a data folder
// holds before the game reads it.

#include <string>
#include <vector>

#include "engine/Engine.h"

// An engine configuration with no audio device on this screen, for tests that build their own
// scenes.
engine::EngineConfig quietConfig(const engine::Screen& screen = {});

// A file the game keeps under a data folder (the folder it is handed by --data-dir).
std::string dataFile(const std::string& dataDir, const std::string& name);
// Writes this exact text as that file, making its folder first.
void writeDataFile(const std::string& dataDir, const std::string& name, const std::string& text);
// The same for the save file.
std::string savePath(const std::string& dataDir);
void writeSave(const std::string& dataDir, const std::string& text);
// The save of a player past the privacy panel, with nothing else set.
inline const std::string kPolicyAccepted = R"({"privacyPolicyAccepted": true})";

// The alienLocked list of a save in which only these aliens are unlocked.
std::vector<bool> lockedBut(const std::vector<int>& unlocked);
// Aliens 0 to n - 1.
std::vector<int> firstAliens(int n);
// A save file text past the privacy panel with only these aliens unlocked and this one picked.
std::string aliensSave(const std::vector<int>& unlocked, int selected = 0);
