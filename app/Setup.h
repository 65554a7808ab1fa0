#pragma once
// What both the window and the headless driver do before the first frame.

#include <memory>
#include <optional>

#include "app/Options.h"
#include "app/ScriptRunner.h"
#include "engine/Engine.h"

namespace app {

// Reads the script named by the options (if any); nullopt when it cannot be read or parsed.
std::optional<ScriptRunner> loadScript(const Options& options);
// Data folder, seed, scenes, first scene.
bool startGame(engine::Engine& engine, const Options& options);

}  // namespace app
