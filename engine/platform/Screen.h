#pragma once
// The screen (or window drawable) in pixels, and its density.

#include <algorithm>

namespace engine {

struct Screen {
    int width = 1080;
    int height = 2160;
    float dpi = 0.f;  // 0 when the system cannot tell
};

// The part of a window the game draws in, in pixels from the window's top-left corner.
struct Viewport {
    int x = 0, y = 0, width = 0, height = 0;
};

// A window taller than maxTall (height over width) keeps a centred band of that aspect, with
// bars above and below; others are used whole.
inline Viewport letterbox(int width, int height, float maxTall) {
    Viewport v{0, 0, width, height};
    const double tallest = static_cast<double>(width) * maxTall;
    if (width > 0 && height > tallest + 0.5) {
        v.height = std::max(1, static_cast<int>(tallest + 0.5));
        v.y = (height - v.height) / 2;
    }
    return v;
}

}  // namespace engine
