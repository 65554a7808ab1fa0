#pragma once
// What both the window and the headless driver do before the first frame.

#include <memory>
#include <optional>

#include "Services/Ads/AdService.h"
#include "Services/GamesService.h"
#include "Services/PlatformServices.h"
#include "Services/RunSink.h"
#include "app/Options.h"
#include "app/ScriptRunner.h"
#include "engine/Engine.h"

namespace app {

// Reads the script named by the options (if any); nullopt when it cannot be read or parsed.
std::optional<ScriptRunner> loadScript(const Options& options);
// The services the options choose, on this engine. Keep them until the engine has gone.
struct ChosenServices {
    std::unique_ptr<services::AdService> ads;
    std::unique_ptr<services::GamesService> games;
    std::unique_ptr<services::RunSink> runs;
    services::PlatformServices set() const { return {ads.get(), games.get(), runs.get()}; }
};
ChosenServices chooseServices(engine::Engine& engine, const Options& options);

// What startGame found.
enum class Start { Started, UnknownScene };
// Data folder, seed, scenes, first scene.
Start startGame(engine::Engine& engine, const Options& options,
                const services::PlatformServices& services);
// The exit status of a bad command line, as main gives it.
inline constexpr int kBadCommandLine = 2;

}  // namespace app
