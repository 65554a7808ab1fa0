#pragma once
// The game's version, as `glowcrater --version` prints it and a recorded run carries it.

namespace services {

const char* gameVersion();

}  // namespace services
