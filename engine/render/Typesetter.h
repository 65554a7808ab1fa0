#pragma once
// Sets text in the game's font (<assetDir>/fonts/Quicksand-Bold.ttf) at a size in pixels:
// breaks it into lines (at '\n', and between words to fit a width), measures them and renders
// each line once, white on transparent, for tinting. Fonts and laid-out texts are cached; texts
// not asked for in a while are dropped.

#include <SDL.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Math.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

struct TextLine {
    std::string text;
    int width = 0;                         // pixels
    std::shared_ptr<SDL_Surface> surface;  // null for an empty line
};

struct TextBlock {
    std::vector<TextLine> lines;
    int fontHeight = 0;  // pixels of one line
    int lineSkip = 0;    // pixels from one line to the next, at line spacing 1
    int width = 0;       // widest line
    // Pixels from the top of the first line to the bottom of the last.
    float height(float lineSpacing) const;
};

class Typesetter {
public:
    static constexpr const char* kFontFile = "fonts/Quicksand-Bold.ttf";

    static Typesetter& shared();

    // The text at this pixel size, wrapped to wrapWidth pixels (0: only at '\n'). Null when
    // the font cannot be opened (one warning) or the size is below one pixel.
    const TextBlock* set(const std::string& text, int pixelSize, int wrapWidth = 0);
    size_t cachedTexts() const { return blocks_.size(); }

    ~Typesetter();

private:
    Typesetter() = default;
    void followAssetDir();
    TTF_Font* font(int pixelSize);
    void trim();

    struct Block {
        TextBlock block;
        unsigned long lastUse = 0;
    };
    struct Font {
        TTF_Font* font = nullptr;
        unsigned long lastUse = 0;
    };
    std::map<std::tuple<std::string, int, int>, Block> blocks_;
    std::map<int, Font> fonts_;
    std::string fontPath_;
    std::string failedPath_;
    unsigned long uses_ = 0;
};

// Size in world units of a text as it would be drawn: fontSize and boxWidth in world units,
// pixelsPerUnit the output's. Zero when the font is missing.
Vec2 measureText(const std::string& text, float fontSize, float boxWidth, float lineSpacing,
                 float pixelsPerUnit);

}  // namespace engine
