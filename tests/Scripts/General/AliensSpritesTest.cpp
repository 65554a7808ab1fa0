// The alien picture catalogue as the first scene builds it: every alien finds all its pictures,
// by shape, and the catalogue outlives the scene that made it.

#include <gtest/gtest.h>

#include <string>

#include "GameWorld.h"
#include "Scripts/General/AliensSprites.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"

namespace {

// A picture that was not found becomes a readable name, so the comparison fails with a message
// instead of dereferencing null.
std::string nameOf(const engine::Sprite* s) {
    return s ? s->name() : "(none)";
}

TEST(AliensSpritesTest, LooksUpByShapeWhateverTheColour) {
    GameWorld w;
    const AliensSprites* c = AliensSprites::instance;
    ASSERT_NE(c, nullptr);
    // 24 shapes with seven pictures each: one body, three eyes and three paupieres.
    EXPECT_EQ(c->sprites.size(), 168u);
    EXPECT_EQ(nameOf(c->GetSpriteBody(0)), "Alien0");
    // The shape is the number modulo 24, so 24 gives the very same sprite as 0. In the same way 95
    // and 47 give shape 23, 72 gives 0 and 30 gives 6.
    EXPECT_EQ(c->GetSpriteBody(24), c->GetSpriteBody(0));
    EXPECT_EQ(nameOf(c->GetSpriteBody(95)), "Alien23");
    EXPECT_EQ(nameOf(c->GetSpriteEyes(47, "-Droite")), "Eyes23-Droite");
    EXPECT_EQ(nameOf(c->GetSpritePaupieres(72, "-C")), "Paupieres0-C");
    EXPECT_EQ(nameOf(c->GetSpriteEyes(30, "-Gauche")), "Eyes6-Gauche");
}

TEST(AliensSpritesTest, EveryAlienHasEveryPicture) {
    GameWorld w;
    const AliensSprites& c = *AliensSprites::instance;
    // 96 numbers go four times through the 24 shapes.
    for (int quel = 0; quel < 96; ++quel) {
        const std::string n = std::to_string(quel % 24);
        EXPECT_EQ(nameOf(c.GetSpriteBody(quel)), "Alien" + n);
        for (const char* o : {"-Centre", "-Gauche", "-Droite"}) {
            EXPECT_EQ(nameOf(c.GetSpriteEyes(quel, o)), "Eyes" + n + o) << quel;
        }
        for (const char* p : {"-A", "-B", "-C"}) {
            EXPECT_EQ(nameOf(c.GetSpritePaupieres(quel, p)), "Paupieres" + n + p) << quel;
        }
    }
}

TEST(AliensSpritesTest, KeptAcrossLoadsAndASecondCopyRemovesItself) {
    GameWorld w;
    AliensSprites* first = AliensSprites::instance;
    ASSERT_TRUE(w.openPlayScene());
    EXPECT_EQ(AliensSprites::instance, first);
    // The catalogue's object belongs to the kept scene, which is why loading the play scene does
    // not destroy it.
    EXPECT_EQ(&first->gameObject().scene(), &w.engine.scenes().kept());

    // The copy is made in the current scene, not the kept one. One frame is enough for its whole
    // object to disappear, and instance must still point to the first catalogue, with its pictures
    // intact.
    engine::GameObject& copy = w.scene().createObject("AnotherCatalogue");
    copy.addComponent<AliensSprites>();
    w.frames(1);
    EXPECT_EQ(AliensSprites::instance, first);
    EXPECT_EQ(w.scene().findByName("AnotherCatalogue"), nullptr);
    EXPECT_NE(first->GetSpriteBody(1), nullptr);
}

}  // namespace
