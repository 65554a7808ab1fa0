// The menu's message panel: its backdrop covers the screen, the waiting sign ignores taps, the
// no-connection message is tapped away, and the carousel takes no input while it is shown. The
// quit button stays usable above it.

#include <gtest/gtest.h>

#include "Scripts/General/MessageScript.h"
#include "Scripts/Menu/MenuControler.h"
#include "Scripts/Menu/MenuWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace {

using engine::GameObject;

struct Panel {
    MenuWorld& m;
    GameObject& root() { return m.find("CanvasMessage"); }
    MessageScript& script() { return *root().getComponent<MessageScript>(); }
    bool text() { return root().child(1)->activeSelf(); }
    bool wait() { return root().child(2)->activeSelf(); }
};

// Drags across the carousel and reports whether the strip moved.
bool carouselMoves(MenuWorld& m) {
    const float before = m.baseX();
    m.down(0, {0.f, 6.f});
    m.w.frames(1);
    const engine::Vec2 at = m.drag(0, {0.f, 6.f}, -6.f, 6);
    const bool moved = m.baseX() != before;
    m.up(0, at);
    m.w.frames(60);
    return moved;
}

TEST(MessageScriptTest, WaitIgnoresTapsAndNoInternetIsTappedAway) {
    MenuWorld m;
    ASSERT_TRUE(m.open());
    Panel p{m};
    EXPECT_FALSE(p.root().activeSelf());

    p.root().setActive(true);
    p.script().ActiveWait();
    EXPECT_EQ(p.root().child(0)->transform().localScale(), (engine::Vec3{73.f, 136.f, 0.f}));
    EXPECT_TRUE(p.wait());
    EXPECT_FALSE(p.text());
    EXPECT_FALSE(carouselMoves(m));
    ASSERT_TRUE(m.tap("MessageScript.Click"));
    EXPECT_TRUE(p.root().activeSelf());  // only its caller closes the waiting sign

    // Switched to the no-connection message, only that shows; a tap hides the panel.
    p.script().ActiveNoInternet();
    EXPECT_TRUE(p.text());
    EXPECT_FALSE(p.wait());
    ASSERT_TRUE(m.tap("MessageScript.Click"));
    EXPECT_FALSE(p.root().activeSelf());
    EXPECT_EQ(p.script().GetMessageType(), "NoInternet");
    EXPECT_TRUE(carouselMoves(m));
}

TEST(MessageScriptTest, TheQuitButtonStillLeavesWhileThePanelIsShown) {
    MenuWorld m;
    ASSERT_TRUE(m.open());
    Panel p{m};
    p.root().setActive(true);
    p.script().ActiveWait();
    ASSERT_TRUE(m.tap("MenuControler.ClickQuit"));
    EXPECT_FALSE(MenuControler::instance->IsMenuReady());  // leaving
}

}  // namespace
