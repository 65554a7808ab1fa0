#include "engine/render/SceneRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Drawable.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

// Textures of pictures nobody shows any more are freed about once a second.
constexpr unsigned long kSweepEvery = 60;

struct Item {
    const Drawable* drawable;
    Vec3 position;
    int order;
    int layer;  // 0: world sprite, 1: canvas element
};

// Walks the shown objects in hierarchy order, knowing the canvas each one draws in.
class Collector {
public:
    Collector(std::vector<Item>& items, Vec3 cameraCentre)
        : items_(items), cameraCentre_(cameraCentre) {}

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
            Vec3 p = object.transform().position();
            // Same rule as drawnPosition(): screen-space canvases ride with the camera.
            if (canvas && canvas->screenSpace) {
                p.x += cameraCentre_.x;
                p.y += cameraCentre_.y;
            }
            if (canvas) {
                items_.push_back({d, p, canvas->sortingOrder, 1});
            } else {
                items_.push_back({d, p, d->worldSortingOrder(), d->isUIElement() ? 1 : 0});
            }
        }
        for (int i = 0; i < object.childCount(); ++i) visit(*object.child(i), canvas);
    }

    std::vector<Item>& items_;
    Vec3 cameraCentre_;
};

}  // namespace

SceneRenderer::SceneRenderer() {
    // Scaled art stays smooth; textures also get linear filtering one by one.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
}

SceneRenderer::~SceneRenderer() = default;

void SceneRenderer::releaseTextures(SDL_Renderer* renderer) {
    caches_.erase(renderer);
}

size_t SceneRenderer::textureCount(SDL_Renderer* renderer) const {
    auto it = caches_.find(renderer);
    return it == caches_.end() ? 0 : it->second->size();
}

void SceneRenderer::draw(Engine& engine, SDL_Renderer* renderer) {
    if (!renderer) return;
    const Camera* camera = engine.mainCamera();
    const Color bg = camera ? camera->backgroundColor : Color{0.f, 0.f, 0.f, 1.f};
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(math::clamp01(bg.r) * 255.f + 0.5f),
                           static_cast<Uint8>(math::clamp01(bg.g) * 255.f + 0.5f),
                           static_cast<Uint8>(math::clamp01(bg.b) * 255.f + 0.5f), 255);
    SDL_RenderFillRect(renderer, nullptr);  // the viewport only: a letterbox keeps its bars
    if (!camera) return;

    auto& cache = caches_[renderer];
    if (!cache) cache = std::make_unique<TextureCache>(renderer);
    if (++frames_ % kSweepEvery == 0) cache->sweep();

    std::vector<Item> items;
    Collector collect(items, camera->transform().position());
    if (Scene* current = engine.scenes().current()) collect.walk(*current);
    collect.walk(engine.scenes().kept());
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        return a.order != b.order ? a.order < b.order : a.layer < b.layer;
    });

    SDL_Rect viewport{};
    SDL_RenderGetViewport(renderer, &viewport);
    const int outW = viewport.w, outH = viewport.h;
    const Screen& screen = engine.screen();
    DrawContext context;
    context.renderer = renderer;
    context.textures = cache.get();
    context.camera = camera;
    context.outputHeight = outH;
    context.outputScaleX = screen.width > 0 ? static_cast<float>(outW) / screen.width : 1.f;
    context.outputScaleY = screen.height > 0 ? static_cast<float>(outH) / screen.height : 1.f;
    for (const Item& item : items) item.drawable->draw(context, item.position);
}

}  // namespace engine
