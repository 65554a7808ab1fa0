#include "engine/render/SceneRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/DirtyRegion.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Drawable.h"
#include "engine/render/DrawnItems.h"
#include "engine/render/LookHash.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

// Textures of pictures nobody shows any more are freed about once a second.
constexpr unsigned long kSweepEvery = 60;

// Whether a drawing's copies, measured apart, are worth telling apart from its reach: a few
// small pictures far from each other (a star field), not pieces that tile it.
bool worthParts(const std::vector<SDL_Rect>& parts, const SDL_Rect& reach) {
    if (parts.size() < 2) return false;
    long long area = 0;
    for (const SDL_Rect& p : parts) area += static_cast<long long>(p.w) * p.h;
    return 2 * area <= static_cast<long long>(reach.w) * reach.h;
}

// Adds where the item may touch: its parts when it has them, else its reach.
void addPlaces(DirtyRegion& dirty, const ShownItem& item) {
    if (item.parts.empty()) {
        dirty.add(item.reach);
        return;
    }
    for (const SDL_Rect& part : item.parts) dirty.add(part);
}

}  // namespace

SceneRenderer::SceneRenderer() {
    // Scaled art stays smooth; textures also get linear filtering one by one.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
}

SceneRenderer::~SceneRenderer() {
    dropCanvas();
}

void SceneRenderer::releaseTextures(SDL_Renderer* renderer) {
    if (canvas_.renderer == renderer) dropCanvas();
    if (clipChecked_ == renderer) clipChecked_ = nullptr;
    caches_.erase(renderer);
}

size_t SceneRenderer::textureCount(SDL_Renderer* renderer) const {
    auto it = caches_.find(renderer);
    return it == caches_.end() ? 0 : it->second->size();
}

unsigned long SceneRenderer::texturesMade(SDL_Renderer* renderer) const {
    auto it = caches_.find(renderer);
    return it == caches_.end() ? 0 : it->second->created();
}

TextureCache& SceneRenderer::textures(SDL_Renderer* renderer) {
    auto& cache = caches_[renderer];
    if (!cache) cache = std::make_unique<TextureCache>(renderer);
    if (++frames_ % kSweepEvery == 0) cache->sweep();
    return *cache;
}

namespace {

std::vector<DrawnItem> collectItems(Engine& engine, const Camera& camera, float alpha, int outW,
                                    int outH) {
    std::vector<DrawnItem> items;
    collectInto(items, engine, camera, alpha, outW, outH);
    return items;
}

// Everything of the frame as a whole that every item's pixels depend on.
std::uint64_t frameLook(Engine& engine, const Camera* camera, Vec3 eye, int outW, int outH) {
    LookHash hash;
    hash.add(engine.screen().width);
    hash.add(engine.screen().height);
    hash.add(outW);
    hash.add(outH);
    hash.add(camera != nullptr);
    if (camera) {
        hash.add(camera->backgroundColor);
        hash.add(camera->orthographicSize);
        hash.add(eye);
    }
    return hash.value();
}

// The item's look as a hash; none when it cannot tell.
std::optional<std::uint64_t> itemLook(const DrawnItem& item) {
    LookHash hash;
    hash.add(item.drawable);
    hash.add(item.pose.position);
    hash.add(item.order);
    hash.add(item.pose.rotation);
    hash.add(item.pose.scale);
    item.drawable->addLook(hash);
    return hash.alwaysNew() ? std::nullopt : std::optional(hash.value());
}

bool clipsExactly(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 && info.name &&
           std::strcmp(info.name, "software") != 0;
}

DrawContext contextFor(SDL_Renderer* renderer, TextureCache& textures, const Camera& camera,
                       Vec3 eye, const Screen& screen, int outW, int outH) {
    DrawContext context;
    context.renderer = renderer;
    context.textures = &textures;
    context.camera = &camera;
    context.eye = eye;
    context.outputHeight = outH;
    context.outputScaleX = screen.width > 0 ? static_cast<float>(outW) / screen.width : 1.f;
    context.outputScaleY = screen.height > 0 ? static_cast<float>(outH) / screen.height : 1.f;
    return context;
}

long long outputPixels(SDL_Renderer* renderer) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    return static_cast<long long>(w) * h;
}

// The output around the band, if any, stays black (the band itself is drawn over whole).
// Returns whether it cleared the output.
bool clearBars(SDL_Renderer* renderer, const SDL_Rect& band) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    if (band.x <= 0 && band.y <= 0 && band.x + band.w >= w && band.y + band.h >= h) return false;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    return true;
}

