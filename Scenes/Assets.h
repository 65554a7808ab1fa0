#pragma once
// The game's pictures and sounds, by name, from the asset folder the build fills.

#include <memory>
#include <string>

namespace engine {
class AudioClip;
class Sprite;
}  // namespace engine

namespace Scenes {

// The asset folder: $GLOWCRATER_ASSETS when set, else the build's own.
std::string assetDir();
// The picture of this name (null, with a warning, when missing).
const engine::Sprite* sprite(const std::string& name);
// The sound <assetDir>/sounds/<name>.wav, loaded once per process (null when missing).
std::shared_ptr<engine::AudioClip> sound(const std::string& name);

}  // namespace Scenes
