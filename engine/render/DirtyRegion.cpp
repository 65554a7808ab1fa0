#include "engine/render/DirtyRegion.h"

#include <algorithm>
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
    ready_ = false;
    if (rects_.size() >= kMaxRects + kMaxRects / 4) merge();  // bounds the work of each merge
}

// The parts of r outside the part o it shares with another: up to four rectangles.
std::vector<SDL_Rect> DirtyRegion::outside(const SDL_Rect& r, const SDL_Rect& o) {
    std::vector<SDL_Rect> parts;
    const int top = o.y - r.y, bottom = r.y + r.h - (o.y + o.h);
    const int left = o.x - r.x, right = r.x + r.w - (o.x + o.w);
    if (top > 0) parts.push_back({r.x, r.y, r.w, top});
    if (bottom > 0) parts.push_back({r.x, o.y + o.h, r.w, bottom});
    if (left > 0) parts.push_back({r.x, o.y, left, o.h});
    if (right > 0) parts.push_back({o.x + o.w, o.y, right, o.h});
    return parts;
}

void DirtyRegion::separate() {
    // An overlap is drawn twice: it is cut out of one of the two where the pieces left cost
    // less than drawing it again. Each cut takes pixels away, so this ends.
    bool cut = true;
    while (cut) {
        cut = false;
        for (size_t i = 0; i < rects_.size() && !cut; ++i) {
            for (size_t j = 0; j < rects_.size() && !cut; ++j) {
                SDL_Rect shared;
                if (i == j || !SDL_IntersectRect(&rects_[i], &rects_[j], &shared)) continue;
                std::vector<SDL_Rect> parts = outside(rects_[j], shared);
                const auto extra = static_cast<long long>(parts.size()) - 1;
                if (engine::area(shared) <= kRectCost * std::max(0LL, extra) ||
                    rects_.size() + static_cast<size_t>(std::max(0LL, extra)) > kMaxRects) {
                    continue;
                }
                rects_.erase(rects_.begin() + static_cast<long>(j));
                rects_.insert(rects_.end(), parts.begin(), parts.end());
                cut = true;
            }
        }
    }
}

const std::vector<SDL_Rect>& DirtyRegion::rects() {
    if (!ready_) {
        merge();
        if (!whole_) separate();
        ready_ = true;
    }
    return rects_;
}

bool DirtyRegion::holdWhole(const SDL_Rect& rect) {
    const SDL_Rect canvas{0, 0, width_, height_};
    SDL_Rect r;
    if (!SDL_IntersectRect(&rect, &canvas, &r)) return false;
    const auto within = [&r](const SDL_Rect& x) {
        return r.x >= x.x && r.y >= x.y && r.x + r.w <= x.x + x.w && r.y + r.h <= x.y + x.h;
    };
    const bool cut = std::any_of(rects_.begin(), rects_.end(), [&](const SDL_Rect& x) {
        return SDL_HasIntersection(&x, &r) && !within(x);
    });
    if (!cut) return false;
    SDL_Rect joined = r;
    std::erase_if(rects_, [&](const SDL_Rect& x) {
        if (!SDL_HasIntersection(&x, &r)) return false;
        SDL_UnionRect(&joined, &x, &joined);
        return true;
    });
    add(joined);
    return true;
}

long long DirtyRegion::area() {
    long long sum = 0;
    for (const SDL_Rect& r : rects()) sum += engine::area(r);
    return sum;
}

void DirtyRegion::merge() {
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