// Counts the pixels a fill or a copy puts into the rectangle, as far as it lies in the clip.
void count(DrawnPixels* drawn, const SDL_Rect& rect) {
    if (drawn) drawn->add(rect);
}

void clearWith(SDL_Renderer* renderer, const Camera* camera) {
    const Color bg = camera ? camera->backgroundColor : Color{0.f, 0.f, 0.f, 1.f};
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(math::clamp01(bg.r) * 255.f + 0.5f),
                           static_cast<Uint8>(math::clamp01(bg.g) * 255.f + 0.5f),
                           static_cast<Uint8>(math::clamp01(bg.b) * 255.f + 0.5f), 255);
    SDL_RenderFillRect(renderer,
                       nullptr);  // the viewport (and clip) only: a letterbox keeps its bars
}

}  // namespace

std::optional<std::uint64_t> SceneRenderer::look(Engine& engine, float alpha) const {
    const Camera* camera = engine.mainCamera();
    if (!camera) return 0;
    LookHash hash;
    hash.add(frameLook(engine, camera, eyeAt(engine, *camera, alpha), 0, 0));
    for (const DrawnItem& item : collectItems(engine, *camera, alpha, 0, 0)) {
        const auto look = itemLook(item);
        if (!look) return std::nullopt;
        hash.add(*look);
    }
    return hash.value();
}

void SceneRenderer::draw(Engine& engine, SDL_Renderer* renderer, float alpha) {
    if (!renderer) return;
    const Camera* camera = engine.mainCamera();
    clearWith(renderer, camera);
    if (!camera) return;
    SDL_Rect viewport{};
    SDL_RenderGetViewport(renderer, &viewport);
    DrawContext context =
        contextFor(renderer, textures(renderer), *camera, eyeAt(engine, *camera, alpha),
                   engine.screen(), viewport.w, viewport.h);
    drawn_.clip = {0, 0, viewport.w, viewport.h};
    drawn_.add(drawn_.clip);  // the clear
    context.drawn = &drawn_;
    for (const DrawnItem& item : collectItems(engine, *camera, alpha, viewport.w, viewport.h)) {
        item.drawable->draw(context, item.pose);
    }
}

void SceneRenderer::setOutputKept(bool kept) {
    if (kept == outputKept_) return;
    outputKept_ = kept;
    dropCanvas();
}

bool SceneRenderer::drawFrame(Engine& engine, SDL_Renderer* renderer, const SDL_Rect& band,
                              float alpha, bool force) {
    drawn_.count = 0;
    if (!renderer || band.w <= 0 || band.h <= 0) return false;
    if (force) canvas_.valid = false;
    if (outputKept_) return updateCanvas(engine, renderer, band, alpha);
    if (drawnWhole_) return drawWholeIfChanged(engine, renderer, band, alpha, force);
    // The canvas has the band's pixels: a window drawn larger than the game's screen stays sharp.
    if (!noCanvas_ && makeCanvas(renderer, band.w, band.h)) {
        if (!updateCanvas(engine, renderer, {0, 0, canvas_.width, canvas_.height}, alpha)) {
            return false;
        }
        copyCanvas(renderer, band);
        return true;
    }
    // No texture to draw into: every frame is drawn whole, straight into the band.
    drawWhole(engine, renderer, band, alpha);
    return true;
}

void SceneRenderer::setDrawnWhole(bool whole) {
    drawnWhole_ = whole;
    wholeLook_.reset();
    dropCanvas();
}

bool SceneRenderer::drawWholeIfChanged(Engine& engine, SDL_Renderer* renderer, const SDL_Rect& band,
                                       float alpha, bool force) {
    const auto shown = look(engine, alpha);
    if (!force && shown && shown == wholeLook_ && SDL_RectEquals(&band, &wholeBand_)) return false;
    drawWhole(engine, renderer, band, alpha);
    wholeLook_ = shown;
    wholeBand_ = band;
    return true;
}

