#pragma once
// Where the game's pictures, sounds and font are, found relative to the executable so that a
// build folder and an installed copy both run wherever they are.

#include <optional>
#include <string>
#include <vector>

namespace app {

// The folders tried, in order: $GLOWCRATER_ASSETS alone when it is set; otherwise
// <executable's folder>/assets (a build folder), then
// <executable's folder>/../share/glowcrater (an installed copy).
std::vector<std::string> assetCandidates(const char* overrideDir, const std::string& exeDir);
// A folder holding a whole set: the font, images/ and sounds/.
bool holdsAssets(const std::string& dir);
// The first candidate holding the assets; nullopt, with the folders tried in `tried`, if none.
std::optional<std::string> findAssetDir(std::string& tried);

}  // namespace app
