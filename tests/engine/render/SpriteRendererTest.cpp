#include "RenderFixture.h"
#include "engine/render/SpriteRenderer.h"

namespace engine::testing {
namespace {

// A sprite renderer on a new root object at a world position, scaled up so its picture covers
// `scale` world units.
SpriteRenderer& addSprite(Scene& s, const std::string& picture, Vec3 at, float scale = 8.f) {
    GameObject& o = s.createObject(picture);
    o.transform().setPosition(at);
    o.transform().setLocalScale({scale, scale, 1.f});
    auto& r = o.addComponent<SpriteRenderer>();
    r.sprite = SpriteLibrary::shared().get(picture);
    return r;
}

TEST_F(RenderTest, SpriteLandsWhereTheCameraMapsItWithYUp) {
    load([](Scene& s) {
        addSprite(s, "test-red", {12.f, 40.f});
        addSprite(s, "test-blue", {-20.f, -45.f}, 4.f);
    });
    camera_->transform().setPosition({2.f, 5.f, -10.f});
    Shot shot = shoot();
    ASSERT_TRUE(shot.valid());
    EXPECT_EQ(shot.width(), 540);
    EXPECT_EQ(shot.height(), 1080);

    // ppu = 1080 / 126; red centre at x = 270 + 10 * ppu, 540 - 35 * ppu pixels from the top.
    EXPECT_TRUE(near(shot.pixel(355, 240), kRed)) << shot.pixel(355, 240);
    EXPECT_TRUE(near(shot.at(12.f, 40.f), kRed));
    EXPECT_TRUE(near(shot.at(12.f + 3.8f, 40.f + 3.8f), kRed));  // still inside the 8x8 square
    EXPECT_TRUE(near(shot.at(12.f + 4.5f, 40.f), kBackground));  // just outside it
    EXPECT_TRUE(near(shot.at(12.f, 40.f - 4.5f), kBackground));
    EXPECT_TRUE(near(shot.at(-20.f, -45.f), kBlue));
    EXPECT_TRUE(near(shot.at(-20.f + 2.5f, -45.f), kBackground));  // the blue one is 4 wide
    EXPECT_TRUE(near(shot.pixel(5, 5), kBackground));
}

struct TintCase {
    const char* name;
    const char* picture;
    Color tint;
    Rgb expected;
};
void PrintTo(const TintCase& c, std::ostream* os) {
    *os << c.name;
}

class SpriteTint : public RenderTest, public ::testing::WithParamInterface<TintCase> {};

TEST_P(SpriteTint, MultipliesThePictureAndBlendsByAlpha) {
    const TintCase c = GetParam();
    load([&](Scene& s) { addSprite(s, c.picture, {0.f, 0.f}).color = c.tint; });
    Rgb got = shoot().at(0.f, 0.f);
    EXPECT_TRUE(near(got, c.expected, 4)) << got << " expected " << c.expected;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteTint,
    ::testing::Values(TintCase{"Orange", "test-white", {1.f, 0.5f, 0.25f, 1.f}, {255, 128, 64}},
                      TintCase{"DarkRed", "test-red", {0.5f, 1.f, 1.f, 1.f}, {128, 0, 0}},
                      TintCase{"White", "test-blue", {1.f, 1.f, 1.f, 1.f}, {0, 0, 255}},
                      // Half transparent white over the background (20, 12, 40).
                      TintCase{"HalfAlpha", "test-white", {1.f, 1.f, 1.f, 0.5f}, {138, 134, 148}},
                      TintCase{"Invisible", "test-red", {1.f, 1.f, 1.f, 0.f}, kBackground}),
    [](const auto& info) { return std::string(info.param.name); });

// An opaque picture is copied without blending; turned, its bounding box's corners still show
// what lies under it.
TEST_F(RenderTest, ATurnedOpaquePictureLeavesWhatLiesUnderItsCorners) {
    load([](Scene& s) {
        addSprite(s, "test-blue", {0.f, 0.f}, 40.f);
        addSprite(s, "test-red", {0.f, 0.f}, 20.f).transform().setRotation(45.f);
    });
    Shot shot = shoot();
    EXPECT_TRUE(near(shot.at(0.f, 0.f), kRed)) << shot.at(0.f, 0.f);
    // Inside the upright square's corner, outside the turned one.
    EXPECT_TRUE(near(shot.at(9.f, 9.f), kBlue)) << shot.at(9.f, 9.f);
    EXPECT_TRUE(near(shot.at(-9.f, -9.f), kBlue)) << shot.at(-9.f, -9.f);
}

struct OrientationCase {
    const char* name;
    const char* picture;
    bool flipX, flipY;
    float rotation;
    Vec3 scale;
    // Colours of the drawn quarters: top-left, top-right, bottom-left, bottom-right.
    Rgb tl, tr, bl, br;
};
void PrintTo(const OrientationCase& c, std::ostream* os) {
    *os << c.name;
}

class SpriteOrientation : public RenderTest,
                          public ::testing::WithParamInterface<OrientationCase> {};

TEST_P(SpriteOrientation, FlipsTurnsAndMirrors) {
    const OrientationCase c = GetParam();
    load([&](Scene& s) {
        SpriteRenderer& r = addSprite(s, c.picture, {0.f, 10.f});
        r.flipX = c.flipX;
        r.flipY = c.flipY;
        r.transform().setRotation(c.rotation);
        r.transform().setLocalScale(c.scale);
    });
    Shot shot = shoot();
    // The picture covers 20 units; each sample sits in the middle of one quarter.
    const Rgb tl = shot.at(-5.f, 15.f), tr = shot.at(5.f, 15.f);
    const Rgb bl = shot.at(-5.f, 5.f), br = shot.at(5.f, 5.f);
    EXPECT_TRUE(near(tl, c.tl, 6)) << "top-left " << tl;
    EXPECT_TRUE(near(tr, c.tr, 6)) << "top-right " << tr;
    EXPECT_TRUE(near(bl, c.bl, 6)) << "bottom-left " << bl;
    EXPECT_TRUE(near(br, c.br, 6)) << "bottom-right " << br;
}

constexpr Vec3 k20{20.f, 20.f, 1.f};
constexpr const char* kLeftRed = "test-red-blue";      // red left half, blue right half
constexpr const char* kTopRed = "test-red-over-blue";  // red top half, blue bottom half
INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteOrientation,
    ::testing::Values(
        OrientationCase{"Plain", kLeftRed, false, false, 0.f, k20, kRed, kBlue, kRed, kBlue},
        OrientationCase{"FlipX", kLeftRed, true, false, 0.f, k20, kBlue, kRed, kBlue, kRed},
        OrientationCase{"FlipXKeepsTopAndBottom", kTopRed, true, false, 0.f, k20, kRed, kRed, kBlue,
                        kBlue},
        OrientationCase{"FlipY", kTopRed, false, true, 0.f, k20, kBlue, kBlue, kRed, kRed},
        // Counter-clockwise is positive: a quarter turn brings the left half to the bottom.
        OrientationCase{"QuarterTurn", kLeftRed, false, false, 90.f, k20, kBlue, kBlue, kRed, kRed},
        OrientationCase{"QuarterTurnBack", kLeftRed, false, false, -90.f, k20, kRed, kRed, kBlue,
                        kBlue},
        // A negative scale mirrors like a flip.
        OrientationCase{"NegativeScale",
                        kLeftRed,
                        false,
                        false,
                        0.f,
                        {-20.f, 20.f, 1.f},
                        kBlue,
                        kRed,
                        kBlue,
                        kRed},
        // The flip happens in the picture, before the object's turn.
        OrientationCase{"FlipThenTurn", kLeftRed, true, false, 90.f, k20, kRed, kRed, kBlue,
                        kBlue}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::testing
