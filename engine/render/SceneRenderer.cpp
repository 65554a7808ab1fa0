#include "engine/render/SceneRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/DirtyRegion.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Drawable.h"
#include "engine/render/LookHash.h"
#include "engine/render/TextureCache.h"

namespace engine {

struct DrawnItem {
    const Drawable* drawable;
    Pose pose;
    int order;
    int layer;  // 0: world sprite, 1: canvas element
};

namespace {

// Textures of pictures nobody shows any more are freed about once a second.
constexpr unsigned long kSweepEvery = 60;

// The output's pixel grid, for pictures of screen-space canvases: they are drawn on whole
// pixels, so a button that floats a quarter of a pixel a frame is drawn again only when it
// reaches the next pixel, and is crisp where it stands.
struct PixelGrid {
    float ppuX = 0.f, ppuY = 0.f;    // output pixels per world unit
    float halfW = 0.f, halfH = 0.f;  // half the output's size

    bool on() const { return ppuX > 0.f && ppuY > 0.f && std::isfinite(ppuX + ppuY); }
    // A canvas position (from the camera's centre) moved onto the nearest output pixel.
    Vec2 snap(Vec2 p) const {
        return {(std::round(p.x * ppuX + halfW) - halfW) / ppuX,
                (halfH - std::round(halfH - p.y * ppuY)) / ppuY};
    }
    // An offset within a canvas made whole pixels.
    Vec2 whole(Vec2 d) const {
        return {std::round(d.x * ppuX) / ppuX, std::round(d.y * ppuY) / ppuY};
    }
};

// Walks the shown objects in hierarchy order, knowing the canvas each one draws in.
class Collector {
public:
    Collector(std::vector<DrawnItem>& items, Vec3 cameraCentre, const DrawnPoses& poses,
              float alpha, PixelGrid grid)
        : items_(items), cameraCentre_(cameraCentre), poses_(poses), alpha_(alpha), grid_(grid) {}

    void walk(const Scene& scene) {
        for (int i = 0; i < scene.rootCount(); ++i) visit(*scene.root(i), nullptr, nullptr);
    }

private:
    // The first drawn object of a branch of a screen-space canvas: where it is and where it
    // is drawn. What it holds keeps its place to it, in whole pixels, so parts never shift
    // against each other as the whole moves.
    struct Group {
        Vec2 at, drawn;
    };

    void visit(const GameObject& object, const Canvas* canvas, const Group* group) {
        if (!object.activeSelf()) return;
        if (object.anyComponentHas(Component::kHoldsCanvas)) {
            for (const auto& component : object.components()) {
                if (component->hasRole(Component::kHoldsCanvas)) {
                    canvas = static_cast<const Canvas*>(component.get());
                    break;
                }
            }
        }
        const bool onScreen = canvas && canvas->screenSpace;
        std::optional<Group> mine;
        const bool draws = object.anyComponentHas(Component::kDraws);
        for (const auto& component : object.components()) {
            if (!draws) break;
            if (!component->hasRole(Component::kDraws)) continue;
            const auto* d = static_cast<const Drawable*>(component.get());
            Pose p = poses_.at(object.transform(), alpha_);
            // Same rule as drawnPosition(): screen-space canvases ride with the camera.
            if (onScreen) {
                if (grid_.on()) {
                    const Vec2 at{p.position.x, p.position.y};
                    if (!mine) {
                        mine = group ? Group{at, group->drawn + grid_.whole(at - group->at)}
                                     : Group{at, grid_.snap(at)};
                    }
                    p.position.x = mine->drawn.x;
                    p.position.y = mine->drawn.y;
                }
                p.position.x += cameraCentre_.x;
                p.position.y += cameraCentre_.y;
            }
            if (canvas) {
                items_.push_back({d, p, canvas->sortingOrder, 1});
            } else {
                items_.push_back({d, p, d->worldSortingOrder(), d->isUIElement() ? 1 : 0});
            }
        }
        if (!onScreen) group = nullptr;
        if (mine) group = &*mine;
        for (int i = 0; i < object.childCount(); ++i) visit(*object.child(i), canvas, group);
    }

