#include "engine/render/SceneRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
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

// Walks the shown objects in hierarchy order, knowing the canvas each one draws in.
class Collector {
public:
    Collector(std::vector<DrawnItem>& items, Vec3 cameraCentre, const DrawnPoses& poses,
              float alpha)
        : items_(items), cameraCentre_(cameraCentre), poses_(poses), alpha_(alpha) {}

    void walk(const Scene& scene) {
        for (int i = 0; i < scene.rootCount(); ++i) visit(*scene.root(i), nullptr);
    }

private:
    void visit(const GameObject& object, const Canvas* canvas) {
        if (!object.activeSelf()) return;
        if (const Canvas* own = object.getComponent<Canvas>()) canvas = own;
        for (const auto& component : object.components()) {
            const auto* d = dynamic_cast<const Drawable*>(component.get());
            if (!d) continue;
            Pose p = poses_.at(object.transform(), alpha_);
            // Same rule as drawnPosition(): screen-space canvases ride with the camera.
            if (canvas && canvas->screenSpace) {
                p.position.x += cameraCentre_.x;
                p.position.y += cameraCentre_.y;
            }
            if (canvas) {
                items_.push_back({d, p, canvas->sortingOrder, 1});
            } else {
                items_.push_back({d, p, d->worldSortingOrder(), d->isUIElement() ? 1 : 0});
            }
        }
        for (int i = 0; i < object.childCount(); ++i) visit(*object.child(i), canvas);
    }

    std::vector<DrawnItem>& items_;
    Vec3 cameraCentre_;
    const DrawnPoses& poses_;
    float alpha_;
};

}  // namespace

SceneRenderer::SceneRenderer() {
    // Scaled art stays smooth; textures also get linear filtering one by one.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
}

SceneRenderer::~SceneRenderer() {
    dropLayer();
}

void SceneRenderer::releaseTextures(SDL_Renderer* renderer) {
    if (layer_.renderer == renderer) dropLayer();
    caches_.erase(renderer);
}

size_t SceneRenderer::textureCount(SDL_Renderer* renderer) const {
    auto it = caches_.find(renderer);
    return it == caches_.end() ? 0 : it->second->size();
}

namespace {

// Where the camera is drawn from at this alpha.
Vec3 eyeAt(const Engine& engine, const Camera& camera, float alpha) {
    return engine.poses().at(camera.transform(), alpha).position;
}

std::vector<DrawnItem> collectItems(Engine& engine, const Camera& camera, float alpha) {
    std::vector<DrawnItem> items;
    Collector collect(items, eyeAt(engine, camera, alpha), engine.poses(), alpha);
    if (Scene* current = engine.scenes().current()) collect.walk(*current);
    collect.walk(engine.scenes().kept());
    std::stable_sort(items.begin(), items.end(), [](const DrawnItem& a, const DrawnItem& b) {
        return a.order != b.order ? a.order < b.order : a.layer < b.layer;
    });
    return items;
}

}  // namespace

namespace {

// Everything of the frame as a whole that every item's pixels depend on.
std::uint64_t frameLook(Engine& engine, const Camera& camera, Vec3 eye, int outW, int outH) {
    LookHash hash;
    hash.add(engine.screen().width);
    hash.add(engine.screen().height);
    hash.add(outW);
    hash.add(outH);
    hash.add(camera.backgroundColor);
    hash.add(camera.orthographicSize);
    hash.add(eye);
    return hash.value();
}

// One hash per item; an item whose look is unknown gets none.
std::vector<std::optional<std::uint64_t>> itemLooks(const std::vector<DrawnItem>& items) {
    std::vector<std::optional<std::uint64_t>> looks;
    looks.reserve(items.size());
    for (const DrawnItem& item : items) {
        LookHash hash;
        hash.add(item.drawable);
        hash.add(item.pose.position);
        hash.add(item.order);
        hash.add(item.pose.rotation);
        hash.add(item.pose.scale);
        item.drawable->addLook(hash);
        looks.push_back(hash.alwaysNew() ? std::nullopt : std::optional(hash.value()));
    }
    return looks;
}

// How many leading looks two lists share (unknown looks never match).
size_t sharedPrefix(const std::vector<std::optional<std::uint64_t>>& a,
                    const std::vector<std::optional<std::uint64_t>>& b) {
    size_t n = 0;
    while (n < a.size() && n < b.size() && a[n] && a[n] == b[n]) ++n;
    return n;
}

}  // namespace

std::optional<std::uint64_t> SceneRenderer::look(Engine& engine, float alpha) const {
    const Camera* camera = engine.mainCamera();
    if (!camera) return 0;
    LookHash hash;
    hash.add(frameLook(engine, *camera, eyeAt(engine, *camera, alpha), 0, 0));
    for (const auto& item : itemLooks(collectItems(engine, *camera, alpha))) {
        if (!item) return std::nullopt;
        hash.add(*item);
    }
    return hash.value();
}

