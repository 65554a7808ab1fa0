#include "engine/render/PictureTrim.h"

#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/UIImage.h"

namespace engine {

void trimPictures(SceneManager& scenes) {
    // Hidden objects count too: a panel about to be shown keeps its pictures. A picture a
    // behaviour holds without drawing it is read again when it is next drawn.
    std::set<const Sprite*> shown;
    auto collect = [&](GameObject& object) {
        for (const auto& component : object.components()) {
            if (const auto* r = dynamic_cast<const SpriteRenderer*>(component.get())) {
                shown.insert(r->sprite);
            } else if (const auto* i = dynamic_cast<const UIImage*>(component.get())) {
                shown.insert(i->sprite);
            }
        }
    };
    scenes.kept().forEachObject(collect);
    if (Scene* current = scenes.current()) current->forEachObject(collect);
    SpriteLibrary::shared().trim(shown);
}

}  // namespace engine
