#include "engine/render/PictureIslands.h"

#include <algorithm>

namespace engine {
namespace {

// The picture is looked at in cells of this many pixels a side: a cell with any visible pixel
// belongs to an island, and cells next to each other (corners too) to the same one.
constexpr int kCell = 4;
// Islands covering more than this share of the picture are not worth drawing apart.
constexpr double kMostCovered = 0.5;

std::vector<char> visibleCells(SDL_Surface* s, int across, int down) {
    std::vector<char> cells(static_cast<size_t>(across) * down, 0);
    const Uint32 amask = s->format->Amask;
    const auto* rows = static_cast<const Uint8*>(s->pixels);
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(rows + y * s->pitch);
        char* line = &cells[static_cast<size_t>(y / kCell) * across];
        for (int x = 0; x < s->w; ++x) {
            if (row[x] & amask) line[x / kCell] = 1;
        }
    }
    return cells;
}

// The box of the island holding cell `start`, whose cells are cleared as they are taken.
SDL_Rect takeIsland(std::vector<char>& cells, int across, int down, int start,
                    std::vector<int>& queue) {
    int x0 = start % across, x1 = x0, y0 = start / across, y1 = y0;
    queue.assign(1, start);
    cells[static_cast<size_t>(start)] = 0;
    while (!queue.empty()) {
        const int at = queue.back();
        queue.pop_back();
        const int cx = at % across, cy = at / across;
        x0 = std::min(x0, cx);
        x1 = std::max(x1, cx);
        y0 = std::min(y0, cy);
        y1 = std::max(y1, cy);
        for (int ny = std::max(0, cy - 1); ny <= std::min(down - 1, cy + 1); ++ny) {
            for (int nx = std::max(0, cx - 1); nx <= std::min(across - 1, cx + 1); ++nx) {
                const int n = ny * across + nx;
                if (!cells[static_cast<size_t>(n)]) continue;
                cells[static_cast<size_t>(n)] = 0;
                queue.push_back(n);
            }
        }
    }
    return {x0 * kCell, y0 * kCell, (x1 - x0 + 1) * kCell, (y1 - y0 + 1) * kCell};
}

// Boxes that overlap are joined until none does.
void joinOverlapping(std::vector<SDL_Rect>& boxes) {
    for (bool joined = true; joined;) {
        joined = false;
        for (size_t i = 0; i < boxes.size() && !joined; ++i) {
            for (size_t j = i + 1; j < boxes.size(); ++j) {
                if (!SDL_HasIntersection(&boxes[i], &boxes[j])) continue;
                SDL_UnionRect(&boxes[i], &boxes[j], &boxes[i]);
                boxes.erase(boxes.begin() + static_cast<long>(j));
                joined = true;
                break;
            }
        }
    }
}

}  // namespace

std::vector<SDL_Rect> pictureIslands(SDL_Surface* s) {
    if (!s || s->w <= 0 || s->h <= 0) return {};
    const SDL_Rect whole{0, 0, s->w, s->h};
    if (s->format->BytesPerPixel != 4 || !s->format->Amask) return {whole};
    if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return {whole};
    const int across = (s->w + kCell - 1) / kCell, down = (s->h + kCell - 1) / kCell;
    std::vector<char> cells = visibleCells(s, across, down);
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    std::vector<SDL_Rect> boxes;
    std::vector<int> queue;
    for (int i = 0; i < across * down; ++i) {
        if (cells[static_cast<size_t>(i)])
            boxes.push_back(takeIsland(cells, across, down, i, queue));
    }
    joinOverlapping(boxes);
    long long covered = 0;
    for (SDL_Rect& box : boxes) {
        SDL_IntersectRect(&box, &whole, &box);
        covered += static_cast<long long>(box.w) * box.h;
    }
    if (static_cast<double>(covered) > kMostCovered * s->w * s->h) return {whole};
    return boxes;
}

}  // namespace engine
