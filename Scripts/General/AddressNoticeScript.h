#pragma once
// The card that shows an address the game could not open (no browser, or the opener failed)
// where the player can read it and type it in: it comes up over every screen, the house ad
// included, for a while, and takes no input, so it never stands in the way of play.

#include <cstddef>
#include <string>

#include "engine/core/Behaviour.h"

namespace engine {
class UIText;
}

class AddressNoticeScript : public engine::Behaviour {
public:
    static constexpr const char* kLead = "No browser opened it. The address:";
    // Long enough to read an address and type it in elsewhere.
    static constexpr float kShowSeconds = 20.f;
    // What one line of the card holds at its font size.
    static constexpr std::size_t kLineLength = 34;

    const char* typeName() const override { return "AddressNoticeScript"; }
    void describe(engine::Fields& f) const override;
    void onCreate() override;
    void onUpdate() override;

    // The address in lines of at most `length` characters, each broken after a '/', '?', '&',
    // '=' or '.' where one falls within it.
    static std::string addressLines(const std::string& url, std::size_t length);

    engine::GameObject* card = nullptr;  // hidden until an address is to be shown, and again after
    engine::UIText* words = nullptr;
    // The card's centre above the screen's bottom edge, in world units.
    float aboveBottom = 16.f;

private:
    void show(const std::string& url);

    std::string address_;
    float left_ = 0.f;
};
