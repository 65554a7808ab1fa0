#pragma once
// Whether what a window's renderer shows keeps its pixels from one present to the next. SDL
// makes no such promise, so the answer is yes only where we know it holds: Mesa's software
// rasterisers on X11 copy their back buffer to the window and keep it, and SDL's own software
// renderer draws into a window surface that stays. Elsewhere a present may hand back any older
// buffer, and the whole frame must be put on it again.

struct SDL_Renderer;

namespace engine {

bool outputKeepsPixels(SDL_Renderer* renderer);
// Whether a changed frame is better drawn whole straight onto the output than through a canvas
// texture: in a browser's WebGL, SDL checks the framebuffer at every change of render target, a
// round trip to the GPU process that costs more than the whole frame's drawing.
bool outputDrawnWhole(SDL_Renderer* renderer);

}  // namespace engine
