#include "Scenes/SavingNotice.h"

#include "Scenes/SceneKit.h"
#include "Scripts/General/SavingNoticeScript.h"
#include "engine/core/GameObject.h"
#include "engine/render/UIImage.h"

namespace Scenes {
namespace {
// The panel card's rounded corners and rims, kept as they are when the card is drawn slim.
constexpr engine::Borders kCardRims{5.f, 5.f, 5.f, 5.f};
}  // namespace

engine::GameObject& buildSavingNotice(engine::GameObject& parent, engine::Vec3 position) {
    engine::UIImage& card = image(parent, "SavingNotice", "PanelCard", position, kSavingNoticeSize);
    card.drawMode = engine::DrawMode::Sliced;
    card.border = kCardRims;
    engine::GameObject& notice = card.gameObject();
    text(notice, "Words", SavingNoticeScript::kWords, {0.f, 0.f, 0.f}, 2.9f, kCream,
         kSavingNoticeSize.x - 11.f);
    notice.addComponent<SavingNoticeScript>();
    return notice;
}

}  // namespace Scenes
