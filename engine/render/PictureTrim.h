#pragma once
// Frees the decoded pixels of every picture that no object of the loaded scenes shows.

namespace engine {

class SceneManager;

void trimPictures(SceneManager& scenes);

}  // namespace engine
