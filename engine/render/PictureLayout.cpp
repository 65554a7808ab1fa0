#include "engine/render/PictureLayout.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Copies of a repeated picture beyond this many are not drawn one by one: the picture is then
// stretched once over the rectangle (a tile far smaller than its rectangle is a mistake, and
// tens of thousands of copies a frame would stall the frame).
constexpr int kMostTiles = 4096;

// Along one side: the picture's pixels of each part and the drawn extent of each, from the
// rectangle's low edge.
struct Span {
    int sourceStart;
    int sourceLength;
    float from;
    float to;
};

// The three parts along a side of `pixels` pixels drawn `size` long, with borders `low` and
// `high` world units at the picture's own size.
std::vector<Span> slicedSpans(int pixels, float pixelsPerUnit, float low, float high, float size) {
    const int lowPx = std::clamp(static_cast<int>(std::lround(low * pixelsPerUnit)), 0, pixels);
    const int highPx =
        std::clamp(static_cast<int>(std::lround(high * pixelsPerUnit)), 0, pixels - lowPx);
    const int middlePx = pixels - lowPx - highPx;
    const float lowW = static_cast<float>(lowPx) / pixelsPerUnit;
    const float highW = static_cast<float>(highPx) / pixelsPerUnit;
    const float borders = lowW + highW;
    // Without a middle the borders alone fill the side; otherwise they shrink only when the side
    // is shorter than they are.
    float k = 1.f;
    if (borders > 0.f && (middlePx == 0 || borders > size)) k = size / borders;
    const float a = lowW * k, b = highW * k;
    std::vector<Span> spans;
    auto add = [&spans](int start, int length, float from, float to) {
        if (length > 0 && to - from > 0.f) spans.push_back({start, length, from, to});
    };
    add(0, lowPx, 0.f, a);
    add(lowPx, middlePx, a, size - b);
    add(lowPx + middlePx, highPx, size - b, size);
    return spans;
}

// Copies of `tile` along a side `size` long; the last one cut, with its share of the pixels.
std::vector<Span> tiledSpans(int pixels, float tile, float size) {
    std::vector<Span> spans;
    const int count = static_cast<int>(std::ceil(size / tile - 1e-4f));
    for (int i = 0; i < count; ++i) {
        const float from = static_cast<float>(i) * tile;
        const float to = std::min(from + tile, size);
        const int length = std::clamp(
            static_cast<int>(std::lround((to - from) / tile * static_cast<float>(pixels))), 1,
            pixels);
        spans.push_back({0, length, from, to});
    }
    return spans;
}

// Every pairing of a span across with a span up. Pixel rows count down from the top, so a
// span up that starts `sourceStart` pixels above the bottom takes the rows that end there.
std::vector<PicturePiece> pieces(const std::vector<Span>& across, const std::vector<Span>& up,
                                 int pixelHeight, Vec2 size) {
    std::vector<PicturePiece> out;
    out.reserve(across.size() * up.size());
    for (const Span& v : up) {
        for (const Span& h : across) {
            const int top = pixelHeight - v.sourceStart - v.sourceLength;
            out.push_back({{h.sourceStart, top, h.sourceLength, v.sourceLength},
                           {h.from - size.x * 0.5f, v.from - size.y * 0.5f},
                           {h.to - size.x * 0.5f, v.to - size.y * 0.5f}});
        }
    }
    return out;
}

}  // namespace

const char* drawModeName(DrawMode mode) {
    switch (mode) {
        case DrawMode::Sliced:
            return "sliced";
        case DrawMode::Tiled:
            return "tiled";
        case DrawMode::Simple:
            break;
    }
    return "simple";
}

std::vector<PicturePiece> slicedPieces(int pixelWidth, int pixelHeight, Vec2 pixelsPerUnit,
                                       const Borders& borders, Vec2 size) {
    if (pixelWidth <= 0 || pixelHeight <= 0 || !(pixelsPerUnit.x > 0.f) ||
        !(pixelsPerUnit.y > 0.f) || !(size.x > 0.f) || !(size.y > 0.f)) {
        return {};
    }
    const auto across =
        slicedSpans(pixelWidth, pixelsPerUnit.x, borders.left, borders.right, size.x);
    // Up from the bottom: the bottom border first. Its pixels are the picture's last rows.
    const auto up = slicedSpans(pixelHeight, pixelsPerUnit.y, borders.bottom, borders.top, size.y);
    return pieces(across, up, pixelHeight, size);
}

std::vector<PicturePiece> tiledPieces(int pixelWidth, int pixelHeight, Vec2 tile, Vec2 size) {
    if (pixelWidth <= 0 || pixelHeight <= 0 || !(size.x > 0.f) || !(size.y > 0.f)) return {};
    const bool usable = tile.x > 0.f && tile.y > 0.f &&
                        std::ceil(size.x / tile.x) * std::ceil(size.y / tile.y) <= kMostTiles;
    if (!usable) {
        return {{{0, 0, pixelWidth, pixelHeight},
                 {-size.x * 0.5f, -size.y * 0.5f},
                 {size.x * 0.5f, size.y * 0.5f}}};
    }
    return pieces(tiledSpans(pixelWidth, tile.x, size.x), tiledSpans(pixelHeight, tile.y, size.y),
                  pixelHeight, size);
}

}  // namespace engine
