/*
 * Works out the picture's place in the drawable and maps points back through it. toGame and
 * onPicture read the fit that fitWindow made, so it must be made anew when the drawable changes
 * size.
 */
#include "app/WindowFit.h"

#include <algorithm>
#include <cmath>

namespace app {

WindowFit fitWindow(int gameWidth, int gameHeight, int drawableWidth, int drawableHeight) {
    WindowFit fit;
    // Sizes of at least 1 keep the divisions here and in toGame from dividing by zero.
    fit.gameWidth = std::max(1, gameWidth);
    fit.gameHeight = std::max(1, gameHeight);
    const int w = std::max(1, drawableWidth), h = std::max(1, drawableHeight);
    const double scale =
        std::min(static_cast<double>(w) / fit.gameWidth, static_cast<double>(h) / fit.gameHeight);
    // Rounded, but never past the drawable: the side that decided the scale fills it exactly.
    fit.picture.width = std::clamp(static_cast<int>(std::lround(fit.gameWidth * scale)), 1, w);
    fit.picture.height = std::clamp(static_cast<int>(std::lround(fit.gameHeight * scale)), 1, h);
    // A 450 x 900 game in a 1000 x 1000 drawable is drawn 500 x 1000 at x = 250.
    fit.picture.x = (w - fit.picture.width) / 2;
    fit.picture.y = (h - fit.picture.height) / 2;
    return fit;
}

WindowSize openingWindowSize(int usableWidth, int usableHeight) {
    if (usableWidth <= 0 || usableHeight <= 0) return {450, 900};
    // The rest of the height is left to the title bar and a margin.
    int height = static_cast<int>(usableHeight * 0.85);
    // Made even so that the width is exactly half: a usable height of 1030 gives 875, then 874, so
    // 437 x 874.
    height = std::min(height, usableWidth * 2) / 2 * 2;
    return {height / 2, height};
}

engine::Vec2 toGame(const WindowFit& fit, float x, float y) {
    const engine::Viewport& p = fit.picture;
    const float sx = static_cast<float>(fit.gameWidth) / static_cast<float>(p.width);
    const float sy = static_cast<float>(fit.gameHeight) / static_cast<float>(p.height);
    return {(x - static_cast<float>(p.x)) * sx,
            static_cast<float>(fit.gameHeight) - (y - static_cast<float>(p.y)) * sy};
}

bool onPicture(const WindowFit& fit, float x, float y) {
    const engine::Viewport& p = fit.picture;
    // The right and bottom edges are outside, so neighbouring pixels never count twice.
    return x >= static_cast<float>(p.x) && x < static_cast<float>(p.x + p.width) &&
           y >= static_cast<float>(p.y) && y < static_cast<float>(p.y + p.height);
}

}  // namespace app