void SceneRenderer::drawWhole(Engine& engine, SDL_Renderer* renderer, const SDL_Rect& band,
                              float alpha) {
    SDL_RenderSetViewport(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    drawn_.count += outputPixels(renderer);
    SDL_RenderSetViewport(renderer, &band);
    draw(engine, renderer, alpha);
    SDL_RenderSetViewport(renderer, nullptr);
}

void SceneRenderer::copyCanvas(SDL_Renderer* renderer, const SDL_Rect& band) {
    SDL_RenderSetViewport(renderer, nullptr);
    if (clearBars(renderer, band)) drawn_.count += outputPixels(renderer);
    SDL_RenderCopy(renderer, canvas_.texture, nullptr, &band);
    drawn_.count += static_cast<long long>(band.w) * band.h;
}

bool SceneRenderer::makeCanvas(SDL_Renderer* renderer, int width, int height) {
    if (canvas_.texture && canvas_.renderer == renderer && canvas_.width == width &&
        canvas_.height == height) {
        return true;
    }
    dropCanvas();
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_TARGET, width, height);
    if (!texture) {
        Log::warning(std::string("no canvas texture, every frame is drawn whole: ") +
                     SDL_GetError());
        noCanvas_ = true;
        return false;
    }
    // Copied as it is (opaque), pixel to pixel.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    canvas_.renderer = renderer;
    canvas_.texture = texture;
    canvas_.width = width;
    canvas_.height = height;
    return true;
}

void SceneRenderer::dropCanvas() {
    if (canvas_.texture) SDL_DestroyTexture(canvas_.texture);
    canvas_ = {};
    layers_.drop();
}

bool SceneRenderer::updateCanvas(Engine& engine, SDL_Renderer* renderer, const SDL_Rect& area,
                                 float alpha) {
    redrawn_ = 0;
    const Camera* camera = engine.mainCamera();
    const Vec3 eye = camera ? eyeAt(engine, *camera, alpha) : Vec3{};
    const std::uint64_t frame = frameLook(engine, camera, eye, area.w, area.h);
    if (!canvas_.texture &&
        (canvas_.renderer != renderer || !SDL_RectEquals(&canvas_.area, &area))) {
        layers_.drop();
        canvas_.valid = false;
    }
    items_.clear();
    if (camera) collectInto(items_, engine, *camera, alpha, area.w, area.h);
    TextureCache& cache = textures(renderer);
    // Without a camera there are no items, and the canvas is cleared to black.
    DrawContext context;
    context.renderer = renderer;
    context.textures = &cache;
    if (camera)
        context = contextFor(renderer, cache, *camera, eye, engine.screen(), area.w, area.h);
    context.drawn = &drawn_;

    const bool whole = !canvas_.valid || frame != canvas_.frame;
    if (clipChecked_ != renderer) {
        clipChecked_ = renderer;
        clipsExactly_ = clipsExactly(renderer);
    }
    measureItems(context, whole);
    DirtyRegion dirty(area.w, area.h);
    const Changes changes = findChanges(dirty, whole);
    const size_t lower = layers_.update(spareShown_, whole, changes.steady, changes.inOrder,
                                        camera && !dirty.empty());
    // SDL's software renderer samples a scaled picture cut by a clip rectangle a little
    // differently from the whole picture: there every picture drawn again is drawn whole,
    // all but those the lower layer stands for (copied from it pixel for pixel).
    if (!clipsExactly_ && !dirty.empty()) {
        keepPicturesWhole(dirty, lower > 0 ? lower : layers_.lowerCount());
    }

    canvas_.renderer = renderer;
    canvas_.area = area;
    canvas_.frame = frame;
    canvas_.shown.swap(spareShown_);  // the old one is kept for the next frame's
    canvas_.valid = true;
    if (dirty.empty()) return false;
    paint(renderer, area, dirty, context, camera, lower, whole);
    return true;
}

void SceneRenderer::measureItems(const DrawContext& context, bool whole) {
    byDrawable_.clear();  // built again, from the last frame's drawables, if one moved
    // An item that looks as it did in the same frame around it draws the same pixels, so it
    // reaches where it did.
    std::vector<ShownItem>& shown = spareShown_;
    shown.clear();
    shown.reserve(items_.size());
    for (size_t i = 0; i < items_.size(); ++i) {
        const DrawnItem& item = items_[i];
        const std::optional<std::uint64_t> look = itemLook(item);
        const std::optional<size_t> was =
            whole || !look ? std::nullopt : shownBefore(i, item.drawable);
        if (was && canvas_.shown[*was].look == look) {
            const ShownItem& before = canvas_.shown[*was];
            shown.push_back({item.drawable, look, before.reach, before.cover, 0, before.parts});
            continue;
        }
        SDL_Rect reach{0, 0, 0, 0}, cover{0, 0, 0, 0};
        DrawContext measure = context;
        measure.reach = &reach;
        measure.cover = &cover;
        measure.parts = &spareParts_;
        // Where pictures must be drawn whole, a part stands for a whole copy.
        measure.splitTurned = clipsExactly_;
        measure.drawn = nullptr;
        spareParts_.clear();
        item.drawable->draw(measure, item.pose);
        shown.push_back({item.drawable, look, reach, cover});
        if (worthParts(spareParts_, reach)) shown.back().parts = spareParts_;
    }
}

