/*
 * Turns a string into measured lines with rendered surfaces, and keeps the results by text, pixel
 * size and wrap width. Typesetter::set() first checks for a changed asset folder, then looks in
 * the cache, and only on a miss gets a font, wraps, renders and stores. A counter raised by each
 * such call serves as the clock by which old fonts and texts are chosen for dropping.
 * measureText() goes through the same cache and converts between world units and pixels.
 */
#include "engine/render/Typesetter.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/platform/SdlFiles.h"
#include "engine/render/MediaLibraries.h"
#include "engine/render/SpriteLibrary.h"

namespace engine {
namespace {

// Enough for every text of a few screens; a score counting up does not pile up forever.
constexpr size_t kMaxTexts = 256;
constexpr size_t kMaxFonts = 12;

// Text that is empty or cannot be measured counts as 0 wide, which later leaves its line without a
// surface.
int widthOf(TTF_Font* font, const std::string& text) {
    int w = 0, h = 0;
    if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Greedy word wrap of one paragraph; a word wider than the box keeps a line of its own.
void wrapParagraph(TTF_Font* font, const std::string& paragraph, int wrapWidth,
                   std::vector<std::string>& out) {
    if (wrapWidth <= 0) {
        out.push_back(paragraph);
        return;
    }
    std::string line;
    size_t pos = 0;
    // The test is <= so that an empty paragraph still makes one pass and yields one empty line,
    // which keeps blank lines in the text.
    while (pos <= paragraph.size()) {
        size_t end = paragraph.find(' ', pos);
        if (end == std::string::npos) end = paragraph.size();
        const std::string word = paragraph.substr(pos, end - pos);
        const std::string candidate = line.empty() ? word : line + " " + word;
        // If "one two" fits but "one two three" does not, "one two" is put out and "three" starts
        // the next line. The check for an empty line keeps an overlong first word from putting out
        // an empty line before it.
        if (!line.empty() && widthOf(font, candidate) > wrapWidth) {
            out.push_back(line);
            line = word;
        } else {
            line = candidate;
        }
        pos = end + 1;
    }
    out.push_back(line);
}

}  // namespace

// The spacing stretches only the gaps between lines: 3 lines with a skip of 20, a font height of
// 24 and spacing 1.5 give 2 * 20 * 1.5 + 24 = 84.
float TextBlock::height(float lineSpacing) const {
    if (lines.empty()) return 0.f;
    return static_cast<float>(lines.size() - 1) * static_cast<float>(lineSkip) * lineSpacing +
           static_cast<float>(fontHeight);
}

Typesetter& Typesetter::shared() {
    static Typesetter typesetter;
    return typesetter;
}

Typesetter::~Typesetter() {
    blocks_.clear();
    for (auto& [size, f] : fonts_) TTF_CloseFont(f.font);
}

void Typesetter::followAssetDir() {
    std::string path = SpriteLibrary::shared().assetDir() + "/" + kFontFile;
    if (path == fontPath_) return;
    // Another asset folder: the fonts of the old one, and the texts set in them, go.
    blocks_.clear();
    for (auto& [size, f] : fonts_) TTF_CloseFont(f.font);
    fonts_.clear();
    fontPath_ = std::move(path);
}

TTF_Font* Typesetter::font(int pixelSize) {
    if (auto it = fonts_.find(pixelSize); it != fonts_.end()) {
        it->second.lastUse = uses_;
        return it->second.font;
    }
    // A path that failed is not tried again for any size while it is the last one recorded, which
    // keeps a missing font from warning on every call.
    if (!initFontLibrary() || fontPath_ == failedPath_) return nullptr;
    std::string why;
    SDL_RWops* file = files::openToReadRW(fontPath_, &why);
    // The 1 hands the file to SDL_ttf, which closes it with the font, or at once if opening fails.
    TTF_Font* opened = file ? TTF_OpenFontRW(file, 1, pixelSize) : nullptr;
    if (!opened) {
        if (file) why = TTF_GetError();
        Log::warning("Font could not be opened from " + fontPath_ + ": " + why);
        failedPath_ = fontPath_;
        return nullptr;
    }
    // Makes room only after the new font has opened, so a failure costs no cached font. Texts set
    // in the closed font stay usable, as they hold rendered surfaces and not the font.
    if (fonts_.size() >= kMaxFonts) {
        auto oldest = std::min_element(fonts_.begin(), fonts_.end(), [](auto& a, auto& b) {
            return a.second.lastUse < b.second.lastUse;
        });
        TTF_CloseFont(oldest->second.font);
        fonts_.erase(oldest);
    }
    fonts_[pixelSize] = {opened, uses_};
    return opened;
}

// The block belongs to the cache: a later call may drop it, through trim() or a change of asset
// folder, so the pointer should not be kept across calls.
const TextBlock* Typesetter::set(const std::string& text, int pixelSize, int wrapWidth) {
    if (pixelSize < 1) return nullptr;
    followAssetDir();
    ++uses_;
    // Negative widths share the entry of 0, as both mean no wrapping.
    const auto key = std::make_tuple(text, pixelSize, std::max(wrapWidth, 0));
    if (auto it = blocks_.find(key); it != blocks_.end()) {
        it->second.lastUse = uses_;
        return &it->second.block;
    }
    TTF_Font* f = font(pixelSize);
    if (!f) return nullptr;

    TextBlock block;
    block.fontHeight = TTF_FontHeight(f);
    block.lineSkip = TTF_FontLineSkip(f);
    std::vector<std::string> lines;
    size_t pos = 0;
    while (true) {
        const size_t end = text.find('\n', pos);
        // The last paragraph runs to the end of the text. A trailing '\n' therefore adds an empty
        // line: "a\n" gives "a" and "".
        wrapParagraph(f, text.substr(pos, end == std::string::npos ? end : end - pos), wrapWidth,
                      lines);
        if (end == std::string::npos) break;
        pos = end + 1;
    }
    const SDL_Color white{255, 255, 255, 255};
    for (std::string& l : lines) {
        TextLine line;
        line.width = widthOf(f, l);
        if (line.width > 0) {
            if (SDL_Surface* s = TTF_RenderUTF8_Blended(f, l.c_str(), white)) {
                // The surface is freed by SDL once the last holder of the shared pointer lets go,
                // which may be after the block has been dropped.
                line.surface.reset(s, SDL_FreeSurface);
            }
        }
        // Moved last, because measuring and rendering above still read the string.
        line.text = std::move(l);
        block.width = std::max(block.width, line.width);
        block.lines.push_back(std::move(line));
    }
    // Trimmed before storing, so the block about to be returned cannot be among those dropped.
    trim();
    auto& stored = blocks_[key];
    stored = {std::move(block), uses_};
    return &stored.block;
}

// Drops the older half of the cached texts once there are too many.
void Typesetter::trim() {
    if (blocks_.size() < kMaxTexts) return;
    std::vector<unsigned long> ages;
    for (auto& [key, b] : blocks_) ages.push_back(b.lastUse);
    std::nth_element(ages.begin(), ages.begin() + ages.size() / 2, ages.end());
    // Each call has its own count, so no two texts share an age. With 256 texts aged 1 to 256 the
    // cut is 129, and the 128 older ones go.
    const unsigned long cut = ages[ages.size() / 2];
    std::erase_if(blocks_, [cut](auto& item) { return item.second.lastUse < cut; });
}

Vec2 measureText(const std::string& text, float fontSize, float boxWidth, float lineSpacing,
                 float pixelsPerUnit) {
    if (text.empty() || pixelsPerUnit <= 0.f) return {};
    const int px = static_cast<int>(std::lround(fontSize * pixelsPerUnit));
    // A narrow box must not round to 0, which would turn wrapping off: 0.005 units at 48 pixels
    // per unit is 0.24 pixels and becomes 1.
    const int wrap =
        boxWidth > 0.f ? std::max(1, static_cast<int>(std::lround(boxWidth * pixelsPerUnit))) : 0;
    const TextBlock* block = Typesetter::shared().set(text, px, wrap);
    if (!block) return {};
    return {static_cast<float>(block->width) / pixelsPerUnit,
            block->height(lineSpacing) / pixelsPerUnit};
}

}  // namespace engine
