#pragma once
// The menu under the keys and a controller: its focus runs over the quit button, the active
// page's cards (three columns, four rows) and the unlock button while it is in; Left and Right
// past a row's end turn the page, as do Page Up, Page Down and the shoulder buttons, with the
// easing of a flick, and the focus keeps its place on the new page. The focus starts on the
// selected alien's card.

#include <array>

#include "Scripts/General/Variables.h"
#include "engine/core/Behaviour.h"

namespace engine {
class Button;
class FocusGroup;
}  // namespace engine

class CarrouselScript;
class GestionCartesScript;

class MenuKeysScript : public engine::Behaviour {
public:
    const char* typeName() const override { return "MenuKeysScript"; }
    void describe(engine::Fields& f) const override;
    // After the carousel, so that the rows follow the page it turned to in this frame.
    int executionOrder() const override { return -100; }
    void onStart() override;
    void onUpdate() override;

    // Set by the scene.
    engine::FocusGroup* focus = nullptr;
    CarrouselScript* carrousel = nullptr;
    GestionCartesScript* cartes = nullptr;
    engine::Button* quit = nullptr;
    engine::Button* unlock = nullptr;
    std::array<engine::Button*, Variables::combienAliens> cards{};

private:
    int page() const;
    void layRows();
    // Turns the page by `by`; the focus stays on the same place of the new page, or in the
    // column given (0 to 2). Returns what it then focuses, or null when the page did not turn.
    engine::Button* turn(int by, int column = -1);
};
