#pragma once
// The game's pictures and sounds, by name, from the asset folder the build fills.

#include <memory>
#include <string>

namespace engine {
class AudioClip;
class Sprite;
}  // namespace engine

namespace Scenes {

// The asset folder the game draws from (app::findAssetDir picks it at start-up).
std::string assetDir();
// Points the sprite library at the asset folder and at the pictures' density that this screen
// needs: its pixels per world unit once the game fits its world to it.
void chooseArtDensity(int screenWidth, int screenHeight);
void setAssetDir(const std::string& dir);
// The picture of this name (null, with a warning, when missing).
const engine::Sprite* sprite(const std::string& name);
// The sound <assetDir>/sounds/<name>.wav, loaded once per process (null when missing).
std::shared_ptr<engine::AudioClip> sound(const std::string& name);
// The music, streamed from its layers <assetDir>/sounds/<name>0.ogg, 1.ogg, ... (null when
// one is missing); opened once per process.
std::shared_ptr<engine::AudioClip> streamedSound(const std::string& name, int layers);

}  // namespace Scenes
