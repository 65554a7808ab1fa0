#include "engine/render/DirtyRegion.h"

#include <limits>

namespace engine {
namespace {

long long area(const SDL_Rect& r) {
    return static_cast<long long>(r.w) * r.h;
}

long long cost(const SDL_Rect& r) {
    return area(r) + DirtyRegion::kRectCost;
}

SDL_Rect unite(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect u;
    SDL_UnionRect(&a, &b, &u);
    return u;
}

}  // namespace

void DirtyRegion::add(const SDL_Rect& rect) {
    const SDL_Rect canvas{0, 0, width_, height_};
    SDL_Rect cut;
    if (!SDL_IntersectRect(&rect, &canvas, &cut)) return;
    // Joined at once with a rectangle it is worth joining, and the union again with the rest,
    // so the list stays short however many rectangles come.
    for (size_t i = 0; i < rects_.size();) {
        const SDL_Rect u = unite(rects_[i], cut);
        if (cost(u) <= cost(rects_[i]) + cost(cut)) {
            cut = u;
            rects_.erase(rects_.begin() + static_cast<long>(i));
            i = 0;
        } else {
            ++i;
        }
    }
    rects_.push_back(cut);
    merged_ = rects_.size() <= kMaxRects;
    if (rects_.size() >= 2 * kMaxRects) merge();  // bounds the work of each merge
}

const std::vector<SDL_Rect>& DirtyRegion::rects() {
    if (!merged_) merge();
    return rects_;
}

long long DirtyRegion::area() {
    long long sum = 0;
    for (const SDL_Rect& r : rects()) sum += engine::area(r);
    return sum;
}

void DirtyRegion::merge() {
    merged_ = true;
    // Too many: the pair whose union costs the least extra is joined, until few enough are left.
    while (rects_.size() > kMaxRects) {
        long long best = std::numeric_limits<long long>::max();
        size_t bi = 0, bj = 0;
        for (size_t i = 0; i < rects_.size(); ++i) {
            for (size_t j = i + 1; j < rects_.size(); ++j) {
                const long long extra =
                    cost(unite(rects_[i], rects_[j])) - cost(rects_[i]) - cost(rects_[j]);
                if (extra < best) {
                    best = extra;
                    bi = i;
                    bj = j;
                }
            }
        }
        rects_[bi] = unite(rects_[bi], rects_[bj]);
        rects_.erase(rects_.begin() + static_cast<long>(bj));
    }
}

}  // namespace engine
