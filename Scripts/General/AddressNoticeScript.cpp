#include "Scripts/General/AddressNoticeScript.h"

#include <cstring>

#include "Scripts/General/Variables.h"
#include "engine/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/UIText.h"

std::string AddressNoticeScript::addressLines(const std::string& url, std::size_t length) {
    std::string out;
    std::size_t from = 0;
    while (url.size() - from > length) {
        std::size_t cut = from + length;
        for (std::size_t at = from + length; at > from + length / 2; --at) {
            if (std::strchr("/?&=.", url[at - 1])) {
                cut = at;
                break;
            }
        }
        out += url.substr(from, cut - from) + '\n';
        from = cut;
    }
    return out + url.substr(from);
}

void AddressNoticeScript::onCreate() {
    // Over every screen: an address opened as a scene changes (the store, from the rating
    // panel) is shown on the next one.
    engine().scenes().keep(gameObject());
}

void AddressNoticeScript::onUpdate() {
    const auto unopened = engine().platform().takeUnopenedUrls();
    if (!unopened.empty()) show(unopened.back());
    if (left_ <= 0.f) return;
    left_ -= engine().time().deltaTime;
    if (left_ <= 0.f && card) card->setActive(false);
}

void AddressNoticeScript::show(const std::string& url) {
    address_ = url;
    left_ = kShowSeconds;
    if (!card) return;
    if (words) words->text = std::string(kLead) + '\n' + addressLines(url, kLineLength);
    // The screen's height is known only once Variables has fitted the game to it.
    const float height = Variables::instance ? Variables::instance->GetGameHeight() : 126.f;
    card->transform().setLocalPosition({0.f, -height / 2.f + aboveBottom, 0.f});
    card->setActive(true);
}

void AddressNoticeScript::describe(engine::Fields& f) const {
    f.add("card", card);
    f.add("words", words);
    f.add("address", address_);
    f.add("left", left_);
}
