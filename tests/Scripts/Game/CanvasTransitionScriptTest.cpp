// The play scene's curtain closing: it loads what its closing request named, the play scene
// again or the menu, once the left half is within a unit of closed, and nothing for any other
// name.

#include <gtest/gtest.h>

#include <string>

#include "GameWorld.h"
#include "Scripts/Game/CanvasTransitionScript.h"
#include "Scripts/General/Variables.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace {

TEST(CanvasTransitionScriptTest, ClosingLoadsWhatWasAskedForAndNothingElse) {
    struct Case {
        std::string nextScene;
        std::string loaded;  // empty: the same play scene stays
    } cases[] = {{"restart", "GameScene"}, {"menu", "MenuScene"}, {"elsewhere", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nextScene);
        GameWorld w;
        ASSERT_TRUE(w.openPlayScene());
        // Marks this copy of the play scene, so that a reload shows.
        w.scene().createObject("ThisCopy");
        auto* curtain = w.scene().find("CanvasTransition")->getComponent<CanvasTransitionScript>();
        curtain->gameObject().setActive(true);
        curtain->Fermeture(c.nextScene);
        const float closed = -Variables::instance->GetGameWidth() / 4.f;

        // The scene changes on the frame the left half gets within a unit of closed.
        for (int i = 0; i < 120 && w.scene().findByName("ThisCopy"); ++i) {
            const float before = curtain->motion().posXleft;
            EXPECT_LT(before, closed - 1.f);
            w.frames(1);
            if (c.loaded.empty()) break;
        }
        if (c.loaded.empty()) w.frames(120);
        if (c.loaded.empty()) {
            ASSERT_NE(w.scene().findByName("ThisCopy"), nullptr);
            EXPECT_EQ(w.scene().name(), "GameScene");
            EXPECT_EQ(curtain->motion().transition, "close");
            EXPECT_GE(curtain->motion().posXleft, closed - 1.f);
        } else {
            EXPECT_EQ(w.scene().findByName("ThisCopy"), nullptr);
            EXPECT_EQ(w.scene().name(), c.loaded);
        }
    }
}

}  // namespace
