/*
 * Returns the version string fixed at compile time by GLOWCRATER_VERSION.
 */
#include "Services/GameVersion.h"

namespace services {

const char* gameVersion() {
    return GLOWCRATER_VERSION;
}

}  // namespace services
