// Sliced and tiled pictures: which pixels of the picture go where in the drawn rectangle.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/PictureLayout.h"

namespace engine {
namespace {

constexpr float kEps = 1e-4f;

// The pieces cover the rectangle once: they stay inside it and their areas add up to it.
void expectCoversOnce(const std::vector<PicturePiece>& pieces, Vec2 size) {
    float area = 0.f;
    for (const PicturePiece& p : pieces) {
        EXPECT_GE(p.min.x, -size.x / 2.f - kEps);
        EXPECT_GE(p.min.y, -size.y / 2.f - kEps);
        EXPECT_LE(p.max.x, size.x / 2.f + kEps);
        EXPECT_LE(p.max.y, size.y / 2.f + kEps);
        EXPECT_GT(p.source.w, 0);
        EXPECT_GT(p.source.h, 0);
        area += (p.max.x - p.min.x) * (p.max.y - p.min.y);
    }
    EXPECT_NEAR(area, size.x * size.y, 1e-3f * size.x * size.y);
}

// A 32 x 96 picture at 32 pixels a unit: one unit wide, three tall.
TEST(SlicedPictureTest, BordersKeepTheirSizeAndTheMiddleStretches) {
    const auto pieces = slicedPieces(32, 96, {32.f, 32.f}, {0.f, 1.f, 0.f, 1.f}, {2.f, 10.f});
    ASSERT_EQ(pieces.size(), 3u);
    // Bottom up: the picture's last 32 rows along the bottom unit, its middle rows over 8 units,
    // its first rows along the top unit; each as wide as the rectangle.
    const SDL_Rect sources[] = {{0, 64, 32, 32}, {0, 32, 32, 32}, {0, 0, 32, 32}};
    const float edges[] = {-5.f, -4.f, 4.f, 5.f};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(pieces[i].source.y, sources[i].y) << i;
        EXPECT_EQ(pieces[i].source.h, sources[i].h) << i;
        EXPECT_EQ(pieces[i].source.w, 32) << i;
        EXPECT_FLOAT_EQ(pieces[i].min.y, edges[i]) << i;
        EXPECT_FLOAT_EQ(pieces[i].max.y, edges[i + 1]) << i;
        EXPECT_FLOAT_EQ(pieces[i].min.x, -1.f) << i;
        EXPECT_FLOAT_EQ(pieces[i].max.x, 1.f) << i;
    }
}

TEST(SlicedPictureTest, CoversTheRectangleOnceAtAnySize) {
    struct Case {
        Borders borders;
        Vec2 size;
        size_t pieces;
    };
    const Case cases[] = {
        {{0.25f, 1.f, 0.25f, 1.f}, {6.f, 20.f}, 9u},  // nine pieces
        {{0.f, 1.f, 0.f, 1.f}, {0.3f, 2.5f}, 3u},     // narrower and shorter than the picture
        {{0.f, 1.f, 0.f, 1.f}, {2.f, 1.f}, 2u},       // shorter than the borders: no middle
        {{0.f, 1.5f, 0.f, 1.5f}, {2.f, 9.f}, 2u},     // borders take the whole picture
        {{0.f, 0.f, 0.f, 0.f}, {4.f, 4.f}, 1u},       // no borders: a plain stretch
        {{0.f, 5.f, 0.f, 5.f}, {1.f, 4.f}, 1u},       // a border beyond the picture takes it all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.size.x << "x" << c.size.y);
        const auto pieces = slicedPieces(32, 96, {32.f, 32.f}, c.borders, c.size);
        EXPECT_EQ(pieces.size(), c.pieces);
        expectCoversOnce(pieces, c.size);
    }
}

TEST(SlicedPictureTest, ARectangleShorterThanTheBordersSharesItBetweenThem) {
    // Borders of 2 and 1 units over 1.5: two thirds and one third.
    const auto pieces = slicedPieces(32, 96, {32.f, 32.f}, {0.f, 2.f, 0.f, 1.f}, {1.f, 1.5f});
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_FLOAT_EQ(pieces[0].max.y - pieces[0].min.y, 1.f);
    EXPECT_FLOAT_EQ(pieces[1].max.y - pieces[1].min.y, 0.5f);
    EXPECT_EQ(pieces[0].source.h, 64);
    EXPECT_EQ(pieces[1].source.h, 32);
}

TEST(SlicedPictureTest, NothingForAnEmptyPictureOrRectangle) {
    EXPECT_TRUE(slicedPieces(0, 96, {32.f, 32.f}, {}, {1.f, 1.f}).empty());
    EXPECT_TRUE(slicedPieces(32, 96, {0.f, 32.f}, {}, {1.f, 1.f}).empty());
    EXPECT_TRUE(slicedPieces(32, 96, {32.f, 32.f}, {}, {0.f, 1.f}).empty());
    EXPECT_TRUE(slicedPieces(32, 96, {32.f, NAN}, {}, {1.f, 1.f}).empty());
}

TEST(TiledPictureTest, WholeCopiesFromTheBottomLeftTheLastOnesCut) {
    // Copies of 1 x 1 over 2.5 x 1.25: three columns, two rows.
    const auto pieces = tiledPieces(32, 32, {1.f, 1.f}, {2.5f, 1.25f});
    ASSERT_EQ(pieces.size(), 6u);
    expectCoversOnce(pieces, {2.5f, 1.25f});
    // The bottom row first, left to right.
    EXPECT_FLOAT_EQ(pieces[0].min.x, -1.25f);
    EXPECT_FLOAT_EQ(pieces[0].min.y, -0.625f);
    EXPECT_EQ(pieces[0].source.w, 32);
    EXPECT_EQ(pieces[0].source.h, 32);
    // The last column shows the left half of the picture.
    EXPECT_EQ(pieces[2].source.x, 0);
    EXPECT_EQ(pieces[2].source.w, 16);
    EXPECT_FLOAT_EQ(pieces[2].max.x - pieces[2].min.x, 0.5f);
    // The cut top row shows the bottom quarter of the picture: its last 8 rows.
    EXPECT_EQ(pieces[3].source.y, 24);
    EXPECT_EQ(pieces[3].source.h, 8);
    EXPECT_FLOAT_EQ(pieces[3].max.y, 0.625f);
}

TEST(TiledPictureTest, ExactMultiplesNeedNoCutAndOddTilesStayWhole) {
    // The star field's case: a tile of 95 x 126 from copies a quarter of it.
    const auto pieces = tiledPieces(570, 756, {47.5f, 63.f}, {95.f, 126.f});
    ASSERT_EQ(pieces.size(), 4u);
    for (const PicturePiece& p : pieces) {
        EXPECT_EQ(p.source.x, 0);
        EXPECT_EQ(p.source.y, 0);
        EXPECT_EQ(p.source.w, 570);
        EXPECT_EQ(p.source.h, 756);
    }
    expectCoversOnce(pieces, {95.f, 126.f});
}

TEST(TiledPictureTest, AMistakenTinyTileIsStretchedOnceAndNoTileIsNothing) {
    const auto stretched = tiledPieces(32, 32, {0.001f, 0.001f}, {100.f, 100.f});
    ASSERT_EQ(stretched.size(), 1u);
    EXPECT_EQ(stretched[0].source.w, 32);
    expectCoversOnce(stretched, {100.f, 100.f});
    EXPECT_EQ(tiledPieces(32, 32, {0.f, 1.f}, {2.f, 2.f}).size(), 1u);
    EXPECT_TRUE(tiledPieces(32, 32, {1.f, 1.f}, {0.f, 2.f}).empty());
}

}  // namespace
}  // namespace engine
