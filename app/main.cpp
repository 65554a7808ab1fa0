/*
 * Reads the command line, finds the asset folder and hands over to the browser, headless or
 * windowed run, whose result is the exit status.
 */
#include <cstdio>

#include "Scenes/Assets.h"
#include "app/AppEvents.h"
#include "app/AssetFolder.h"
#include "app/Options.h"
#include "app/Run.h"

int main(int argc, char** argv) {
    std::string error;
    const auto options = app::parseOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "glowcrater: %s\nTry 'glowcrater --help' for more information.\n",
                     error.c_str());
        return 2;
    }
    // Help and version are answered before the asset search, so they work without the assets.
    if (options->help) {
        std::fputs(app::usage(), stdout);
        return 0;
    }
    if (options->version) {
        std::puts("glowcrater " GLOWCRATER_VERSION);
        return 0;
    }
    // Without its pictures, sounds and font the game would run blank: stop at once instead.
    std::string tried;
    const auto assets = app::findAssetDir(tried);
    if (!assets) {
        std::fprintf(stderr,
                     "glowcrater: cannot find the game's pictures, sounds and font (looked in "
                     "%s); set GLOWCRATER_ASSETS to the folder holding them\n",
                     tried.c_str());
        return 1;
    }
    // Set before any run starts, since paths such as the window icon's are built from it.
    Scenes::setAssetDir(*assets);
    app::catchQuitSignals();
#ifdef __EMSCRIPTEN__
    // Returns once the passes are scheduled; the game then goes on in the page.
    return app::runBrowser(*options);
#else
    return options->headless ? app::runHeadless(*options) : app::runWindowed(*options);
#endif
}
