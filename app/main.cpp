#include <cstdio>

#include "app/Options.h"
#include "app/Run.h"

int main(int argc, char** argv) {
    std::string error;
    const auto options = app::parseOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "glowcrater: %s\n%s", error.c_str(), app::usage());
        return 2;
    }
    if (options->help) {
        std::fputs(app::usage(), stdout);
        return 0;
    }
    return options->headless ? app::runHeadless(*options) : app::runWindowed(*options);
}