    std::vector<DrawnItem>& items_;
    Vec3 cameraCentre_;
    const DrawnPoses& poses_;
    float alpha_;
    PixelGrid grid_;
};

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

// Where the camera is drawn from at this alpha.
Vec3 eyeAt(const Engine& engine, const Camera& camera, float alpha) {
    return engine.poses().at(camera.transform(), alpha).position;
}

// The grid of an output of this size (the engine's screen when 0).
PixelGrid gridFor(Engine& engine, const Camera& camera, int outW, int outH) {
    const Screen& screen = engine.screen();
    const float w = outW > 0 ? static_cast<float>(outW) : static_cast<float>(screen.width);
    const float h = outH > 0 ? static_cast<float>(outH) : static_cast<float>(screen.height);
    if (screen.width <= 0 || screen.height <= 0) return {};
    const float ppu = camera.pixelsPerUnit();
    return {ppu * w / static_cast<float>(screen.width), ppu * h / static_cast<float>(screen.height),
            w * 0.5f, h * 0.5f};
}

// Into `items`, emptied first (a buffer kept from frame to frame spares the allocations).
void collectInto(std::vector<DrawnItem>& items, Engine& engine, const Camera& camera, float alpha,
                 PixelGrid grid) {
    items.clear();
    Collector collect(items, eyeAt(engine, camera, alpha), engine.poses(), alpha, grid);
    if (Scene* current = engine.scenes().current()) collect.walk(*current);
    collect.walk(engine.scenes().kept());
    std::stable_sort(items.begin(), items.end(), [](const DrawnItem& a, const DrawnItem& b) {
        return a.order != b.order ? a.order < b.order : a.layer < b.layer;
    });
}

std::vector<DrawnItem> collectItems(Engine& engine, const Camera& camera, float alpha,
                                    PixelGrid grid) {
    std::vector<DrawnItem> items;
    collectInto(items, engine, camera, alpha, grid);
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

// The output around the band, if any, stays black (the band itself is drawn over whole).
void clearBars(SDL_Renderer* renderer, const SDL_Rect& band) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    if (band.x <= 0 && band.y <= 0 && band.x + band.w >= w && band.y + band.h >= h) return;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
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
    for (const DrawnItem& item :
         collectItems(engine, *camera, alpha, gridFor(engine, *camera, 0, 0))) {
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
    const DrawContext context =
        contextFor(renderer, textures(renderer), *camera, eyeAt(engine, *camera, alpha),
                   engine.screen(), viewport.w, viewport.h);
    for (const DrawnItem& item :
         collectItems(engine, *camera, alpha, gridFor(engine, *camera, viewport.w, viewport.h))) {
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
    if (!renderer || band.w <= 0 || band.h <= 0) return false;
    if (force) canvas_.valid = false;
    if (outputKept_) return updateCanvas(engine, renderer, band, alpha);
    // The canvas has the band's pixels: a window drawn larger than the game's screen stays sharp.
    if (!noCanvas_ && makeCanvas(renderer, band.w, band.h)) {
        if (!updateCanvas(engine, renderer, {0, 0, canvas_.width, canvas_.height}, alpha)) {
            return false;
        }
        copyCanvas(renderer, band);
        return true;
    }
    // No texture to draw into: every frame is drawn whole, straight into the band.
    SDL_RenderSetViewport(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderSetViewport(renderer, &band);
    draw(engine, renderer, alpha);
    SDL_RenderSetViewport(renderer, nullptr);
    return true;
}

void SceneRenderer::copyCanvas(SDL_Renderer* renderer, const SDL_Rect& band) {
    SDL_RenderSetViewport(renderer, nullptr);
    clearBars(renderer, band);
    SDL_RenderCopy(renderer, canvas_.texture, nullptr, &band);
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
    dropLayer();
    dropTop();
}

void SceneRenderer::dropLayer() {
    if (layer_.texture) SDL_DestroyTexture(layer_.texture);
    layer_ = {};
}

bool SceneRenderer::updateCanvas(Engine& engine, SDL_Renderer* renderer, const SDL_Rect& area,
                                 float alpha) {
    redrawn_ = 0;
    const int w = area.w, h = area.h;
    const Camera* camera = engine.mainCamera();
    const Vec3 eye = camera ? eyeAt(engine, *camera, alpha) : Vec3{};
    const std::uint64_t frame = frameLook(engine, camera, eye, w, h);
    const bool onOutput = canvas_.texture == nullptr;
    if (onOutput && (canvas_.renderer != renderer || !SDL_RectEquals(&canvas_.area, &area))) {
        dropLayer();
        dropTop();
        canvas_.valid = false;
    }

    std::vector<DrawnItem>& items = items_;
    items.clear();
    if (camera) collectInto(items, engine, *camera, alpha, gridFor(engine, *camera, w, h));
    TextureCache& cache = textures(renderer);
    std::optional<DrawContext> context;
    if (camera) context = contextFor(renderer, cache, *camera, eye, engine.screen(), w, h);

    const bool whole = !canvas_.valid || frame != canvas_.frame;
    byDrawable_.clear();  // built again, from the last frame's drawables, if one moved

    // What each item looks like and which pixels it may touch. An item that looks as it did
    // in the same frame around it draws the same pixels, so it reaches where it did.
    std::vector<Shown>& shown = spareShown_;  // becomes the canvas's; the old one is kept for next
    shown.clear();
    shown.reserve(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        const DrawnItem& item = items[i];
        const std::optional<std::uint64_t> look = itemLook(item);
        const std::optional<size_t> was =
            whole || !look ? std::nullopt : shownBefore(i, item.drawable);
        if (was && canvas_.shown[*was].look == look) {
            const Shown& before = canvas_.shown[*was];
            shown.push_back({item.drawable, look, before.reach, before.cover});
            continue;
        }
        SDL_Rect reach{0, 0, 0, 0}, cover{0, 0, 0, 0};
        DrawContext measure = *context;
        measure.reach = &reach;
        measure.cover = &cover;
        item.drawable->draw(measure, item.pose);
        shown.push_back({item.drawable, look, reach, cover});
    }

    if (clipChecked_ != renderer) {
        clipChecked_ = renderer;
        clipsExactly_ = clipsExactly(renderer);
    }
    DirtyRegion dirty(w, h);
    size_t steady = 0;  // leading items the same as last frame
    bool inOrder = true;
    if (whole) {
        dirty.addAll();
    } else {
        // A pixel shows the same as long as every item reaching it is the same and stacked in
        // the same order: what changed is drawn again where it was and where it is now.
        std::vector<char>& kept = kept_;
        kept.assign(canvas_.shown.size(), 0);
        size_t last = 0;
        bool leading = true;
        for (size_t i = 0; i < shown.size(); ++i) {
            Shown& now = shown[i];
            const std::optional<size_t> was = shownBefore(i, now.drawable);
            if (was && now.look && canvas_.shown[*was].look == now.look &&
                SDL_RectEquals(&canvas_.shown[*was].reach, &now.reach)) {
                kept[*was] = true;
                now.stillFor = canvas_.shown[*was].stillFor + 1;
                if (*was < last) inOrder = false;
                last = *was;
                if (leading && *was == i) steady = i + 1;
            } else {
                dirty.add(now.reach);
                leading = false;
            }
            if (!was || *was != i) leading = false;
        }
        for (size_t i = 0; i < kept.size(); ++i) {
            if (!kept[i]) dirty.add(canvas_.shown[i].reach);
        }
        // SDL's software renderer samples a scaled picture cut by a clip rectangle a little
        // differently from the whole picture: there a changed frame is drawn whole.
        if (!inOrder || (!dirty.empty() && !clipsExactly_)) dirty.addAll();
    }

    // The still layer: the leading items that keep showing the same, drawn once into a texture
    // of their own, stand in for those items wherever something above them changes.
    const bool layerHolds = layer_.texture && !whole && layer_.count > 0 && steady >= layer_.count;
    if (!layerHolds) dropLayer();
    // A layer takes only the leading items that stayed the same through each of the last
    // frames: one taking this frame's steady items would often hold a flame that flickers
    // every few frames among still pictures, go at its next flicker and leave the frames
    // until the next layer without one.
    if (whole) {
        recentFrames_ = 0;
    } else {
        recentSteady_[recentAt_] = steady;
        recentAt_ = (recentAt_ + 1) % recentSteady_.size();
        recentFrames_ = std::min(recentFrames_ + 1, recentSteady_.size());
    }
    const size_t stillLeast = recentFrames_ == recentSteady_.size()
                                  ? *std::min_element(recentSteady_.begin(), recentSteady_.end())
                                  : 0;
    const bool buildLayer =
        camera && !dirty.empty() && stillLeast > layer_.count && stillLeast >= kLayerMinItems;

    // The upper layer holds while each of its members shows the same, in the same order.
    inTop_.assign(shown.size(), 0);
    if (top_.texture) {
        bool holds = !whole && inOrder;
        size_t found = 0;
        for (size_t i = 0; holds && i < shown.size(); ++i) {
            if (!std::binary_search(top_.members.begin(), top_.members.end(), shown[i].drawable)) {
                continue;
            }
            holds = shown[i].stillFor > 0;
            inTop_[i] = 1;
            ++found;
        }
        if (!holds || found != top_.members.size()) dropTop();
    }
    ++topWait_;

    canvas_.renderer = renderer;
    canvas_.area = area;
    canvas_.frame = frame;
    canvas_.shown.swap(spareShown_);
    canvas_.valid = true;
    if (dirty.empty()) return false;

    if (buildLayer && makeLayer(renderer, w, h)) {
        SDL_SetRenderTarget(renderer, layer_.texture);
        clearWith(renderer, camera);
        for (size_t i = 0; i < stillLeast; ++i) items[i].drawable->draw(*context, items[i].pose);
        layer_.count = stillLeast;
    } else if (camera && topWait_ >= kLayerAfter) {
        // An upper layer of what has shown the same for a while, if this frame's rectangles
        // would have drawn fewer pictures with it. One made earlier is made again when more has
        // come to rest since (a shade that faded in after the layer was made).
        wouldBe_.assign(items.size(), 0);
        bool more = false;
        for (size_t i = 0; i < items.size(); ++i) {
            wouldBe_[i] = canvas_.shown[i].stillFor >= kLayerAfter ? 1 : 0;
            more = more || (wouldBe_[i] && !inTop_[i]);
        }
        size_t saved = 0;
        for (const SDL_Rect& rect : dirty.rects()) {
            if (!more) break;
            size_t over = 0, overTop = 0;
            size_t now = drawsOverLayer(rect);
            if (top_.texture && topFits(rect, inTop_, overTop)) now = std::min(now, overTop);
            if (topFits(rect, wouldBe_, over) && over < now) saved += now - over;
        }
        if (saved > 0 && makeTop(renderer, w, h)) {
            SDL_SetRenderTarget(renderer, top_.texture);
            clearWith(renderer, camera);
            for (size_t i = 0; i < items.size(); ++i) {
                if (!wouldBe_[i]) continue;
                items[i].drawable->draw(*context, items[i].pose);
                top_.members.push_back(items[i].drawable);
            }
            std::sort(top_.members.begin(), top_.members.end());
            inTop_ = wouldBe_;
        }
    }
    if (onOutput) {
        SDL_SetRenderTarget(renderer, nullptr);
        if (whole) {
            SDL_RenderSetViewport(renderer, nullptr);
            clearBars(renderer, area);
        }
        SDL_RenderSetViewport(renderer, &area);  // clip rectangles are within it
    } else {
        SDL_SetRenderTarget(renderer, canvas_.texture);
    }
    for (const SDL_Rect& rect : dirty.rects()) drawRect(rect, items, *context, camera, 0);
    SDL_RenderSetClipRect(renderer, nullptr);
    if (onOutput) {
        SDL_RenderSetViewport(renderer, nullptr);
    } else {
        SDL_SetRenderTarget(renderer, nullptr);
    }
    redrawn_ = dirty.area();
    return true;
}

void SceneRenderer::drawRect(const SDL_Rect& rect, const std::vector<DrawnItem>& items,
                             const DrawContext& context, const Camera* camera, int depth) {
    SDL_Renderer* renderer = context.renderer;
    // SDL's software renderer draws a clipped scaled picture a little off: there a picture is
    // never drawn in parts.
    constexpr int kMostParts = 3;
    if (clipsExactly_ && depth < kMostParts) {
        for (size_t i = items.size(); i-- > layer_.count;) {
            SDL_Rect hidden;
            if (!SDL_IntersectRect(&canvas_.shown[i].cover, &rect, &hidden) ||
                static_cast<long long>(hidden.w) * hidden.h < kCoverMinArea) {
                continue;
            }
            // Worth it only where it spares work: the parts left around it are drawn apart,
            // each picture into each at a price of its own. If not, no cover lower down is.
            const auto cost = [](size_t draws, const SDL_Rect& r) {
                return static_cast<long long>(draws) *
                       (kDrawCost + static_cast<long long>(r.w) * r.h);
            };
            size_t fromCover = 0;
            for (size_t k = i; k < items.size(); ++k) {
                if (SDL_HasIntersection(&canvas_.shown[k].reach, &hidden)) ++fromCover;
            }
            const std::vector<SDL_Rect> parts = DirtyRegion::outside(rect, hidden);
            long long covered = cost(fromCover, hidden);
            for (const SDL_Rect& part : parts) covered += cost(usualDraws(part), part);
            if (covered >= cost(usualDraws(rect), rect)) break;
            SDL_RenderSetClipRect(renderer, &hidden);
            for (size_t k = i; k < items.size(); ++k) {
                if (SDL_HasIntersection(&canvas_.shown[k].reach, &hidden)) {
                    items[k].drawable->draw(context, items[k].pose);
                }
            }
            for (const SDL_Rect& part : parts) drawRect(part, items, context, camera, depth + 1);
            return;
        }
    }
    SDL_RenderSetClipRect(renderer, &rect);
    size_t overTop = 0;
    if (top_.texture && topFits(rect, inTop_, overTop) && overTop < drawsOverLayer(rect)) {
        SDL_RenderCopy(renderer, top_.texture, &rect, &rect);
        for (size_t i = 0; i < items.size(); ++i) {
            if (!inTop_[i] && SDL_HasIntersection(&canvas_.shown[i].reach, &rect)) {
                items[i].drawable->draw(context, items[i].pose);
            }
        }
        return;
    }
    size_t first = 0;
    if (layer_.count > 0) {
        SDL_RenderCopy(renderer, layer_.texture, &rect, &rect);
        first = layer_.count;
    } else {
        clearWith(renderer, camera);
    }
    for (size_t i = first; i < items.size(); ++i) {
        if (SDL_HasIntersection(&canvas_.shown[i].reach, &rect)) {
            items[i].drawable->draw(context, items[i].pose);
        }
    }
}

std::optional<size_t> SceneRenderer::shownBefore(size_t i, const Drawable* drawable) {
    const std::vector<Shown>& before = canvas_.shown;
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

bool SceneRenderer::topFits(const SDL_Rect& rect, const std::vector<char>& in,
                            size_t& draws) const {
    draws = 0;
    for (size_t i = 0; i < canvas_.shown.size() && i < in.size(); ++i) {
        if (!SDL_HasIntersection(&canvas_.shown[i].reach, &rect)) continue;
        if (!in[i]) {
            ++draws;
        } else if (draws > 0) {
            return false;  // a member lies over something that changes
        }
    }
    return true;
}

size_t SceneRenderer::usualDraws(const SDL_Rect& rect) const {
    size_t overTop = 0;
    if (top_.texture && topFits(rect, inTop_, overTop)) {
        return 1 + std::min(overTop, drawsOverLayer(rect));
    }
    return 1 + drawsOverLayer(rect);
}

size_t SceneRenderer::drawsOverLayer(const SDL_Rect& rect) const {
    size_t draws = 0;
    for (size_t i = layer_.texture ? layer_.count : 0; i < canvas_.shown.size(); ++i) {
        if (SDL_HasIntersection(&canvas_.shown[i].reach, &rect)) ++draws;
    }
    return draws;
}

bool SceneRenderer::makeTop(SDL_Renderer* renderer, int width, int height) {
    if (!top_.texture || top_.width != width || top_.height != height) {
        dropTop();
        top_.texture = layerTexture(renderer, width, height);
        if (!top_.texture) return false;  // drawn without it
        top_.width = width;
        top_.height = height;
    }
    top_.members.clear();
    topWait_ = 0;
    return true;
}

void SceneRenderer::dropTop() {
    if (top_.texture) SDL_DestroyTexture(top_.texture);
    top_ = {};
    topWait_ = 0;
}

bool SceneRenderer::makeLayer(SDL_Renderer* renderer, int width, int height) {
    if (!layer_.texture || layer_.width != width || layer_.height != height) {
        dropLayer();
        layer_.texture = layerTexture(renderer, width, height);
        if (!layer_.texture) return false;  // drawn without it
        layer_.width = width;
        layer_.height = height;
    }
    layer_.count = 0;
    return true;
}

}  // namespace engine
