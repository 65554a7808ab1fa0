// The window's letterbox: the game's picture at the largest scale that fits, centred, and window
// positions mapped back to game pixels through the same transform.

#include <gtest/gtest.h>

#include "app/WindowFit.h"

namespace {

using app::fitWindow;
using app::onPicture;
using app::toGame;

TEST(WindowFitTest, PictureIsTheLargestCentredFitWithBarsOnTheSidesLeftOver) {
    const struct {
        const char* window;
        int w, h;
        engine::Viewport picture;
    } cases[] = {
        {"as started", 450, 900, {0, 0, 450, 900}},
        {"wider: bars left and right", 800, 900, {175, 0, 450, 900}},
        {"taller: bars above and below", 450, 1200, {0, 150, 450, 900}},
        {"twice as large", 900, 1800, {0, 0, 900, 1800}},
        {"fullscreen 1920x1080", 1920, 1080, {690, 0, 540, 1080}},
        {"odd leftover", 451, 900, {0, 0, 450, 900}},
        {"shrunk to nearly nothing", 3, 1, {1, 0, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        const app::WindowFit fit = fitWindow(450, 900, c.w, c.h);
        EXPECT_EQ(fit.picture.x, c.picture.x);
        EXPECT_EQ(fit.picture.y, c.picture.y);
        EXPECT_EQ(fit.picture.width, c.picture.width);
        EXPECT_EQ(fit.picture.height, c.picture.height);
        EXPECT_EQ(fit.gameWidth, 450);
        EXPECT_EQ(fit.gameHeight, 900);
    }
}

TEST(WindowFitTest, TheWindowOpensAtTheLargestHalfAsWideSizeWithinMostOfTheUsableHeight) {
    const struct {
        const char* display;
        int usableW, usableH;
        int width, height;
    } cases[] = {
        {"1080p less a panel", 1920, 1040, 442, 884},
        // A high-density screen gets a window as large for the eye, not a small one.
        {"2160p at 192 dpi, less a panel", 3840, 2112, 897, 1794},
        {"1440p", 2560, 1440, 612, 1224},
        {"portrait, narrower than half its height", 600, 1900, 600, 1200},
        {"small", 320, 480, 204, 408},
        {"unknown", 0, 0, 450, 900},
        {"unknown height", 1920, -1, 450, 900},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.display);
        const app::WindowSize got = app::openingWindowSize(c.usableW, c.usableH);
        EXPECT_EQ(got.width, c.width);
        EXPECT_EQ(got.height, c.height);
        EXPECT_EQ(got.height, 2 * got.width);
    }
}

TEST(WindowFitTest, WindowPositionsMapToGamePixelsAndBarsHitNothing) {
    // 450 x 900 drawn at 1.5x: 675 x 1350, in a wider window (bars left and right) and in a
    // taller one (bars above and below).
    const app::WindowFit wide = fitWindow(450, 900, 1000, 1350);
    const app::WindowFit tall = fitWindow(450, 900, 675, 1500);
    ASSERT_EQ(wide.picture.x, 162);
    ASSERT_EQ(tall.picture.y, 75);
    const struct {
        const char* where;
        const app::WindowFit& fit;
        float x, y;
        bool onPicture;
        float gameX, gameY;
    } cases[] = {
        {"the picture's top-left corner", wide, 162.f, 0.f, true, 0.f, 900.f},
        {"its centre", wide, 162.f + 337.5f, 675.f, true, 225.f, 450.f},
        {"just inside its bottom-right", wide, 836.9f, 1349.9f, true, 449.93f, 0.07f},
        {"the left bar", wide, 100.f, 675.f, false, -41.33f, 450.f},
        {"the right bar", wide, 900.f, 675.f, false, 492.f, 450.f},
        {"the top bar", tall, 300.f, 40.f, false, 200.f, 923.33f},
        {"the bottom bar", tall, 300.f, 1460.f, false, 200.f, -23.33f},
        {"just below the top bar", tall, 300.f, 75.f, true, 200.f, 900.f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        EXPECT_EQ(onPicture(c.fit, c.x, c.y), c.onPicture);
        const engine::Vec2 g = toGame(c.fit, c.x, c.y);
        EXPECT_NEAR(g.x, c.gameX, 0.02f);
        EXPECT_NEAR(g.y, c.gameY, 0.02f);
        // A bar maps outside the game's screen, where no button lies.
        const bool inside = g.x >= 0.f && g.x < 450.f && g.y > 0.f && g.y <= 900.f;
        EXPECT_EQ(inside, c.onPicture);
    }
}

}  // namespace
