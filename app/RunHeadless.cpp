#include <SDL.h>

#include "Scripts/General/Variables.h"
#include "app/AppEvents.h"
#include "app/Run.h"
#include "app/Setup.h"
#include "engine/core/Log.h"

namespace app {

int runHeadless(const Options& options) {
    // No window: SDL only serves pictures, fonts and the software renderer.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    engine::EngineConfig config;
    // Headless, the screen is the game's area itself: a taller one is cut to the letterbox.
    const engine::Viewport area =
        engine::letterbox(options.screenWidth.value_or(1080), options.screenHeight.value_or(2160),
                          Variables::kTallestAspect);
    config.screen.width = area.width;
    config.screen.height = area.height;
    config.screen.dpi = options.dpi.value_or(0.f);
    // Mixing costs most of a headless frame: only a run that keeps its audio mixes it.
    config.audio = options.audioOut.empty() ? "none" : "loopback";
    config.wavPath = options.audioOut;
    config.development = options.development;

    auto script = loadScript(options);
    if (!script) return 1;
    int status = 0;
    {
        ChosenServices services;  // outlives the engine, whose scenes hold on to them
        engine::Engine engine(config);
        services = chooseServices(engine, options);
        if (startGame(engine, options, services.set()) != Start::Started) return kBadCommandLine;
        // Without --frames the run lasts until the script's last action has run.
        const long frames = options.frames.value_or(std::max(1L, script->lastFrame()));
        const float dt = 1.f / 60.f;
        long frame = 1;
        for (; frame <= frames; ++frame) {
            apply(engine, signalEvent());
            if (engine.quitRequested()) break;
            if (!script->applyFrame(engine, frame)) status = 1;
            if (script->quitAsked()) break;
            engine.frame(dt);
            if (engine.quitRequested()) break;
        }
        // Dumps and screenshots asked for just after the last frame still happen.
        if (!script->quitAsked() && !engine.quitRequested() && frame == frames + 1) {
            if (!script->applyFrame(engine, frame)) status = 1;
        }
        if (const int left = script->remaining(frame); left > 0) {
            engine::Log::warning(std::to_string(left) + " script actions after the end of the run");
        }
        // However it ended, the game hears the pause that saves the run before it goes.
        engine.finish();
    }
    SDL_Quit();
    return status;
}

}  // namespace app
