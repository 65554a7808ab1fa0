/*
 * Decides from frame to frame which pictures can be replaced by a copy of a texture, and counts
 * the draws each choice would cost. update() comes first in a frame: it drops layers that no
 * longer hold and marks the upper layer's members, which the later questions about rectangles
 * read. A new lower layer goes through makeLower() and then lowerDrawn(); an upper one through
 * upperWanted(), makeUpper() and upperDrawn(), in that order, because the marks set by the first
 * become the members recorded by the last.
 */
#include "engine/render/StillLayers.h"

#include <algorithm>

namespace engine {

namespace {

// A texture for a still layer, opaque and copied pixel to pixel: sampling the nearest texel
// gives the same pixels for less.
SDL_Texture* layerTexture(SDL_Renderer* renderer, int width, int height) {
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_TARGET, width, height);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    return texture;
}

}  // namespace

// SDL destroys a renderer's textures along with it, so this has to run while the renderer still
// exists.
StillLayers::~StillLayers() {
    drop();
}

void StillLayers::drop() {
    dropLower();
    dropUpper();
}

void StillLayers::dropLower() {
    if (lower_.texture) SDL_DestroyTexture(lower_.texture);
    lower_ = {};
}

void StillLayers::dropUpper() {
    if (upper_.texture) SDL_DestroyTexture(upper_.texture);
    upper_ = {};
    // A dropped layer starts the wait afresh, so content that keeps changing cannot cause an upper
    // layer to be built every few frames.
    upperWait_ = 0;
}

size_t StillLayers::update(const std::vector<ShownItem>& shown, bool whole, size_t steady,
                           bool inOrder, bool mayBuild) {
    // The lower layer holds while the items it stands for stay the same, in their places.
    const bool lowerHolds = lower_.texture && !whole && lower_.count > 0 && steady >= lower_.count;
    if (!lowerHolds) dropLower();
    const size_t least = stillLeast(whole, steady);
    // A rebuild has to gain something: with 5 items in the layer, a least of 8 returns 8, while a
    // least of 5 returns 0 and the present texture stays.
    const bool build = mayBuild && least > lower_.count && least >= kLayerMinItems;
    checkUpper(shown, whole, inOrder);
    ++upperWait_;
    return build ? least : 0;
}

size_t StillLayers::stillLeast(bool whole, size_t steady) {
    // A layer takes only the leading items that stayed the same through each of the last
    // frames: one taking this frame's steady items would often hold a flame that flickers
    // every few frames among still pictures, go at its next flicker and leave the frames
    // until the next layer without one.
    if (whole) {
        // Only the count is reset. Old entries may stay in the ring, since the minimum is not read
        // until every slot has been overwritten.
        recentFrames_ = 0;
    } else {
        recentSteady_[recentAt_] = steady;
        recentAt_ = (recentAt_ + 1) % recentSteady_.size();
        recentFrames_ = std::min(recentFrames_ + 1, recentSteady_.size());
    }
    // The minimum is what held through the whole window: if one frame had 4 steady items and the
    // others 9, the answer is 4.
    return recentFrames_ == recentSteady_.size()
               ? *std::min_element(recentSteady_.begin(), recentSteady_.end())
               : 0;
}

void StillLayers::checkUpper(const std::vector<ShownItem>& shown, bool whole, bool inOrder) {
    // Sized anew for each frame's list even without a layer, so inUpper() can be asked for any
    // item shown.
    inUpper_.assign(shown.size(), 0);
    if (!upper_.texture) return;
    bool holds = !whole && inOrder;
    size_t found = 0;
    for (size_t i = 0; holds && i < shown.size(); ++i) {
        if (!std::binary_search(upper_.members.begin(), upper_.members.end(), shown[i].drawable)) {
            continue;
        }
        holds = shown[i].stillFor > 0;
        inUpper_[i] = 1;
        ++found;
    }
    // A smaller count means that a member has left the shown list; its picture is still in the
    // texture, so the layer has to go.
    if (!holds || found != upper_.members.size()) dropUpper();
}

