#include "engine/render/DrawContext.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

Uint8 channel(float v) {
    return static_cast<Uint8>(math::clamp01(v) * 255.f + 0.5f);
}

// A white pixel, stretched and tinted for plain rectangles.
const std::shared_ptr<SDL_Surface>& whitePixel() {
    static const std::shared_ptr<SDL_Surface> pixel = [] {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
        if (s) SDL_FillRect(s, nullptr, 0xFFFFFFFFu);
        return std::shared_ptr<SDL_Surface>(s, SDL_FreeSurface);
    }();
    return pixel;
}

// The output pixels a picture put at dst, turned about its centre, may touch: its box, grown
// by `margin` pixels; empty when it has no size or lies beyond any output.
SDL_Rect boxOf(const SDL_FRect& dst, float rotation, float margin) {
    float halfW = dst.w * 0.5f, halfH = dst.h * 0.5f;
    if (rotation != 0.f) {
        // The turned rectangle's corners stay within these half extents of its centre.
        const float rad = rotation * math::kDeg2Rad;
        const float cs = std::fabs(std::cos(rad)), sn = std::fabs(std::sin(rad));
        const float ex = halfW * cs + halfH * sn, ey = halfW * sn + halfH * cs;
        halfW = ex;
        halfH = ey;
    }
    const float cx = dst.x + dst.w * 0.5f, cy = dst.y + dst.h * 0.5f;
    const float left = std::floor(cx - halfW - margin), right = std::ceil(cx + halfW + margin);
    const float top = std::floor(cy - halfH - margin), bottom = std::ceil(cy + halfH + margin);
    if (!std::isfinite(left + right + top + bottom)) return {0, 0, 0, 0};
    const auto whole = [](float v) { return static_cast<int>(std::clamp(v, -1.0e8f, 1.0e8f)); };
    SDL_Rect box{whole(left), whole(top), 0, 0};
    box.w = std::max(0, whole(right) - box.x);
    box.h = std::max(0, whole(bottom) - box.y);
    return box;
}

// The pieces split into the parts of the picture that hold pixels: each piece's share of each
// island, placed where that share of the piece lands.
std::vector<PicturePiece> islandPieces(const std::vector<PicturePiece>& pieces,
                                       const std::vector<SDL_Rect>& islands) {
    std::vector<PicturePiece> parts;
    for (const PicturePiece& p : pieces) {
        if (p.source.w <= 0 || p.source.h <= 0) continue;
        const float perX = (p.max.x - p.min.x) / static_cast<float>(p.source.w);
        const float perY = (p.max.y - p.min.y) / static_cast<float>(p.source.h);
        for (const SDL_Rect& island : islands) {
            SDL_Rect s;
            if (!SDL_IntersectRect(&island, &p.source, &s)) continue;
            // Picture rows run down from the top, the rectangle's units up from its centre.
            const Vec2 min{p.min.x + static_cast<float>(s.x - p.source.x) * perX,
                           p.max.y - static_cast<float>(s.y + s.h - p.source.y) * perY};
            const Vec2 max{p.min.x + static_cast<float>(s.x + s.w - p.source.x) * perX,
                           p.max.y - static_cast<float>(s.y - p.source.y) * perY};
            parts.push_back({s, min, max});
        }
    }
    return parts;
}

}  // namespace

bool DrawnPixels::add(const SDL_Rect& rect, double area) {
    SDL_Rect on;
    if (!SDL_IntersectRect(&rect, &clip, &on)) return false;
    const double box = static_cast<double>(rect.w) * rect.h;
    const double inside = static_cast<double>(on.w) * on.h;
    // A turned picture fills only its own area of its box, spread over it.
    count += static_cast<long long>(area >= 0.0 && area < box ? inside * area / box : inside);
    return true;
}

bool DrawContext::Picture::present() const {
    return sprite ? sprite->pixelWidth() > 0 && sprite->pixelHeight() > 0 : *surface != nullptr;
}

const void* DrawContext::Picture::key() const {
    return sprite ? sprite->textureKey() : surface->get();
}

