#pragma once
// The menu's modal message panel: it covers the screen and shows either the no-connection
// message, which a tap dismisses, or the waiting sign, which stays until its caller hides the
// panel. Children: 0 the backdrop, 1 the no-connection text, 2 the waiting sign.

#include <string>

#include "engine/core/Behaviour.h"

namespace engine {
class GameObject;
class UIImage;
}  // namespace engine

class MessageScript : public engine::Behaviour {
public:
    const char* typeName() const override { return "MessageScript"; }
    void describe(engine::Fields& f) const override;
    // The first time the panel is shown, before its caller picks the message.
    void onCreate() override;

    // Call after showing the panel's object.
    void ActiveNoInternet();
    void ActiveWait();
    // The panel's button: only the no-connection message can be tapped away.
    void Click();

    const std::string& GetMessageType() const { return messageType; }

private:
    engine::UIImage* imageFond = nullptr;
    std::string messageType;
    engine::GameObject* textNoInternet = nullptr;
    engine::GameObject* goWait = nullptr;
};
