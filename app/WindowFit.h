#pragma once
// Where the game's picture goes in a window of any size: the game keeps the size it started
// with (its scenes are laid out for it) and is drawn at the largest scale that fits, centred,
// with black bars on the sides left over. The same transform maps the mouse and touches back.

#include "engine/core/Math.h"
#include "engine/platform/Screen.h"

namespace app {

struct WindowFit {
    int gameWidth = 1, gameHeight = 1;  // the game's own pixels
    engine::Viewport picture;           // where they are drawn, in drawable pixels
};

// The largest centred picture of the game's size that fits a drawable of this size.
WindowFit fitWindow(int gameWidth, int gameHeight, int drawableWidth, int drawableHeight);

// The window the game opens with, in window coordinates, on a display whose usable area (less
// the panels) is this large: the largest 1:2 portrait window within 85 % of the usable height
// and within its width. A size of 0 (unknown) gives 450 x 900.
struct WindowSize {
    int width = 0, height = 0;
};
WindowSize openingWindowSize(int usableWidth, int usableHeight);

// A drawable pixel (origin top-left) as a game pixel (origin bottom-left). A point on a bar
// maps outside the game's screen, so that it lies on no button.
engine::Vec2 toGame(const WindowFit& fit, float x, float y);

// Whether a drawable pixel lies on the picture rather than on a bar.
bool onPicture(const WindowFit& fit, float x, float y);

}  // namespace app
