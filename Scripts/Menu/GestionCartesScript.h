#pragma once
// The menu's card grid: it lays the 96 alien cards out on the carousel's eight pages (coloured
// when unlocked, a black silhouette when locked), selects and saves the alien of a tapped
// unlocked card, blinks the marker on the selected card, colours the roller's sleeve, the
// reminder band and the unlock button after the active page, slides the unlock button in while
// the page holds a locked alien, and starts the rewarded-ad object a quarter second after the
// scene loads. The unlock sequence lives in the same class (GestionCartesUnlock.cpp).
//
// Layout it relies on: its object's child 0 is the carousel base, whose children 0 to 7 are
// the pages and child 8 the marker; a page's child 0 is its background and children 1 to 12
// its cards; a card's children are 0 its background, 1 the body and 2 the eyes.

#include <array>
#include <vector>

#include "Scripts/General/Variables.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Rigidbody;
class Sprite;
class SpriteRenderer;
class UIImage;
class UIText;
}  // namespace engine

class AdsScript;
class CarrouselScript;
class RevealScript;
class SettingsScript;

class GestionCartesScript : public engine::Behaviour {
public:
    static constexpr int kPages = 8;
    static constexpr int kAliens = Variables::combienAliens;
    static constexpr int kPeintures = 100;

    const char* typeName() const override { return "GestionCartesScript"; }
    void describe(engine::Fields& f) const override;
    // After the pool (its paint drops) and before the dots, the carousel and the bands.
    int executionOrder() const override { return -300; }
    void onStart() override;
    void onUpdate() override;

    // A card's button.
    void ClickCarteAlien(int quelle);
    // The carousel's active page, at the carousel's start and after each page change.
    void GereColor(int quel, bool start);
    void CheckButtonUnlockVisible();
    float GetImageRappelHeight() const;
    // The roller's sweeps, and the reveal after them: no card is picked meanwhile.
    bool IsAnimUnlock() const;
    // The unlock button is in (or coming in): the active page holds a locked alien.
    bool IsUnlockVisible() const { return unlockVisible; }
    // The active page's aliens still locked: an unlock, and so an ad's reward, picks one.
    const std::vector<int>& AliensToUnlock() const { return aliensToUnlock; }

    // The unlock button.
    void ClickUnlock();
    void GereTextFreeAliensDispo();
    // What the rewarded ad tells the grid that showed it, between frames.
    void RewardedCompleted();
    void AdClosed();
    void AdCancelled();
    // Unlocks a random locked alien of the active page, saves, and starts the reveal.
    void LanceUnlock();
    // One frame of the paint drops.
    void GestionPeinture();

    // Set by the scene.
    engine::GameObject* buttonUnlock = nullptr;
    engine::UIImage* imageRappel = nullptr;
    engine::GameObject* rouleau = nullptr;
    std::vector<const engine::Sprite*> sprites;  // looks of the unlock button, at least four
    engine::UIImage* imageButtonUnlockA = nullptr;
    engine::UIImage* imageButtonUnlockB = nullptr;
    engine::GameObject* goMessage = nullptr;
    // The rewarded ads' behaviour, its object inactive until the ads start. A copy on a later
    // visit removes itself as it starts, so it is held weakly.
    engine::WeakRef<AdsScript> adsHolder;
    engine::UIText* textCombienFreeAliens = nullptr;
    // Shown on the reminder band in place of the unlock button once the page is all unlocked.
    engine::UIText* textPageComplete = nullptr;
    // The player's settings: with less motion the marker pulses softly instead of blinking.
    SettingsScript* settings = nullptr;
    // The new alien's reveal, shown once the roller has painted its card.
    RevealScript* reveal = nullptr;

private:
    void layOutCards(float pageScale);
    void layOutBands(float width, float height);
    void takePaintDrops();
    // Drops that have fallen out of sight below the screen are hidden: nothing pulls them back.
    void restFallenDrops(float h);
    void blinkMarker(float dt);
    void pulseMarker(float dt);
    void slideUnlockButton(float dt, float height);
    void easeRoller(float dt);
    // The unlock sequence's share of each frame.
    void gereAdOutcome();
    void gereReel(float dt);
    engine::GameObject* carte(int q) const;

    std::array<engine::GameObject*, kPages> pages{};
    std::array<engine::GameObject*, kAliens> cartes{};
    std::array<engine::GameObject*, kAliens> cartesFond{};
    std::array<engine::UIImage*, kAliens> imageAlien{};
    std::array<engine::UIImage*, kAliens> imageEyes{};
    int surQuellePage = 0;
    int quelleCarte = 0;
    int quelAlien = 0;
    engine::UIImage* imageSelected = nullptr;
    float temps = 0.f;
    CarrouselScript* carrouselScript = nullptr;
    bool unlockVisible = false;
    float unlockBaseY = 0.f;
    engine::Vec2 vecCalcul{};
    float speed = 15.f;
    engine::UIImage* imageManchon = nullptr;
    engine::Vec2 vecBaseRouleau{};
    std::vector<int> aliensToUnlock;
    int premierAlienToCheck = 0;
    // The unlock sequence.
    int quelAlienUnlocked = 0;
    bool unlockAnim = false;
    int state = 0;
    engine::Vec2 vecPosRouleau{};
    float distanceChangement = 0.3f;
    float tempo = 0.f;
    bool rewardedCompleted = false;
    bool adClosed = false;
    std::array<engine::GameObject*, kPeintures> gameObjectsPeinture{};
    std::array<engine::Rigidbody*, kPeintures> rb2dPeinture{};
    std::array<engine::SpriteRenderer*, kPeintures> srPeinture{};
    bool peinturePlay = false;
    float tempsPeinture = 0.f;
    int quellePeinture = 0;
    // Back to the grid.
    bool adsLaunched = false;
};
