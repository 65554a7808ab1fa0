// The keys' focus over a screen's buttons: moves along the rows and the Tab order, a group that
// may rest off its buttons, the press through the taps' guards, the topmost group, and the ring.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Fixtures.h"
#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Button.h"
#include "engine/input/FocusGroup.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/UIImage.h"

namespace {

using engine::Key;
using engine::RawKind;

// A panel of three buttons in a row over two single ones, and a front layer of one button that
// starts hidden.
struct FocusTest : ::testing::Test {
    FocusTest() : e(quietConfig({540, 1080, 160.f})) {
        engine::Log::setEcho(false);
        e.registerScene("S", [this](engine::Scene& s) {
            s.createObject("cam").addComponent<engine::Camera>().orthographicSize = 63.f;
            engine::GameObject& p = s.createObject("panel");
            p.addComponent<engine::Canvas>().sortingOrder = 0;
            const char* names[] = {"a", "b", "c", "d", "e"};
            const engine::Vec3 at[] = {
                {-10, 10, 0}, {0, 10, 0}, {10, 10, 0}, {2, 0, 0}, {0, -10, 0}};
            for (int i = 0; i < 5; ++i) buttons.push_back(&button(p, names[i], at[i]));
            panel = &group(p);
            panel->rows = {{{b("a")}, {b("b")}, {b("c")}}, {{b("d")}}, {{b("e")}}};
            engine::GameObject& f = s.createObject("front");
            f.addComponent<engine::Canvas>().sortingOrder = 5;
            buttons.push_back(&button(f, "x", {}));
            front = &group(f);
            front->rows = {{{b("x")}}};
            f.setActive(false);
        });
        e.scenes().loadNow("S");
        frame();
    }
    engine::Button& button(engine::GameObject& parent, const std::string& name, engine::Vec3 at) {
        engine::GameObject& o = parent.addChild(name);
        o.transform().setLocalPosition(at);
        auto& btn = o.addComponent<engine::Button>();
        btn.size = {6.f, 4.f};
        btn.bind(name, [this, name] { clicks.push_back(name); });
        return btn;
    }
    engine::FocusGroup& group(engine::GameObject& root) {
        auto& ring = root.addChild("ring").addComponent<engine::UIImage>();
        ring.gameObject().setActive(false);
        auto& g = root.addComponent<engine::FocusGroup>();
        g.ring = &ring;
        return g;
    }
    engine::Button* b(const std::string& name) {
        for (engine::Button* btn : buttons) {
            if (btn->binding == name) return btn;
        }
        return nullptr;
    }
    void frame() { e.frame(1.f / 60.f); }
    void key(Key k) {
        e.input().push({RawKind::KeyPress, 0, {}, k});
        frame();
    }
    std::string focused(const engine::FocusGroup* g) const {
        const engine::Button* f = g->focused();
        return f ? f->binding : "";
    }
    engine::Engine e;
    std::vector<engine::Button*> buttons;
    engine::FocusGroup* panel = nullptr;
    engine::FocusGroup* front = nullptr;
    std::vector<std::string> clicks;
};

TEST_F(FocusTest, ArrowsFollowTheRowsAndTabTheOrderOverTheShownButtons) {
    const struct {
        Key key;
        const char* then;
    } steps[] = {
        {Key::Right, "b"},    {Key::Right, "c"}, {Key::Right, "c"},  // a row's end stops it
        {Key::Down, "d"},     {Key::Down, "e"},  {Key::Down, "e"},  {Key::Up, "d"},
        {Key::Up, "b"},  // the nearest of the row above
        {Key::Left, "a"},     {Key::Left, "a"},  {Key::Next, "b"},  {Key::Next, "c"},
        {Key::Next, "d"},     {Key::Next, "e"},  {Key::Next, "a"},  // round again
        {Key::Previous, "e"},
    };
    EXPECT_EQ(focused(panel), "a");  // the first shown, without an initial one
    for (const auto& s : steps) {
        key(s.key);
        EXPECT_EQ(focused(panel), s.then);
    }
    // A hidden button is passed over, and a focused one that hides hands the focus on in its row.
    b("b")->gameObject().setActive(false);
    key(Key::Up);
    EXPECT_EQ(focused(panel), "d");
    key(Key::Up);
    EXPECT_EQ(focused(panel), "c");  // nearest to d of what the top row shows
    b("b")->gameObject().setActive(true);
    b("c")->interactable = false;
    frame();
    EXPECT_EQ(focused(panel), "b");
    EXPECT_TRUE(clicks.empty());
}

TEST_F(FocusTest, ConfirmPressesTheFocusedButtonOnceAndSpendsTheKeysItUsed) {
    key(Key::Right);
    e.input().push({RawKind::KeyPress, 0, {}, Key::Confirm});
    e.input().push({RawKind::Back, 0, {}});
    frame();
    EXPECT_EQ(clicks, std::vector<std::string>{"b"});
    // Nobody else hears the keys the focus used; the back key keeps its own rules.
    EXPECT_EQ(e.input().keyPresses(Key::Confirm), 0);
    EXPECT_TRUE(e.input().backPressed());
    b("b")->interactable = false;
    b("a")->interactable = false;
    frame();
    key(Key::Confirm);  // the focus moved on to c
    EXPECT_EQ(clicks, (std::vector<std::string>{"b", "c"}));
}

TEST_F(FocusTest, KeysOfOneFrameActInTheirOrderAndThoseAfterAPressWaitForTheNextFrame) {
    for (Key k : {Key::Right, Key::Confirm, Key::Down, Key::Confirm}) {
        e.input().push({RawKind::KeyPress, 0, {}, k});
    }
    frame();
    // The press opened the front layer: what followed it is the layer's.
    EXPECT_EQ(clicks, std::vector<std::string>{"b"});
    EXPECT_EQ(e.input().keyPresses(Key::Down), 0);
    front->gameObject().setActive(true);
    frame();
    EXPECT_EQ(clicks, (std::vector<std::string>{"b", "x"}));
    EXPECT_EQ(focused(panel), "b");
}

TEST_F(FocusTest, AnOptionalGroupRestsOffItsButtonsAndLeavesTheKeysToTheGame) {
    panel->optional = true;
    panel->start();
    frame();
    EXPECT_EQ(focused(panel), "");
    for (Key k : {Key::Left, Key::Right, Key::Confirm}) {
        key(k);
        EXPECT_EQ(e.input().keyPresses(k), 1) << static_cast<int>(k);
    }
    EXPECT_TRUE(clicks.empty());
    key(Key::Up);
    EXPECT_EQ(focused(panel), "a");
    key(Key::Left);
    EXPECT_EQ(e.input().keyPresses(Key::Left), 0);
    key(Key::Down);
    key(Key::Down);
    key(Key::Down);  // past the last row: off again
    EXPECT_EQ(focused(panel), "");
    key(Key::Previous);
    EXPECT_EQ(focused(panel), "e");
    key(Key::Next);  // past the last in the Tab order: off
    EXPECT_EQ(focused(panel), "");
}

TEST_F(FocusTest, TheTopmostGroupTakesTheKeysAndTheOneBelowKeepsItsFocusForWhenItShowsAgain) {
    key(Key::Down);
    ASSERT_EQ(focused(panel), "d");
    front->gameObject().setActive(true);
    key(Key::Up);
    key(Key::Confirm);
    EXPECT_EQ(clicks, std::vector<std::string>{"x"});
    EXPECT_EQ(focused(panel), "d");
    EXPECT_FALSE(panel->ring->gameObject().activeSelf());
    EXPECT_TRUE(front->ring->gameObject().activeSelf());
    front->gameObject().setActive(false);
    frame();
    EXPECT_EQ(focused(panel), "d");
    EXPECT_TRUE(panel->ring->gameObject().activeSelf());
    // Shown again, a group starts afresh.
    panel->initial = [this] { return b("e"); };
    panel->gameObject().setActive(false);
    frame();
    panel->gameObject().setActive(true);
    frame();
    EXPECT_EQ(focused(panel), "e");
}

TEST_F(FocusTest, WhileALayerHoldsTheInputOnlyAGroupUnderItMovesAndPresses) {
    front->gameObject().setActive(true);
    e.input().hold(panel->gameObject());
    key(Key::Right);
    key(Key::Confirm);
    EXPECT_EQ(clicks, std::vector<std::string>{"b"});
    // A press of a button outside the holder is refused, as a tap on it would be.
    EXPECT_FALSE(e.press(*b("x")));
    e.input().release(panel->gameObject());
    frame();
    key(Key::Confirm);
    EXPECT_EQ(clicks, (std::vector<std::string>{"b", "x"}));
}

TEST_F(FocusTest, TheRingFramesTheFocusedButtonAndATouchHidesItUntilTheNextKey) {
    engine::GameObject& ring = panel->ring->gameObject();
    ASSERT_TRUE(ring.activeSelf());
    key(Key::Down);
    EXPECT_FLOAT_EQ(ring.transform().position().x, 2.f);
    EXPECT_FLOAT_EQ(ring.transform().position().y, 0.f);
    ASSERT_TRUE(panel->ring->size.has_value());
    EXPECT_FLOAT_EQ(panel->ring->size->x, 6.f + 2.f * panel->ringMargin);
    EXPECT_FLOAT_EQ(panel->ring->size->y, 4.f + 2.f * panel->ringMargin);

    e.input().push({RawKind::TouchDown, 1, {5.f, 5.f}});
    frame();
    e.input().push({RawKind::TouchUp, 1, {5.f, 5.f}});
    frame();
    EXPECT_FALSE(ring.activeSelf());
    // The first key only brings the ring back, where the focus was.
    key(Key::Down);
    EXPECT_TRUE(ring.activeSelf());
    EXPECT_EQ(focused(panel), "d");
    key(Key::Down);
    EXPECT_EQ(focused(panel), "e");
}

TEST_F(FocusTest, PastARowsEndTheScreenSaysWhereTheFocusGoes) {
    std::vector<int> asked;
    panel->pastRowEnd = [&](int direction) {
        asked.push_back(direction);
        return direction > 0 ? b("e") : nullptr;
    };
    key(Key::Left);
    EXPECT_EQ(focused(panel), "a");
    key(Key::Right);
    key(Key::Right);
    key(Key::Right);
    EXPECT_EQ(focused(panel), "e");
    EXPECT_EQ(asked, (std::vector<int>{-1, 1}));
}

}  // namespace
