#pragma once
// The screen (or window drawable) in pixels, and its density.

namespace engine {

struct Screen {
    int width = 1080;
    int height = 2160;
    float dpi = 0.f;  // 0 when the system cannot tell
};

}  // namespace engine
