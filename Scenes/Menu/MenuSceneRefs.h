#pragma once
// What the parts of the menu scene's builder hand each other, as an editor's references would.

#include <vector>

namespace engine {
class Button;
class GameObject;
class Scene;
}  // namespace engine

class CarrouselScript;
class DegradeMenuScript;
class DotsScript;
class GestionCartesScript;
class MenuControler;

// The menu's layout on one screen: heights are measured from the screen's edges or from the
// carousel, so that every aspect from 3:4 to 9:21 keeps the same composition.
struct MenuFrame {
    float width = 63.f;  // the virtual game size
    float height = 126.f;
    float pageScale = 1.f;
    float top() const { return height / 2.f; }
    float bottom() const { return -height / 2.f; }

    // The carousel base stands a little above the screen's centre; the band it takes touches
    // in is 58 tall around it.
    static constexpr float kBaseY = 6.f;
    float rouleauY() const { return kBaseY + 33.f; }
    float dotsY() const { return kBaseY - 34.f; }
    float counterY() const { return kBaseY - 41.f; }
    float unlockY() const { return bottom() + 13.f; }
};

struct MenuSceneRefs {
    MenuFrame frame;
    MenuControler* controler = nullptr;
    GestionCartesScript* cartes = nullptr;
    CarrouselScript* carrousel = nullptr;
    DotsScript* dots = nullptr;
    DegradeMenuScript* degrade = nullptr;
    engine::GameObject* message = nullptr;
    // For the keys' focus: every card's button, alien by alien, and the unlock button.
    std::vector<engine::Button*> cards;
    engine::Button* unlock = nullptr;
};

// Each builds one part of the scene, in this order, reading what earlier parts set.
void buildMenuBackdrop(engine::Scene& scene, MenuSceneRefs& refs);
void buildMenuPool(engine::Scene& scene, MenuSceneRefs& refs);
void buildMenuCarousel(engine::Scene& scene, MenuSceneRefs& refs);
void buildMenuFront(engine::Scene& scene, MenuSceneRefs& refs);
void buildMenuMessage(engine::Scene& scene, MenuSceneRefs& refs);
// After the carousel: the new alien's reveal, handed to the card grid.
void buildMenuReveal(engine::Scene& scene, MenuSceneRefs& refs);
