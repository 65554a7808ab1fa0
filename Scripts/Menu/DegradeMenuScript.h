#pragma once
// The menu's two translucent gradient bands: one under the top edge of the screen, one just
// above the reminder band, whose height it reads from the card grid. Children: 0 the top band,
// 1 the bottom band.

#include "engine/core/Behaviour.h"

namespace engine {
class UIImage;
}

class GestionCartesScript;

class DegradeMenuScript : public engine::Behaviour {
public:
    const char* typeName() const override { return "DegradeMenuScript"; }
    void describe(engine::Fields& f) const override;
    // After the card grid has sized the reminder band.
    int executionOrder() const override { return -150; }
    void onStart() override;

    // Half the height of a band: its centre sits this far inside what it borders.
    static constexpr float kHalfBand = 15.5f;

    GestionCartesScript* gestionCartesScript = nullptr;  // set by the scene

private:
    engine::UIImage* imageHaute = nullptr;
    engine::UIImage* imageBasse = nullptr;
};
