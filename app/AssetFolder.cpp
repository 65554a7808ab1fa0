/*
 * Picks the asset folder by listing candidates from the environment and SDL's base path, then
 * taking the first with a full set.
 */
#include "app/AssetFolder.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/render/Typesetter.h"

namespace app {

std::vector<std::string> assetCandidates(const char* overrideDir, const std::string& exeDir) {
    // An explicit folder that is wrong should say so, not quietly fall back to another copy.
    if (overrideDir && *overrideDir) return {overrideDir};
    if (exeDir.empty()) return {};
    const std::filesystem::path exe(exeDir);
    // The paths are tidied as text, without reading the disk: /opt/game/bin/ gives
    // /opt/game/bin/assets, then /opt/game/share/glowcrater.
    return {(exe / "assets").lexically_normal().string(),
            (exe / ".." / "share" / "glowcrater").lexically_normal().string()};
}

bool holdsAssets(const std::string& dir) {
    namespace fs = std::filesystem;
    // With an error code these checks return false for a missing or unreadable path instead of
    // throwing, so the search goes on to the next candidate.
    std::error_code ec;
    const fs::path root(dir);
    return fs::is_regular_file(root / engine::Typesetter::kFontFile, ec) &&
           fs::is_directory(root / "images", ec) && fs::is_directory(root / "sounds", ec);
}

std::optional<std::string> findAssetDir(std::string& tried) {
    std::string exeDir;
    if (char* base = SDL_GetBasePath()) {
        exeDir = base;
        SDL_free(base);
    }
    tried.clear();
    for (const auto& dir : assetCandidates(std::getenv("GLOWCRATER_ASSETS"), exeDir)) {
        if (holdsAssets(dir)) return dir;
        tried += (tried.empty() ? "" : ", ") + dir;
    }
    if (tried.empty()) tried = "(the executable's folder is unknown)";
    return std::nullopt;
}

}  // namespace app