void SceneRenderer::setLayerCaching(bool on) {
    layerCaching_ = on;
    if (!on) dropLayer();
}

void SceneRenderer::dropLayer() {
    if (layer_.texture) SDL_DestroyTexture(layer_.texture);
    layer_ = {};
}

void SceneRenderer::draw(Engine& engine, SDL_Renderer* renderer, float alpha) {
    if (!renderer) return;
    const Camera* camera = engine.mainCamera();
    const Color bg = camera ? camera->backgroundColor : Color{0.f, 0.f, 0.f, 1.f};
    auto clear = [&] {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(math::clamp01(bg.r) * 255.f + 0.5f),
                               static_cast<Uint8>(math::clamp01(bg.g) * 255.f + 0.5f),
                               static_cast<Uint8>(math::clamp01(bg.b) * 255.f + 0.5f), 255);
        SDL_RenderFillRect(renderer, nullptr);  // the viewport only: a letterbox keeps its bars
    };
    clear();
    if (!camera) return;

    auto& cache = caches_[renderer];
    if (!cache) cache = std::make_unique<TextureCache>(renderer);
    if (++frames_ % kSweepEvery == 0) cache->sweep();

    const std::vector<DrawnItem> items = collectItems(engine, *camera, alpha);

    SDL_Rect viewport{};
    SDL_RenderGetViewport(renderer, &viewport);
    const int outW = viewport.w, outH = viewport.h;
    const Screen& screen = engine.screen();
    DrawContext context;
    context.renderer = renderer;
    context.textures = cache.get();
    context.camera = camera;
    context.eye = eyeAt(engine, *camera, alpha);
    context.outputHeight = outH;
    context.outputScaleX = screen.width > 0 ? static_cast<float>(outW) / screen.width : 1.f;
    context.outputScaleY = screen.height > 0 ? static_cast<float>(outH) / screen.height : 1.f;

    size_t first = 0;  // the first item drawn one by one
    if (layerCaching_) first = drawStaticLayer(engine, renderer, items, context, clear);
    for (size_t i = first; i < items.size(); ++i) {
        items[i].drawable->draw(context, items[i].pose);
    }
}

size_t SceneRenderer::drawStaticLayer(Engine& engine, SDL_Renderer* renderer,
                                      const std::vector<DrawnItem>& items,
                                      const DrawContext& context,
                                      const std::function<void()>& clear) {
    // The bottom items that showed the same last frame are drawn once into a texture, which
    // then stands for them while they stay the same.
    const int outW = static_cast<int>(std::lround(context.outputScaleX * engine.screen().width));
    const int outH = context.outputHeight;
    const std::uint64_t whole = frameLook(engine, *context.camera, *context.eye, outW, outH);
    auto looks = itemLooks(items);
    const size_t steady = whole == previousFrame_ ? sharedPrefix(looks, previousLooks_) : 0;
    previousFrame_ = whole;

    const bool layerHolds = layer_.texture && layer_.frame == whole && layer_.count > 0 &&
                            sharedPrefix(looks, layer_.looks) >= layer_.count;
    // More of the frame has stood still for a while: the layer grows to take it in.
    grownFor_ = layerHolds && steady > layer_.count ? grownFor_ + 1 : 0;
    const bool rebuild = (!layerHolds && steady >= kLayerMinItems) || grownFor_ >= kLayerGrowAfter;
    previousLooks_ = std::move(looks);
    if (!layerHolds && !rebuild) return 0;

    if (rebuild) {
        if (!layer_.texture || layer_.renderer != renderer || layer_.width != outW ||
            layer_.height != outH) {
            dropLayer();
            layer_.renderer = renderer;
            layer_.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                               SDL_TEXTUREACCESS_TARGET, outW, outH);
            if (!layer_.texture) {
                layerCaching_ = false;  // the renderer cannot draw into textures
                return 0;
            }
            layer_.width = outW;
            layer_.height = outH;
        }
        SDL_SetRenderTarget(renderer, layer_.texture);
        clear();
        for (size_t i = 0; i < steady; ++i) items[i].drawable->draw(context, items[i].pose);
        SDL_SetRenderTarget(renderer, nullptr);
        layer_.frame = whole;
        layer_.count = steady;
        layer_.looks.assign(previousLooks_.begin(), previousLooks_.begin() + steady);
        grownFor_ = 0;
    }
    SDL_SetTextureBlendMode(layer_.texture, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer, layer_.texture, nullptr, nullptr);
    return layer_.count;
}

}  // namespace engine
