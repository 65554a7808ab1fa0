// The tests run inside the build folder's test program, which is not beside the assets the
// game finds at start-up: point the game at the build's own copy before any test runs.

#include "Scenes/Assets.h"

namespace {
const bool kAssetsChosen = [] {
    Scenes::setAssetDir(GLOWCRATER_ASSET_DIR);
    return true;
}();
}  // namespace