SDL_Texture* DrawContext::tinted(Picture picture, Color tint) const {
    // Measuring needs no texture: the picture is uploaded when it is first drawn.
    if (reach) {
        opaqueCopy_ =
            cover && textures && textures->knownOpaque(picture.key()) && channel(tint.a) == 255;
        return nullptr;
    }
    bool opaque = false;
    SDL_Texture* texture = picture.sprite ? textures->get(*picture.sprite, &opaque)
                                          : textures->get(*picture.surface, &opaque);
    if (!texture) return nullptr;
    const Uint8 alpha = channel(tint.a);
    SDL_SetTextureColorMod(texture, channel(tint.r), channel(tint.g), channel(tint.b));
    SDL_SetTextureAlphaMod(texture, alpha);
    // Blending an opaque pixel over another gives the pixel itself, and costs a software
    // rasteriser about a quarter more than a plain copy. A turned picture's corners stay
    // untouched either way.
    SDL_SetTextureBlendMode(texture,
                            opaque && alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    return texture;
}

float DrawContext::pixelsPerUnitX() const {
    return camera->pixelsPerUnit() * outputScaleX;
}
float DrawContext::pixelsPerUnitY() const {
    return camera->pixelsPerUnit() * outputScaleY;
}

SDL_FPoint DrawContext::toOutput(Vec3 world) const {
    const Vec2 p = eye ? camera->worldToScreen(world, *eye) : camera->worldToScreen(world);
    return {p.x * outputScaleX, static_cast<float>(outputHeight) - p.y * outputScaleY};
}

void DrawContext::drawSurface(const std::shared_ptr<SDL_Surface>& surface, Vec3 centre, Vec2 size,
                              float rotation, bool flipX, bool flipY, Color tint,
                              bool snapToPixels) const {
    drawWhole({nullptr, &surface}, centre, size, rotation, flipX, flipY, tint, snapToPixels);
}

void DrawContext::drawWhole(Picture picture, Vec3 centre, Vec2 size, float rotation, bool flipX,
                            bool flipY, Color tint, bool snapToPixels) const {
    if (tint.a <= 0.f) return;
    float w = size.x * pixelsPerUnitX();
    float h = size.y * pixelsPerUnitY();
    if (w < 0.f) {
        w = -w;
        flipX = !flipX;
    }
    if (h < 0.f) {
        h = -h;
        flipY = !flipY;
    }
    if (w < 0.01f || h < 0.01f) return;
    if (!picture.present()) return;
    SDL_Texture* texture = tinted(picture, tint);
    if (!texture && !reach) return;

    const SDL_FPoint c = toOutput(centre);
    SDL_FRect dst{c.x - w * 0.5f, c.y - h * 0.5f, w, h};
    if (snapToPixels && rotation == 0.f) {
        dst.x = std::round(dst.x);
        dst.y = std::round(dst.y);
        dst.w = std::round(dst.w);
        dst.h = std::round(dst.h);
    }
    int flip = SDL_FLIP_NONE;
    if (flipX) flip |= SDL_FLIP_HORIZONTAL;
    if (flipY) flip |= SDL_FLIP_VERTICAL;
    copy(texture, nullptr, dst, rotation, flip);
}

void DrawContext::drawPieces(const std::shared_ptr<SDL_Surface>& surface, Vec3 centre,
                             const std::vector<PicturePiece>& pieces, float rotation, bool flipX,
                             bool flipY, Color tint) const {
    piecesOf({nullptr, &surface}, centre, pieces, rotation, flipX, flipY, tint);
}

void DrawContext::piecesOf(Picture picture, Vec3 centre, const std::vector<PicturePiece>& pieces,
                           float rotation, bool flipX, bool flipY, Color tint) const {
    if (tint.a <= 0.f || pieces.empty()) return;
    if (!picture.present()) return;
    SDL_Texture* texture = tinted(picture, tint);
    if (!texture && !reach) return;
    int flip = SDL_FLIP_NONE;
    if (flipX) flip |= SDL_FLIP_HORIZONTAL;
    if (flipY) flip |= SDL_FLIP_VERTICAL;
    const float radians = rotation * math::kDeg2Rad;
    const float cosR = std::cos(radians), sinR = std::sin(radians);
    for (const PicturePiece& p : pieces) {
        // Mirroring mirrors where the pieces lie as well as each piece.
        Vec2 lo = p.min, hi = p.max;
        if (flipX) {
            lo.x = -p.max.x;
            hi.x = -p.min.x;
        }
        if (flipY) {
            lo.y = -p.max.y;
            hi.y = -p.min.y;
        }
        SDL_FRect dst;
        if (rotation == 0.f) {
            const SDL_FPoint a = toOutput({centre.x + lo.x, centre.y + hi.y, centre.z});
            const SDL_FPoint b = toOutput({centre.x + hi.x, centre.y + lo.y, centre.z});
            dst.x = std::round(a.x);
            dst.y = std::round(a.y);
            dst.w = std::round(b.x) - dst.x;
            dst.h = std::round(b.y) - dst.y;
        } else {
            const Vec2 mid{(lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f};
            const SDL_FPoint c = toOutput({centre.x + mid.x * cosR - mid.y * sinR,
                                           centre.y + mid.x * sinR + mid.y * cosR, centre.z});
            dst.w = (hi.x - lo.x) * pixelsPerUnitX();
            dst.h = (hi.y - lo.y) * pixelsPerUnitY();
            dst.x = c.x - dst.w * 0.5f;
            dst.y = c.y - dst.h * 0.5f;
        }
        if (dst.w < 0.01f || dst.h < 0.01f) continue;
        copy(texture, &p.source, dst, rotation, flip);
    }
}

void DrawContext::drawPicture(const Sprite& sprite, Vec3 centre, Vec2 size, float rotation,
                              bool flipX, bool flipY, Color tint, DrawMode mode,
                              const Borders& borders, Vec2 pieceScale, bool inParts) const {
    if (inParts && mode != DrawMode::Sliced) {
        drawParts(sprite, centre, size, rotation, flipX, flipY, tint, mode, pieceScale);
        return;
    }
    if (mode == DrawMode::Simple) {
        drawWhole({&sprite, nullptr}, centre, size, rotation, flipX, flipY, tint, false);
        return;
    }
    // A negative side mirrors, as for drawSurface; the pieces are laid out on the plain sizes.
    if (size.x < 0.f) flipX = !flipX;
    if (size.y < 0.f) flipY = !flipY;
    const Vec2 drawn{std::abs(size.x), std::abs(size.y)};
    const Vec2 scale{std::abs(pieceScale.x), std::abs(pieceScale.y)};
    const int w = sprite.pixelWidth(), h = sprite.pixelHeight();
    std::vector<PicturePiece> pieces;
    if (mode == DrawMode::Sliced) {
        const float ppu = sprite.pixelsPerUnit();
        const Borders scaled{borders.left * scale.x, borders.bottom * scale.y,
                             borders.right * scale.x, borders.top * scale.y};
        if (scale.x > 0.f && scale.y > 0.f) {
            pieces = slicedPieces(w, h, {ppu / scale.x, ppu / scale.y}, scaled, drawn);
        }
    } else {
        const Vec2 own = sprite.size();
        pieces = tiledPieces(w, h, {own.x * scale.x, own.y * scale.y}, drawn);
    }
    piecesOf({&sprite, nullptr}, centre, pieces, rotation, flipX, flipY, tint);
}

void DrawContext::drawParts(const Sprite& sprite, Vec3 centre, Vec2 size, float rotation,
                            bool flipX, bool flipY, Color tint, DrawMode mode,
                            Vec2 pieceScale) const {
    if (size.x < 0.f) flipX = !flipX;
    if (size.y < 0.f) flipY = !flipY;
    const Vec2 drawn{std::abs(size.x), std::abs(size.y)};
    const int w = sprite.pixelWidth(), h = sprite.pixelHeight();
    std::vector<PicturePiece> pieces;
    if (mode == DrawMode::Tiled) {
        const Vec2 own = sprite.size();
        pieces = tiledPieces(w, h, {own.x * std::abs(pieceScale.x), own.y * std::abs(pieceScale.y)},
                             drawn);
    } else {
        pieces.push_back(
            {{0, 0, w, h}, {-drawn.x * 0.5f, -drawn.y * 0.5f}, {drawn.x * 0.5f, drawn.y * 0.5f}});
    }
    piecesOf({&sprite, nullptr}, centre, islandPieces(pieces, sprite.islands()), rotation, flipX,
             flipY, tint);
}

void DrawContext::addParts(const SDL_FRect& dst, float rotation, float margin,
                           const SDL_Rect& box) const {
    const float along = std::max(dst.w, dst.h), across = std::min(dst.w, dst.h);
    // Boxes about twice as long as the copy is wide, at most this many.
    constexpr int kMostSegments = 16;
    const int segments =
        splitTurned && rotation != 0.f && across > 0.f
            ? std::clamp(static_cast<int>(std::ceil(along / (2.f * across))), 1, kMostSegments)
            : 1;
    if (segments == 1) {
        parts->push_back(box);
        return;
    }
    // SDL turns clockwise on a y-down output by -rotation: the long side's direction there.
    const float rad = -rotation * math::kDeg2Rad;
    const bool wide = dst.w >= dst.h;
    const float dx = wide ? std::cos(rad) : -std::sin(rad);
    const float dy = wide ? std::sin(rad) : std::cos(rad);
    const float step = along / static_cast<float>(segments);
    const float cx = dst.x + dst.w * 0.5f, cy = dst.y + dst.h * 0.5f;
    for (int i = 0; i < segments; ++i) {
        const float d = (static_cast<float>(i) + 0.5f) * step - along * 0.5f;
        const float w = wide ? step : dst.w, h = wide ? dst.h : step;
        const SDL_FRect piece{cx + d * dx - w * 0.5f, cy + d * dy - h * 0.5f, w, h};
        parts->push_back(boxOf(piece, rotation, margin));
    }
}

void DrawContext::copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& dst,
                       float rotation, int flip) const {
    if (!reach) {
        if (drawn && !drawn->add(boxOf(dst, rotation, 0.f), dst.w * dst.h)) return;
        // SDL turns clockwise on a y-down output; the world turns counter-clockwise.
        SDL_RenderCopyExF(renderer, texture, source, &dst, -rotation, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
        return;
    }
    // Renderers round edges either way and filter a pixel beyond them.
    constexpr float kMargin = 1.f;
    SDL_Rect grown = boxOf(dst, rotation, kMargin);
    if (grown.w <= 0 || grown.h <= 0) return;
    if (parts) addParts(dst, rotation, kMargin, grown);
    if (reach->w > 0 && reach->h > 0) SDL_UnionRect(reach, &grown, &grown);
    *reach = grown;
    if (cover) {
        *cover = {0, 0, 0, 0};
        covers_ = covers_ && opaqueCopy_ && rotation == 0.f;
        if (!covers_) return;
        const double area = static_cast<double>(dst.w) * dst.h;
        if (coverArea_ == 0.0) {
            coverBox_ = dst;
        } else {
            const float l = std::min(coverBox_.x, dst.x), t = std::min(coverBox_.y, dst.y);
            const float r = std::max(coverBox_.x + coverBox_.w, dst.x + dst.w);
            const float b = std::max(coverBox_.y + coverBox_.h, dst.y + dst.h);
            coverBox_ = {l, t, r - l, b - t};
        }
        coverArea_ += area;
        // Unturned pieces lie on whole pixels side by side, never over each other: they fill
        // their box when their areas add up to it.
        const SDL_FRect& box = coverBox_;
        if (std::fabs(static_cast<double>(box.w) * box.h - coverArea_) > 0.5) return;
        // Renderers fill the pixels whose centres lie inside; one pixel in from each edge
        // holds whichever way they round.
        const float l = std::ceil(box.x) + 1.f, r = std::floor(box.x + box.w) - 1.f;
        const float t = std::ceil(box.y) + 1.f, b = std::floor(box.y + box.h) - 1.f;
        if (!(r > l && b > t)) return;
        const auto whole = [](float v) { return static_cast<int>(std::clamp(v, -1.0e8f, 1.0e8f)); };
        *cover = {whole(l), whole(t), whole(r) - whole(l), whole(b) - whole(t)};
    }
}

void DrawContext::fillRect(Vec3 centre, Vec2 size, float rotation, Color color) const {
    drawSurface(whitePixel(), centre, size, rotation, false, false, color);
}

}  // namespace engine
