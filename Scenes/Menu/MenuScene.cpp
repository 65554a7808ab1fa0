// The alien selection menu: controller, backdrop, pool of paint drops, card carousel with its
// dots, the roller, reminder band and unlock button, the message panel, the quit button, the
// object that will carry the rewarded ads, and the curtain.

#include "Scenes/Menu/MenuSceneRefs.h"
#include "Scenes/SceneKit.h"
#include "Scenes/Scenes.h"
#include "Scripts/General/AdsScript.h"
#include "Scripts/General/Variables.h"
#include "Scripts/Menu/CanvasTransitionMenuScript.h"
#include "Scripts/Menu/CarrouselScript.h"
#include "Scripts/Menu/DegradeMenuScript.h"
#include "Scripts/Menu/GestionCartesScript.h"
#include "Scripts/Menu/MenuControler.h"
#include "Scripts/Menu/MenuKeysScript.h"
#include "Services/PlatformServices.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/FocusGroup.h"
#include "engine/render/Canvas.h"

namespace {
// Above the message panel, so that the way back works whatever the menu shows.
constexpr int kQuitOrder = 950;
// Above the bands, below the message panel, which takes the focus while it is shown.
constexpr int kFocusOrder = 899;
}  // namespace

namespace Scenes {

engine::GameObject& buildCurtainOverlay(engine::Scene& scene, const std::string& name);

void buildMenuScene(engine::Scene& scene, const services::PlatformServices& services) {
    MenuSceneRefs refs;
    if (const Variables* v = Variables::instance) {
        refs.frame.width = v->GetGameWidth();
        refs.frame.height = v->GetGameHeight();
        refs.frame.pageScale = v->GetPageScale();
    }
    const MenuFrame& f = refs.frame;
    camera(scene, f.height / 2.f);
    refs.controler = &object(scene, nullptr, "MenuControler").addComponent<MenuControler>();

    buildMenuBackdrop(scene, refs);
    buildMenuPool(scene, refs);
    buildMenuCarousel(scene, refs);
    buildMenuFront(scene, refs);
    buildMenuMessage(scene, refs);
    buildMenuReveal(scene, refs);
    refs.degrade->gestionCartesScript = refs.cartes;
    refs.carrousel->gameObjectMessage = refs.message;
    refs.cartes->goMessage = refs.message;

    // The way back to the play scene, in the top-left corner.
    engine::GameObject& ui = object(scene, nullptr, "CanvasMenu");
    ui.addComponent<engine::Canvas>().sortingOrder = kQuitOrder;
    MenuControler& controler = *refs.controler;
    auto& quit = button(ui, "ButtonQuit", "ButtonQuit", {-f.width / 2.f + 7.f, f.top() - 7.f, 0.f},
                        {}, "MenuControler.ClickQuit", [&controler] { controler.ClickQuit(); });

    // The keys' focus and its ring, above the cards and the bands, below the message panel.
    engine::GameObject& keys = object(scene, nullptr, "CanvasFocus");
    keys.addComponent<engine::Canvas>().sortingOrder = kFocusOrder;
    auto& menuKeys = keys.addComponent<MenuKeysScript>();
    menuKeys.focus = &focusGroup(keys);
    menuKeys.carrousel = refs.carrousel;
    menuKeys.cartes = refs.cartes;
    menuKeys.quit = &quit;
    menuKeys.unlock = refs.unlock;
    for (size_t q = 0; q < refs.cards.size() && q < menuKeys.cards.size(); ++q) {
        menuKeys.cards[q] = refs.cards[q];
    }

    // Carries the rewarded ads once the card grid switches it on, a quarter second in.
    engine::GameObject& ads = object(scene, nullptr, "AdsHolder");
    ads.setActive(false);
    AdsScript& adsScript = ads.addComponent<AdsScript>();
    adsScript.adService = services.ads;
    refs.cartes->adsHolder = &adsScript;

    engine::GameObject& overlay = buildCurtainOverlay(scene, "CanvasTransitionMenu");
    controler.canvasTransitionMenuScript = &overlay.addComponent<CanvasTransitionMenuScript>();
}

}  // namespace Scenes
