/*
 * Looks up pictures and sounds by name under one process-wide folder. Pictures come from the
 * shared sprite library, which is handed the folder again when its own differs. Sounds are cached
 * under their bare name, so set the folder before asking for the first one: a later change leaves
 * cached sounds as they were.
 */
#include "Scenes/Assets.h"

#include <map>
#include <vector>

#include "Scripts/General/Variables.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/SpriteLibrary.h"

namespace Scenes {
namespace {
std::string& chosenDir() {
    static std::string dir;
    return dir;
}
}  // namespace

std::string assetDir() {
    return chosenDir();
}

void setAssetDir(const std::string& dir) {
    chosenDir() = dir;
}

void chooseArtDensity(int screenWidth, int screenHeight) {
    auto& library = engine::SpriteLibrary::shared();
    if (library.assetDir() != assetDir()) library.setAssetDir(assetDir());
    // Without a screen size the folder is set but the density stays as it was.
    if (screenWidth <= 0 || screenHeight <= 0) return;
    const engine::Vec2 world = Variables::AdaptGameSize(screenWidth, screenHeight);
    library.setScreenPixelsPerUnit(static_cast<float>(screenHeight) / world.y);
}

const engine::Sprite* sprite(const std::string& name) {
    auto& library = engine::SpriteLibrary::shared();
    if (library.assetDir() != assetDir()) library.setAssetDir(assetDir());
    return library.get(name);
}

std::shared_ptr<engine::AudioClip> sound(const std::string& name) {
    static std::map<std::string, std::shared_ptr<engine::AudioClip>> cache;
    auto it = cache.find(name);
    if (it != cache.end()) return it->second;
    auto clip = engine::AudioClip::loadWav(assetDir() + "/sounds/" + name + ".wav");
    // A null is stored as well, so a missing file is looked for once and not again.
    cache[name] = clip;
    return clip;
}

std::shared_ptr<engine::AudioClip> streamedSound(const std::string& name, int layers) {
    static std::map<std::string, std::shared_ptr<engine::AudioClip>> cache;
    auto it = cache.find(name);
    if (it != cache.end()) return it->second;
    std::vector<std::string> paths;
    for (int i = 0; i < layers; ++i) {
        paths.push_back(assetDir() + "/sounds/" + name + std::to_string(i) + ".ogg");
    }
    auto clip = engine::AudioClip::openStream(name, paths);
    // The name alone is the key: a later call with another layer count gets the first call's
    // stream.
    cache[name] = clip;
    return clip;
}

}  // namespace Scenes
