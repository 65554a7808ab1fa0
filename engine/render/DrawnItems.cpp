#include "engine/render/DrawnItems.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Drawable.h"

namespace engine {

namespace {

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

}  // namespace

Vec3 eyeAt(const Engine& engine, const Camera& camera, float alpha) {
    return engine.poses().at(camera.transform(), alpha).position;
}

void collectInto(std::vector<DrawnItem>& items, Engine& engine, const Camera& camera, float alpha,
                 int outW, int outH) {
    items.clear();
    Collector collect(items, eyeAt(engine, camera, alpha), engine.poses(), alpha,
                      gridFor(engine, camera, outW, outH));
    if (Scene* current = engine.scenes().current()) collect.walk(*current);
    collect.walk(engine.scenes().kept());
    std::stable_sort(items.begin(), items.end(), [](const DrawnItem& a, const DrawnItem& b) {
        return a.order != b.order ? a.order < b.order : a.layer < b.layer;
    });
}

}  // namespace engine
