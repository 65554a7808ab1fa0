#pragma once
// The part of a canvas to draw again, as a few rectangles. Rectangles that lie close together
// are merged while drawing their union costs less than drawing them one by one: each one drawn
// costs its pixels plus a fixed price for the pictures drawn into it.

#include <SDL.h>

#include <vector>

namespace engine {

class DirtyRegion {
public:
    // A rectangle's fixed price, in pixels.
    static constexpr long long kRectCost = 32 * 32;
    // More rectangles than this are merged, cheapest first: enough for a star field's stars,
    // each moving in a rectangle of its own.
    static constexpr size_t kMaxRects = 128;

    DirtyRegion(int width, int height) : width_(width), height_(height) {}

    // Adds a rectangle, cut to the canvas; an empty one adds nothing.
    void add(const SDL_Rect& rect);
    // The whole canvas.
    void addAll() { add({0, 0, width_, height_}); }
    bool empty() const { return rects_.empty(); }
    // The merged rectangles, overlapping only where cutting the overlap away would cost more
    // rectangles than it saves pixels.
    const std::vector<SDL_Rect>& rects();
    // Pixels the merged rectangles cover, overlaps counted twice.
    long long area();
    // From now on rectangles only ever grow: an overlap is never cut out of one (see holdWhole).
    void keepWhole() { whole_ = true; }
    // Makes a picture reaching `rect` (cut to the canvas) lie wholly within every rectangle it
    // meets: those it is cut by are joined with it. Returns whether any was.
    bool holdWhole(const SDL_Rect& rect);
    // The parts of r outside `shared`, a rectangle within it: up to four rectangles.
    static std::vector<SDL_Rect> outside(const SDL_Rect& r, const SDL_Rect& shared);

private:
    void merge();
    void separate();

    int width_, height_;
    std::vector<SDL_Rect> rects_;
    bool ready_ = true;   // merged and separated since the last add
    bool whole_ = false;  // see keepWhole
};

}  // namespace engine
