#pragma once
// The strip of card pages: finger drags move it (at a quarter speed past either end), dragging
// past half a page or a quick flick at release changes the active page, and whenever no finger
// holds it the strip eases onto the active page. It tells the card grid when the page changes
// and whether a tap on a card is a click or the end of a drag.
//
// Its object also carries the card grid; child 0 is the base that moves, whose children 0 to 7
// are the pages.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {
class Camera;
class GameObject;
struct Touch;
}  // namespace engine

class DotsScript;
class GestionCartesScript;

class CarrouselScript : public engine::Behaviour {
public:
    const char* typeName() const override { return "CarrouselScript"; }
    void describe(engine::Fields& f) const override;
    // After the card grid and the dots, whose pictures its start colours and sizes.
    int executionOrder() const override { return -200; }
    void onStart() override;
    void onUpdate() override;
    void onApplicationPause(bool paused) override;

    bool IsPeutClickCarte() const { return peutClickCarte; }
    // Whether a card's button now clicks: a release on it that ends no drag, or a key's press
    // while no finger holds the strip and it takes input.
    bool TakesCardClick() const { return peutClickCarte || (fingerId.empty() && takesInput()); }
    // Turns the page by one step either way as a flick does, unless a finger holds the strip,
    // it takes no input, or there is no page that way. Returns whether it turned.
    bool TurnPage(int by);
    int GetQuellePageActive() const { return quellePageActive; }
    // No finger holds the strip and it rests on its page.
    bool PeutUnlock() const { return !controlEnCours && !recalEnCours; }

    // Set by the scene.
    DotsScript* dotsScript = nullptr;
    GestionCartesScript* gestionCartesScript = nullptr;
    engine::GameObject* gameObjectMessage = nullptr;

private:
    bool takesInput() const;
    void readTouch(const engine::Touch& t);
    // Forgets a lifted finger; returns whether none is left.
    bool dropFinger(int id);
    void GestionMouvement(float ecart);
    void CheckChangementDePage();
    void release();
    void Recale();
    void pageChanged();
    float baseX() const;
    float gameWidth() const;
    float espaceEntrePages() const;

    engine::GameObject* baseCarrousel = nullptr;
    engine::Camera* cam = nullptr;
    int quellePageActive = 0;
    int nombrePage = 8;
    engine::Vec2 vecPositionClick{};
    engine::Vec2 vecTemporaire{};
    float vitesse = 0.f;
    float speedMove = 10.f;
    engine::Vec2 vecRecaleArrivee{};
    std::vector<int> fingerId;
    std::vector<float> oldPosX;
    std::vector<float> newPosX;
    bool controlEnCours = false;
    bool peutSwip = false;
    bool recalEnCours = false;
    float ecartTouch = 0.f;
    float departCarrouselX = 0.f;
    bool peutClickCarte = false;
    int quellePageDots = 0;
};