SceneRenderer::Changes SceneRenderer::findChanges(DirtyRegion& dirty, bool whole) {
    Changes changes;
    if (whole) {
        dirty.addAll();
        return changes;
    }
    // A pixel shows the same as long as every item reaching it is the same and stacked in the
    // same order: what changed is drawn again where it was and where it is now.
    std::vector<ShownItem>& shown = spareShown_;
    std::vector<char>& kept = kept_;
    kept.assign(canvas_.shown.size(), 0);
    size_t last = 0;
    bool leading = true;
    for (size_t i = 0; i < shown.size(); ++i) {
        ShownItem& now = shown[i];
        const std::optional<size_t> was = shownBefore(i, now.drawable);
        if (was && now.look && canvas_.shown[*was].look == now.look &&
            SDL_RectEquals(&canvas_.shown[*was].reach, &now.reach)) {
            kept[*was] = true;
            now.stillFor = canvas_.shown[*was].stillFor + 1;
            if (*was < last) changes.inOrder = false;
            last = *was;
            if (leading && *was == i) changes.steady = i + 1;
        } else {
            addPlaces(dirty, now);
            leading = false;
        }
        if (!was || *was != i) leading = false;
    }
    for (size_t i = 0; i < kept.size(); ++i) {
        if (!kept[i]) addPlaces(dirty, canvas_.shown[i]);
    }
    if (!changes.inOrder) dirty.addAll();
    return changes;
}

void SceneRenderer::keepPicturesWhole(DirtyRegion& dirty, size_t first) {
    dirty.keepWhole();
    const std::vector<ShownItem>& shown = spareShown_;
    for (bool grew = true; grew;) {
        grew = false;
        for (size_t i = first; i < shown.size(); ++i) {
            if (shown[i].parts.empty()) {
                grew = dirty.holdWhole(shown[i].reach) || grew;
                continue;
            }
            for (const SDL_Rect& part : shown[i].parts) grew = dirty.holdWhole(part) || grew;
        }
    }
}

void SceneRenderer::paint(SDL_Renderer* renderer, const SDL_Rect& area, DirtyRegion& dirty,
                          const DrawContext& context, const Camera* camera, size_t lower,
                          bool whole) {
    const bool onOutput = canvas_.texture == nullptr;
    paintStillLayer(renderer, dirty.rects(), context, camera, lower);
    if (onOutput) {
        SDL_SetRenderTarget(renderer, nullptr);
        if (whole) {
            SDL_RenderSetViewport(renderer, nullptr);
            if (clearBars(renderer, area)) drawn_.count += outputPixels(renderer);
        }
        SDL_RenderSetViewport(renderer, &area);  // clip rectangles are within it
    } else {
        SDL_SetRenderTarget(renderer, canvas_.texture);
    }
    for (const SDL_Rect& rect : dirty.rects()) drawRect(rect, context, camera, 0);
    SDL_RenderSetClipRect(renderer, nullptr);
    if (onOutput) {
        SDL_RenderSetViewport(renderer, nullptr);
    } else {
        SDL_SetRenderTarget(renderer, nullptr);
    }
    redrawn_ = dirty.area();
}

void SceneRenderer::paintStillLayer(SDL_Renderer* renderer, const std::vector<SDL_Rect>& rects,
                                    const DrawContext& context, const Camera* camera,
                                    size_t lower) {
    const std::vector<DrawnItem>& items = items_;
    const int w = canvas_.area.w, h = canvas_.area.h;
    SDL_Texture* layer = lower > 0 ? layers_.makeLower(renderer, w, h) : nullptr;
    drawn_.clip = {0, 0, w, h};
    if (layer) {
        SDL_SetRenderTarget(renderer, layer);
        clearWith(renderer, camera);
        count(context.drawn, drawn_.clip);
        for (size_t i = 0; i < lower; ++i) items[i].drawable->draw(context, items[i].pose);
        layers_.lowerDrawn(lower);
        return;
    }
    if (!camera || !layers_.upperWanted(canvas_.shown, rects)) return;
    layer = layers_.makeUpper(renderer, w, h);
    if (!layer) return;
    SDL_SetRenderTarget(renderer, layer);
    clearWith(renderer, camera);
    count(context.drawn, drawn_.clip);
    for (size_t i = 0; i < items.size(); ++i) {
        if (layers_.joinsUpper(i)) items[i].drawable->draw(context, items[i].pose);
    }
    layers_.upperDrawn(canvas_.shown);
}

