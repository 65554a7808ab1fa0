// The card that shows an address the game could not open: when it shows and with what, across
// a scene load, and how a long address is laid out in lines.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "GameWorld.h"
#include "Scripts/General/AddressNoticeScript.h"
#include "Scripts/General/Addresses.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Button.h"
#include "engine/render/UIText.h"

namespace {

TEST(AddressNoticeScriptTest, AnAddressBreaksIntoLinesAfterItsSeparators) {
    const struct {
        const char* url;
        std::size_t length;
        const char* lines;
    } cases[] = {
        {"https://a.example/", 34, "https://a.example/"},
        {Addresses::kStoreDetails, 34,
         "https://store.vostel.games/store/\napps/details?id=com.vostel.\nglowcrater"},
        {Addresses::kPrivacyPolicy, 34, "https://www.vostel.games/\nprivacypolicy/"},
        // No separator in the line's second half: cut where the line is full.
        {"abcdefghijklmnopqrstuvwxyz", 10, "abcdefghij\nklmnopqrst\nuvwxyz"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(AddressNoticeScript::addressLines(c.url, c.length), c.lines);
    }
}

// A first launch's privacy panel, its "Read the policy" pressed with this opener; the card
// after the opener has had time to end.
struct Pressed {
    bool shown;
    std::string words;
};
Pressed readThePolicyWith(GameWorld& w, const std::string& opener) {
    w.engine.platform().setOpenForReal(true);
    w.engine.platform().setOpener(opener);
    w.frames(2);
    engine::Button* read = w.engine.findButton("PrivacyScript.ShowPrivacyPolicy");
    EXPECT_NE(read, nullptr);
    if (read) read->onClick();
    for (int i = 0; i < 50; ++i) {
        w.frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    engine::GameObject* card = w.engine.scenes().kept().find("AddressNotice/Card");
    const auto* words = card ? card->child(0)->getComponent<engine::UIText>() : nullptr;
    return {card && card->activeInHierarchy(), words ? words->text : ""};
}

TEST(AddressNoticeScriptTest, AnAddressNoOpenerCouldOpenIsShownForAWhile) {
    const struct {
        const char* opener;
        bool shown;
    } cases[] = {
        {"/nonexistent/xdg-open", true},  // none installed
        {"false", true},                  // it fails
        {"true", false},                  // it opened the address
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opener);
        GameWorld w({.policyAccepted = false});
        const Pressed got = readThePolicyWith(w, c.opener);
        EXPECT_EQ(got.shown, c.shown);
        if (!c.shown) continue;
        EXPECT_EQ(got.words, std::string(AddressNoticeScript::kLead) + "\n" +
                                 AddressNoticeScript::addressLines(
                                     Addresses::kPrivacyPolicy, AddressNoticeScript::kLineLength));
        // It stays over the next screen, then goes by itself.
        w.engine.findButton("PrivacyScript.AcceptPrivacyPolicy")->onClick();
        w.frames(60);
        ASSERT_EQ(w.scene().name(), "GameScene");
        engine::GameObject* card = w.engine.scenes().kept().find("AddressNotice/Card");
        EXPECT_TRUE(card->activeInHierarchy());
        w.frames(static_cast<int>(AddressNoticeScript::kShowSeconds * 60.f));
        EXPECT_FALSE(card->activeInHierarchy());
    }
}

}  // namespace
