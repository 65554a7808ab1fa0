#pragma once
// A picture of the current frame, drawn by SDL's software renderer at the engine's screen size.
// Needs no display or window.

#include <string>

namespace engine {

class Engine;

// Writes the frame as a PNG; false, with a warning, when that fails.
bool saveScreenshot(Engine& engine, const std::string& pngPath);

}  // namespace engine
