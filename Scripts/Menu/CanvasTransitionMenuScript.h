#pragma once
// The menu scene's curtain: the same motion as the play scene's; once open it lets the menu
// take input, and once closed it goes back to the play scene.

#include "Scripts/Game/CanvasTransitionScript.h"

class CanvasTransitionMenuScript : public engine::Behaviour {
public:
    const char* typeName() const override { return "CanvasTransitionMenuScript"; }
    void describe(engine::Fields& f) const override;
    void onStart() override;
    void onUpdate() override;

    void Fermeture();
    void FinOuverture();
    void FinFermeture();

    const CurtainMotion& motion() const { return motion_; }

private:
    CurtainMotion motion_;
};
