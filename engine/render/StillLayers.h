#pragma once
// The canvas's still layers: pictures that keep showing the same, drawn once into a texture of
// their own that then stands in for them wherever something else changes.
// - The lower layer holds the leading items (the bottom of the stack) that stayed the same
//   through each of the last kLayerAfter frames: a rectangle drawn again starts from a copy of
//   it instead of from the background.
// - The upper layer holds every picture that has shown the same for a while, wherever it lies
//   in the stack. Where only pictures above all of its members change (a hand moving over a
//   still shade that also covers a flickering flame), they are drawn over it and nothing else.
// Here is decided which pictures each layer holds and whether it still holds; the scene
// renderer draws them into the textures made here. Items are numbered as in this frame's
// shown list (ShownItem, bottom to top).

#include <SDL.h>

#include <array>
#include <cstddef>
#include <vector>

#include "engine/render/ShownItem.h"

namespace engine {

class StillLayers {
public:
    // The leading items that stood still this many frames, at least this many of them, get a
    // lower layer; an upper layer is made at most once in that many frames. One is enough: a
    // sky under moving stars is copied pixel for pixel rather than scaled again into every
    // rectangle, which a renderer that clips scaled pictures inexactly could not do at all.
    static constexpr int kLayerAfter = 30;
    static constexpr size_t kLayerMinItems = 1;

    StillLayers() = default;
    ~StillLayers();
    StillLayers(const StillLayers&) = delete;
    StillLayers& operator=(const StillLayers&) = delete;

    // Frees both layers (the textures belong to the renderer they were made for).
    void drop();

    // Once a canvas update has measured this frame's items and compared them with the last
    // frame's: `whole` when the canvas is drawn anew whole, `steady` leading items the same and
    // in the same place, `inOrder` when the kept items stack as they did. Drops a layer that no
    // longer holds. Returns how many leading items a new lower layer is to hold when
    // `mayBuild` (something is drawn again, through a camera), 0 for none.
    size_t update(const std::vector<ShownItem>& shown, bool whole, size_t steady, bool inOrder,
                  bool mayBuild);

    // A texture of the canvas's size for the lower layer, to draw its items into, then
    // lowerDrawn(); none when it cannot be made (the canvas is drawn without it).
    SDL_Texture* makeLower(SDL_Renderer* renderer, int width, int height);
    void lowerDrawn(size_t count) { lower_.count = count; }
    // The leading items the lower layer stands for (0: none).
    size_t lowerCount() const { return lower_.count; }
    SDL_Texture* lowerTexture() const { return lower_.texture; }

    // Whether an upper layer is due and would have drawn this frame's rectangles with fewer
    // pictures; one made earlier is made again when more has come to rest since (a shade that
    // faded in after the layer was made). Marks the items it would hold (joinsUpper()).
    bool upperWanted(const std::vector<ShownItem>& shown, const std::vector<SDL_Rect>& rects);
    bool joinsUpper(size_t i) const { return wouldBe_[i] != 0; }
    // A texture for the upper layer, to draw the items that join it into, then upperDrawn();
    // none when it cannot be made.
    SDL_Texture* makeUpper(SDL_Renderer* renderer, int width, int height);
    void upperDrawn(const std::vector<ShownItem>& shown);

    SDL_Texture* upperTexture() const { return upper_.texture; }
    bool inUpper(size_t i) const { return inUpper_[i] != 0; }
    // Whether the rectangle is best drawn from the upper layer, with only what is not in it
    // drawn over it.
    bool fromUpper(const std::vector<ShownItem>& shown, const SDL_Rect& rect) const;
    // Pictures the rectangle takes drawn from a layer (or from nothing), the copy counted.
    size_t usualDraws(const std::vector<ShownItem>& shown, const SDL_Rect& rect) const;

private:
    struct Lower {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        size_t count = 0;  // the leading items it stands for
    };
    struct Upper {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        std::vector<const Drawable*> members;  // sorted by address
    };

    void dropLower();
    void dropUpper();
    // Notes this frame's steady items; returns how many leading items stayed the same through
    // each of the last kLayerAfter frames (0 until that many were noted).
    size_t stillLeast(bool whole, size_t steady);
    // Marks this frame's members of the upper layer; drops it unless each member shows the
    // same, in the same order.
    void checkUpper(const std::vector<ShownItem>& shown, bool whole, bool inOrder);
    // Whether the rectangle may be drawn from an upper layer whose members `in` marks (every
    // member reaching into it lies below everything else that does), and how many pictures
    // are then drawn over it.
    static bool fits(const std::vector<ShownItem>& shown, const SDL_Rect& rect,
                     const std::vector<char>& in, size_t& draws);
    // Pictures drawn into the rectangle over the lower layer (or from nothing).
    size_t drawsOverLower(const std::vector<ShownItem>& shown, const SDL_Rect& rect) const;

    Lower lower_;
    Upper upper_;
    int upperWait_ = 0;          // frames since the upper layer was made or went
    std::vector<char> inUpper_;  // per item of this frame: a member of the upper layer
    std::vector<char> wouldBe_;  // per item: still long enough to join one
    // How many leading items were the same as the frame before, in each of the last frames.
    std::array<size_t, kLayerAfter> recentSteady_{};
    size_t recentAt_ = 0;      // where the next frame's goes
    size_t recentFrames_ = 0;  // frames noted since the canvas was last drawn whole
};

}  // namespace engine
