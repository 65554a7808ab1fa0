// What stands in front of the carousel: the title, the paint roller resting above the cards,
// the reminder band along the bottom, the unlock button on it and the free-unlock counter;
// and the message panel over everything.

#include <string>
#include <vector>

#include "Scenes/Assets.h"
#include "Scenes/Menu/MenuSceneRefs.h"
#include "Scenes/SceneKit.h"
#include "Scripts/General/MessageScript.h"
#include "Scripts/General/WaitSignScript.h"
#include "Scripts/Menu/GestionCartesScript.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Button.h"
#include "engine/input/DeviceWords.h"
#include "engine/input/FocusGroup.h"
#include "engine/render/Canvas.h"
#include "engine/render/UIImage.h"
#include "engine/render/UIText.h"

namespace {

using engine::GameObject;
using engine::Vec3;

constexpr int kFrontOrder = 110;
constexpr int kMessageOrder = 900;

constexpr engine::Color kInk = engine::Color::bytes(27, 16, 56);
constexpr engine::Color kLilac = engine::Color::bytes(167, 139, 224);
constexpr engine::Color kFlame = engine::Color::bytes(255, 195, 90);

// The roller's two pictures share one frame whose sleeve is 4.45 below its centre; the roller
// object's origin is 1.25 left of and 0.25 below the sleeve's centre, where the unlock sends it
// to paint a card.
constexpr Vec3 kRollerPictures{1.25f, 0.25f + 4.45f, 0.f};
constexpr engine::Vec2 kUnlockSize{30.f, 10.f};

GameObject& canvas(engine::Scene& scene, const std::string& name, int order) {
    GameObject& root = Scenes::object(scene, nullptr, name);
    root.addComponent<engine::Canvas>().sortingOrder = order;
    return root;
}

engine::Button& buildUnlockButton(GameObject& root, const MenuFrame& f,
                                  GestionCartesScript& cartes) {
    // The looks: free (0, 1) and, once the free unlocks are used up, watch-a-video (2, 3).
    cartes.sprites = {Scenes::sprite("BoutonUnlock"), Scenes::sprite("BoutonUnlockIcone"),
                      Scenes::sprite("BoutonUnlockPub"), Scenes::sprite("BoutonUnlockIconePub")};
    GameObject& button =
        Scenes::object(root.scene(), &root, "ButtonUnlock", {0.f, f.unlockY(), 0.f});
    cartes.buttonUnlock = &button;
    cartes.imageButtonUnlockA = &Scenes::image(button, "A", "BoutonUnlock", {});
    cartes.imageButtonUnlockB = &Scenes::image(button, "B", "BoutonUnlockIcone", {});
    Scenes::text(button, "Label", "UNLOCK", {3.f, 0.f, 0.f}, 4.2f, kInk);
    auto& b = button.addComponent<engine::Button>();
    b.size = kUnlockSize;
    b.bind("GestionCartesScript.ClickUnlock", [&cartes] { cartes.ClickUnlock(); });

    // The counter shows only the number; the words around it are its child, so they hide
    // with it once the free unlocks are used up.
    engine::UIText& counter =
        Scenes::text(root, "CombienFreeAliens", "3", {11.f, f.counterY(), 0.f}, 4.6f, kFlame, 0.f,
                     engine::TextAlign::Left);
    Scenes::text(counter.gameObject(), "Mots", "Free unlocks left", {-1.2f, 0.f, 0.f}, 3.4f,
                 Scenes::kCream, 0.f, engine::TextAlign::Right);
    cartes.textCombienFreeAliens = &counter;
    return b;
}

void buildRoller(GameObject& root, const MenuFrame& f, GestionCartesScript& cartes) {
    GameObject& rouleau = Scenes::object(root.scene(), &root, "Rouleau", {0.f, f.rouleauY(), 0.f});
    // Child 0 is the sleeve, painted in the page's colour.
    Scenes::image(rouleau, "Manchon", "RouleauManchon", kRollerPictures);
    Scenes::image(rouleau, "Manche", "RouleauManche", kRollerPictures);
    cartes.rouleau = &rouleau;
}

}  // namespace

void buildMenuFront(engine::Scene& scene, MenuSceneRefs& refs) {
    const MenuFrame& f = refs.frame;
    GestionCartesScript& cartes = *refs.cartes;
    GameObject& root = canvas(scene, "CanvasBandes", kFrontOrder);
    Scenes::text(root, "Titre", "Pick your alien", {0.f, f.top() - 7.f, 0.f}, 4.6f, Scenes::kCream);
    // A unit square: the card grid stretches it from the bottom edge to above the button.
    cartes.imageRappel = &Scenes::image(root, "Rappel", "BandeRappel", {}, {1.f, 1.f});
    refs.unlock = &buildUnlockButton(root, f, cartes);
    buildRoller(root, f, cartes);
    // Where the unlock button rests, once the page has nothing left to unlock.
    cartes.textPageComplete =
        &Scenes::text(root, "PageComplete", "", {0.f, f.unlockY(), 0.f}, 4.2f, kInk);
    cartes.textPageComplete->gameObject().setActive(false);
}

void buildMenuMessage(engine::Scene& scene, MenuSceneRefs& refs) {
    const MenuFrame& f = refs.frame;
    GameObject& root = canvas(scene, "CanvasMessage", kMessageOrder);
    auto& script = root.addComponent<MessageScript>();
    // Child 0: the backdrop, a unit square the panel stretches over the screen.
    engine::UIImage& fond = Scenes::image(root, "Fond", "", {}, {1.f, 1.f});
    fond.color = engine::Color::bytes(14, 8, 34, 215);

    // Child 1: no connection, dismissed by a tap.
    GameObject& none = Scenes::object(scene, &root, "NoInternet");
    Scenes::image(none, "Panneau", "MessagePanneau", {});
    Scenes::image(none, "Icone", "IconeHorsLigne", {0.f, 12.5f, 0.f});
    Scenes::text(none, "Titre", "No connection", {0.f, 4.f, 0.f}, 4.6f, Scenes::kCream);
    Scenes::text(none, "Texte", "No video to watch right now.\nCheck your connection.",
                 {0.f, -4.5f, 0.f}, 2.8f, Scenes::kCream, 46.f);
    engine::UIText& close = Scenes::deviceCaption(
        Scenes::text(none, "Fermer", "Tap to close", {0.f, -14.5f, 0.f}, 2.8f, kLilac),
        {"Tap to close", "Click to close", "Press Enter to close", "Press {button} to close"});

    // Child 2: the waiting sign, closed by whoever showed it.
    GameObject& wait = Scenes::object(scene, &root, "Wait");
    Scenes::image(wait, "Anneau", "AttenteAnneau", {0.f, 3.f, 0.f})
        .gameObject()
        .addComponent<WaitSignScript>();
    Scenes::text(wait, "Texte", "Please wait", {0.f, -6.f, 0.f}, 3.6f, Scenes::kCream);

    auto& b = root.addComponent<engine::Button>();
    b.size = {f.width + 10.f, f.height + 10.f};
    b.bind("MessageScript.Click", [&script] { script.Click(); });
    // The panel is one button; the ring frames its words (none while it only asks to wait).
    Scenes::focusGroup(root).rows = {{{&b, &close.gameObject()}}};
    root.setActive(false);
    refs.message = &root;
}
