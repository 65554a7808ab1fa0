#pragma once

#include "app/Options.h"

namespace app {

// Both return the process exit status: 0 for a normal end, 1 when an action failed or the
// script cannot be read, 2 for an unknown scene.
int runHeadless(const Options& options);
int runWindowed(const Options& options);
// In a page: starts the game, which the browser's animation frames then run; 0 once started.
int runBrowser(const Options& options);

}  // namespace app
