/*
 * Builds a canvas whose root carries the script while its card, which starts hidden, carries the
 * words; the script is handed pointers to both, so it can fill and show them from outside the
 * card.
 */
#include "Scenes/AddressNotice.h"

#include "Scenes/SceneKit.h"
#include "Scripts/General/AddressNoticeScript.h"
#include "engine/core/GameObject.h"
#include "engine/render/Canvas.h"
#include "engine/render/UIImage.h"

namespace Scenes {
namespace {
// The panel card's rounded corners and rims, as on the saving notice.
constexpr engine::Borders kCardRims{5.f, 5.f, 5.f, 5.f};
}  // namespace

void buildAddressNotice(engine::Scene& kept) {
    engine::GameObject& root = object(kept, nullptr, "AddressNotice");
    root.addComponent<engine::Canvas>().sortingOrder = kAddressNoticeOrder;
    engine::UIImage& card = image(root, "Card", "PanelCard", {}, kAddressNoticeSize);
    card.drawMode = engine::DrawMode::Sliced;
    card.border = kCardRims;
    auto& notice = root.addComponent<AddressNoticeScript>();
    notice.card = &card.gameObject();
    notice.words = &text(card.gameObject(), "Words", "", {0.f, 0.f, 0.f}, 2.6f, kCream, 0.f,
                         engine::TextAlign::Center);
    // Half the card's height plus 3: 20 / 2 + 3 = 13.
    notice.aboveBottom = kAddressNoticeSize.y / 2.f + 3.f;
    card.gameObject().setActive(false);
}

}  // namespace Scenes
