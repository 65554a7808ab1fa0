#pragma once

#include "app/Options.h"

namespace app {

// Both return the process exit status: 0 for a normal end, 1 when an action failed.
int runHeadless(const Options& options);
int runWindowed(const Options& options);

}  // namespace app
