#pragma once
// SDL_image and SDL_ttf are started once, on first use, and stay up for the whole process (the
// caches of pictures and fonts live that long too). Neither needs SDL's video subsystem.

namespace engine {

// Both return false, after one warning, when the library cannot start.
bool initImageLibrary();
bool initFontLibrary();

}  // namespace engine