SDL_Texture* StillLayers::makeLower(SDL_Renderer* renderer, int width, int height) {
    if (!lower_.texture || lower_.width != width || lower_.height != height) {
        dropLower();
        lower_.texture = layerTexture(renderer, width, height);
        if (!lower_.texture) return nullptr;
        lower_.width = width;
        lower_.height = height;
    }
    // Stands for nothing until lowerDrawn() sets the count. If that never comes, the next update()
    // drops the texture because its count is 0.
    lower_.count = 0;
    return lower_.texture;
}

bool StillLayers::upperWanted(const std::vector<ShownItem>& shown,
                              const std::vector<SDL_Rect>& rects) {
    if (upperWait_ < kLayerAfter) return false;
    wouldBe_.assign(shown.size(), 0);
    bool more = false;
    for (size_t i = 0; i < shown.size(); ++i) {
        wouldBe_[i] = shown[i].stillFor >= kLayerAfter ? 1 : 0;
        // Without a newcomer the new layer could hold nothing the present one lacks, so the
        // costlier comparison by rectangle is skipped.
        more = more || (wouldBe_[i] && !inUpper_[i]);
    }
    if (!more) return false;
    size_t saved = 0;
    for (const SDL_Rect& rect : rects) {
        size_t over = 0, overUpper = 0;
        size_t now = drawsOverLower(shown, rect);
        if (upper_.texture && fits(shown, rect, inUpper_, overUpper)) {
            now = std::min(now, overUpper);
        }
        // Measured against the cheapest way available now: 6 draws over the lower layer, 4 over
        // the present upper one and 1 over the new one save 3. A rectangle the new layer does not
        // fit adds nothing.
        if (fits(shown, rect, wouldBe_, over) && over < now) saved += now - over;
    }
    return saved > 0;
}

SDL_Texture* StillLayers::makeUpper(SDL_Renderer* renderer, int width, int height) {
    if (!upper_.texture || upper_.width != width || upper_.height != height) {
        dropUpper();
        upper_.texture = layerTexture(renderer, width, height);
        if (!upper_.texture) return nullptr;
        upper_.width = width;
        upper_.height = height;
    }
    upper_.members.clear();
    upperWait_ = 0;
    return upper_.texture;
}

// Needs the same shown list that upperWanted() was given, as wouldBe_ is read by index. Sorting is
// required by the binary search in checkUpper().
void StillLayers::upperDrawn(const std::vector<ShownItem>& shown) {
    for (size_t i = 0; i < shown.size(); ++i) {
        if (wouldBe_[i]) upper_.members.push_back(shown[i].drawable);
    }
    std::sort(upper_.members.begin(), upper_.members.end());
    inUpper_ = wouldBe_;
}

bool StillLayers::fromUpper(const std::vector<ShownItem>& shown, const SDL_Rect& rect) const {
    size_t overUpper = 0;
    // On a tie the lower layer is used.
    return upper_.texture && fits(shown, rect, inUpper_, overUpper) &&
           overUpper < drawsOverLower(shown, rect);
}

size_t StillLayers::usualDraws(const std::vector<ShownItem>& shown, const SDL_Rect& rect) const {
    size_t overUpper = 0;
    if (upper_.texture && fits(shown, rect, inUpper_, overUpper)) {
        return 1 + std::min(overUpper, drawsOverLower(shown, rect));
    }
    return 1 + drawsOverLower(shown, rect);
}

// Walks from bottom to top. With still A and C and changing B, the order A, C, B fits with one
// draw, but A, B, C does not, as the copy would put C beneath B. After false, draws holds only a
// partial count.
bool StillLayers::fits(const std::vector<ShownItem>& shown, const SDL_Rect& rect,
                       const std::vector<char>& in, size_t& draws) {
    draws = 0;
    for (size_t i = 0; i < shown.size() && i < in.size(); ++i) {
        if (!SDL_HasIntersection(&shown[i].reach, &rect)) continue;
        if (!in[i]) {
            ++draws;
        } else if (draws > 0) {
            return false;  // a member lies over something that changes
        }
    }
    return true;
}

size_t StillLayers::drawsOverLower(const std::vector<ShownItem>& shown,
                                   const SDL_Rect& rect) const {
    size_t draws = 0;
    // Items below the count are already in the lower texture; without one, counting starts at the
    // bottom.
    for (size_t i = lower_.texture ? lower_.count : 0; i < shown.size(); ++i) {
        if (SDL_HasIntersection(&shown[i].reach, &rect)) ++draws;
    }
    return draws;
}

}  // namespace engine
