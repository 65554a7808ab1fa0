// UI images and texts, and the canvases they draw in.

#include "RenderFixture.h"
#include "engine/render/Canvas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Typesetter.h"
#include "engine/render/UIImage.h"
#include "engine/render/UIText.h"

namespace engine::testing {
namespace {

class UIDrawing : public RenderTest {
protected:
    UIDrawing() { SpriteLibrary::shared().setAssetDir(GLOWCRATER_ASSET_DIR); }

    // A new canvas root and one child under it, at a local position.
    GameObject& underCanvas(Scene& s, Vec3 at, bool screenSpace = true) {
        GameObject& root = s.createObject("Canvas");
        root.addComponent<Canvas>().screenSpace = screenSpace;
        GameObject& o = s.createObject("Element", &root);
        o.transform().setLocalPosition(at);
        return o;
    }
};

// Pixel (from the top-left) under a world point for a camera at the origin.
std::pair<int, int> pixelOf(float wx, float wy) {
    const float ppu = 1080.f / 126.f;
    return {static_cast<int>(270.f + wx * ppu), 1079 - static_cast<int>(540.f + wy * ppu)};
}

TEST_F(UIDrawing, ScreenSpaceElementsStayOnScreenWhenTheCameraMoves) {
    load([&](Scene& s) {
        auto& fixed = underCanvas(s, {0.f, -30.f}).addComponent<UIImage>();
        fixed.color = {0.f, 1.f, 0.f, 1.f};
        fixed.size = Vec2{10.f, 10.f};
        auto& inWorld = underCanvas(s, {-15.f, 0.f}, false).addComponent<UIImage>();
        inWorld.color = {0.f, 0.f, 1.f, 1.f};
        inWorld.size = Vec2{10.f, 10.f};
        GameObject& o = s.createObject("World sprite");
        o.transform().setPosition({15.f, 0.f, 0.f});
        o.transform().setLocalScale({10.f, 10.f, 1.f});
        o.addComponent<SpriteRenderer>().sprite = sprite("test-red");
    });
    const auto [gx, gy] = pixelOf(0.f, -30.f);
    const auto [bx, by] = pixelOf(-15.f, 0.f);
    const auto [rx, ry] = pixelOf(15.f, 0.f);
    Shot before = shoot();
    EXPECT_TRUE(near(before.pixel(gx, gy), kGreen));
    EXPECT_TRUE(near(before.pixel(bx, by), kBlue));
    EXPECT_TRUE(near(before.pixel(rx, ry), kRed));

    camera_->transform().setPosition({3.f, 20.f, -10.f});
    Shot after = shoot();
    EXPECT_TRUE(near(after.pixel(gx, gy), kGreen));       // fixed on the screen
    EXPECT_TRUE(near(after.pixel(bx, by), kBackground));  // world-space canvas moved away
    EXPECT_TRUE(near(after.pixel(rx, ry), kBackground));
    EXPECT_TRUE(near(after.at(-15.f, 0.f), kBlue));  // ... to where the camera now maps it
    EXPECT_TRUE(near(after.at(15.f, 0.f), kRed));
}

TEST_F(UIDrawing, ImageSizeIsTheSpritesUnlessSetAndScalesWithTheObject) {
    load([&](Scene& s) {
        // A plain rectangle: 1 unit square by default, here scaled to 12 x 4.
        GameObject& plain = underCanvas(s, {0.f, 30.f});
        plain.transform().setLocalScale({12.f, 4.f, 1.f});
        plain.addComponent<UIImage>().color = {1.f, 1.f, 0.f, 1.f};
        // A sprite image: the sprite's one unit at scale 6.
        GameObject& pic = underCanvas(s, {0.f, 0.f});
        pic.transform().setLocalScale({6.f, 6.f, 1.f});
        pic.addComponent<UIImage>().sprite = sprite("test-red");
        // The same sprite given a size of 2 x 1 units, at scale 6.
        GameObject& sized = underCanvas(s, {0.f, -30.f});
        sized.transform().setLocalScale({6.f, 6.f, 1.f});
        auto& image = sized.addComponent<UIImage>();
        image.sprite = sprite("test-blue");
        image.size = Vec2{2.f, 1.f};
    });
    Shot shot = shoot();
    const Rgb yellow{255, 255, 0};
    EXPECT_TRUE(near(shot.at(5.5f, 31.5f), yellow));
    EXPECT_TRUE(near(shot.at(6.5f, 30.f), kBackground));
    EXPECT_TRUE(near(shot.at(0.f, 32.5f), kBackground));
    EXPECT_TRUE(near(shot.at(2.5f, 2.5f), kRed));
    EXPECT_TRUE(near(shot.at(3.5f, 0.f), kBackground));
    EXPECT_TRUE(near(shot.at(5.5f, -28.f), kBlue));
    EXPECT_TRUE(near(shot.at(6.5f, -30.f), kBackground));
    EXPECT_TRUE(near(shot.at(0.f, -26.5f), kBackground));
}

TEST_F(UIDrawing, TextInksInsideItsMeasuredBoxOnly) {
    UIText* text = nullptr;
    load([&](Scene& s) {
        text = &underCanvas(s, {0.f, 20.f}).addComponent<UIText>();
        text->text = "Glow Crater";
        text->fontSize = 8.f;
        text->color = {1.f, 0.f, 0.f, 1.f};
    });
    const Vec2 size = text->textSize();
    ASSERT_GT(size.x, 20.f);
    ASSERT_GT(size.y, 6.f);
    Shot shot = shoot();
    EXPECT_GT(shot.inkIn(0.f, 20.f, size.x / 2, size.y / 2), 200);
    // Nothing in a band around the box.
    EXPECT_EQ(shot.inkIn(0.f, 20.f + size.y / 2 + 3.f, 30.f, 2.f), 0);
    EXPECT_EQ(shot.inkIn(0.f, 20.f - size.y / 2 - 3.f, 30.f, 2.f), 0);
    EXPECT_EQ(shot.inkIn(size.x / 2 + 3.f, 20.f, 1.5f, size.y / 2), 0);
    EXPECT_EQ(shot.inkIn(-size.x / 2 - 3.f, 20.f, 1.5f, size.y / 2), 0);
    // The ink is the text's colour.
    int reddest = 0;
    for (float x = -size.x / 2; x < size.x / 2; x += 0.1f) {
        const Rgb c = shot.at(x, 20.f);
        if (c.g < 30 && c.b < 50) reddest = std::max(reddest, c.r);
    }
    EXPECT_GT(reddest, 240);
}

struct AlignCase {
    TextAlign align;
    float inkedX, emptyX;  // centres of 8-unit wide strips of a 50-unit box centred at 0
};
void PrintTo(const AlignCase& c, std::ostream* os) {
    *os << alignmentName(c.align);
}

class TextAlignment : public UIDrawing, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlignment, LinesAlignInsideTheirBox) {
    const AlignCase c = GetParam();
    load([&](Scene& s) {
        auto& t = underCanvas(s, {0.f, 0.f}).addComponent<UIText>();
        t.text = "Hi";
        t.fontSize = 8.f;
        t.boxWidth = 50.f;
        t.alignment = c.align;
    });
    Shot shot = shoot();
    EXPECT_GT(shot.inkIn(c.inkedX, 0.f, 4.f, 4.f), 20);
    EXPECT_EQ(shot.inkIn(c.emptyX, 0.f, 4.f, 4.f), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextAlignment,
                         ::testing::Values(AlignCase{TextAlign::Left, -21.f, 21.f},
                                           AlignCase{TextAlign::Center, 0.f, -21.f},
                                           AlignCase{TextAlign::Right, 21.f, -21.f}),
                         [](const auto& info) {
                             return std::string(alignmentName(info.param.align));
                         });

TEST_F(UIDrawing, LongTextWrapsToItsBoxAndLineSpacingSpreadsTheLines) {
    const float ppu = 1080.f / 126.f;
    const std::string words = "one two three four five six seven eight";
    const Vec2 line = measureText(words, 5.f, 0.f, 1.f, ppu);
    const Vec2 wrapped = measureText(words, 5.f, 20.f, 1.f, ppu);
    const Vec2 spread = measureText(words, 5.f, 20.f, 2.f, ppu);
    EXPECT_GT(line.x, 20.f);
    EXPECT_LE(wrapped.x, 20.f);
    EXPECT_GT(wrapped.y, 2.5f * line.y);
    EXPECT_GT(spread.y, 1.8f * wrapped.y);
    // Explicit line breaks count too.
    EXPECT_GT(measureText("one\ntwo", 5.f, 0.f, 1.f, ppu).y, 1.8f * line.y);
}

TEST_F(UIDrawing, MissingFontWarnsAndDrawsNothing) {
    load([&](Scene& s) {
        auto& t = underCanvas(s, {0.f, 0.f}).addComponent<UIText>();
        t.text = "Unseen";
        t.fontSize = 8.f;
    });
    SpriteLibrary::shared().setAssetDir("/nonexistent-assets");
    Shot shot = shoot();
    shoot();
    SpriteLibrary::shared().setAssetDir(GLOWCRATER_ASSET_DIR);
    EXPECT_EQ(shot.inkIn(0.f, 0.f, 20.f, 5.f), 0);
    int warnings = 0;
    for (const LogLine& l : Log::lines()) {
        if (l.level == LogLevel::Warning && l.text.find("Font") != std::string::npos) ++warnings;
    }
    EXPECT_EQ(warnings, 1);
}

}  // namespace
}  // namespace engine::testing
