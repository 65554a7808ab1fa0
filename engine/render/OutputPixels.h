#pragma once
// Whether what a window's renderer shows keeps its pixels from one present to the next. SDL
// makes no such promise, so the answer is yes only where we know it holds: Mesa's software
// rasterisers on X11 copy their back buffer to the window and keep it, and SDL's own software
// renderer draws into a window surface that stays. Elsewhere a present may hand back any older
// buffer, and the whole frame must be put on it again.

struct SDL_Renderer;

namespace engine {

bool outputKeepsPixels(SDL_Renderer* renderer);

}  // namespace engine