void SceneRenderer::drawRect(const SDL_Rect& rect, const DrawContext& context, const Camera* camera,
                             int depth) {
    if (drawAroundCover(rect, context, camera, depth)) return;
    SDL_Renderer* renderer = context.renderer;
    const std::vector<DrawnItem>& items = items_;
    SDL_RenderSetClipRect(renderer, &rect);
    drawn_.clip = rect;
    count(context.drawn, rect);  // the layer copied, or the background
    if (layers_.fromUpper(canvas_.shown, rect)) {
        SDL_RenderCopy(renderer, layers_.upperTexture(), &rect, &rect);
        for (size_t i = 0; i < items.size(); ++i) {
            if (!layers_.inUpper(i) && SDL_HasIntersection(&canvas_.shown[i].reach, &rect)) {
                items[i].drawable->draw(context, items[i].pose);
            }
        }
        return;
    }
    size_t first = 0;
    if (layers_.lowerCount() > 0) {
        SDL_RenderCopy(renderer, layers_.lowerTexture(), &rect, &rect);
        first = layers_.lowerCount();
    } else {
        clearWith(renderer, camera);
    }
    for (size_t i = first; i < items.size(); ++i) {
        if (SDL_HasIntersection(&canvas_.shown[i].reach, &rect)) {
            items[i].drawable->draw(context, items[i].pose);
        }
    }
}

bool SceneRenderer::drawAroundCover(const SDL_Rect& rect, const DrawContext& context,
                                    const Camera* camera, int depth) {
    // SDL's software renderer draws a clipped scaled picture a little off: there a picture is
    // never drawn in parts.
    constexpr int kMostParts = 3;
    if (!clipsExactly_ || depth >= kMostParts) return false;
    const std::vector<DrawnItem>& items = items_;
    const std::vector<ShownItem>& shown = canvas_.shown;
    for (size_t i = items.size(); i-- > layers_.lowerCount();) {
        SDL_Rect hidden;
        if (!SDL_IntersectRect(&shown[i].cover, &rect, &hidden) ||
            static_cast<long long>(hidden.w) * hidden.h < kCoverMinArea) {
            continue;
        }
        // Worth it only where it spares work: the parts left around it are drawn apart, each
        // picture into each at a price of its own. If not, no cover lower down is.
        const auto cost = [](size_t draws, const SDL_Rect& r) {
            return static_cast<long long>(draws) * (kDrawCost + static_cast<long long>(r.w) * r.h);
        };
        size_t fromCover = 0;
        for (size_t k = i; k < items.size(); ++k) {
            if (SDL_HasIntersection(&shown[k].reach, &hidden)) ++fromCover;
        }
        const std::vector<SDL_Rect> parts = DirtyRegion::outside(rect, hidden);
        long long covered = cost(fromCover, hidden);
        for (const SDL_Rect& part : parts) covered += cost(layers_.usualDraws(shown, part), part);
        if (covered >= cost(layers_.usualDraws(shown, rect), rect)) return false;
        SDL_RenderSetClipRect(context.renderer, &hidden);
        drawn_.clip = hidden;
        for (size_t k = i; k < items.size(); ++k) {
            if (SDL_HasIntersection(&shown[k].reach, &hidden)) {
                items[k].drawable->draw(context, items[k].pose);
            }
        }
        for (const SDL_Rect& part : parts) drawRect(part, context, camera, depth + 1);
        return true;
    }
    return false;
}

std::optional<size_t> SceneRenderer::shownBefore(size_t i, const Drawable* drawable) {
    const std::vector<ShownItem>& before = canvas_.shown;
    // Most drawables keep their place from one frame to the next.
    if (i < before.size() && before[i].drawable == drawable) return i;
    if (byDrawable_.empty() && !before.empty()) {
        for (size_t k = 0; k < before.size(); ++k) byDrawable_.push_back({before[k].drawable, k});
        std::sort(byDrawable_.begin(), byDrawable_.end());
    }
    const auto it = std::lower_bound(byDrawable_.begin(), byDrawable_.end(),
                                     std::pair<const Drawable*, size_t>{drawable, 0});
    if (it == byDrawable_.end() || it->first != drawable) return std::nullopt;
    return it->second;
}

}  // namespace engine
