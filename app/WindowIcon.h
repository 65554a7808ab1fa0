#pragma once
// The window's icon, the same picture the desktop entry shows.

struct SDL_Window;

namespace app {

// Sets <assetDir>/icons/glowcrater.png as the window's icon; a missing file only logs a warning.
void setWindowIcon(SDL_Window* window);

}  // namespace app
