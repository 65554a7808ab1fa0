#include <fstream>

#include "RenderFixture.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"

namespace engine::testing {
namespace {

int warningsAbout(const std::string& fragment) {
    int n = 0;
    for (const LogLine& l : Log::lines()) {
        if (l.level == LogLevel::Warning && l.text.find(fragment) != std::string::npos) ++n;
    }
    return n;
}

// An asset folder of its own, removed afterwards.
class AssetFolder {
public:
    AssetFolder() : dir_(std::filesystem::path(::testing::TempDir()) / "render-assets") {
        std::filesystem::create_directories(dir_ / "images");
        SpriteLibrary::shared().setAssetDir(dir_.string());
    }
    ~AssetFolder() {
        SpriteLibrary::shared().setAssetDir("assets");
        std::filesystem::remove_all(dir_);
    }
    std::string image(const std::string& name) const {
        return (dir_ / "images" / (name + ".png")).string();
    }

private:
    std::filesystem::path dir_;
};

TEST_F(RenderTest, PicturesLoadByNameAtThirtyTwoPixelsPerUnit) {
    AssetFolder assets;
    SDL_Surface* png = SDL_CreateRGBSurfaceWithFormat(0, 64, 96, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(png, nullptr, SDL_MapRGBA(png->format, 0, 255, 0, 255));
    ASSERT_EQ(IMG_SavePNG(png, assets.image("Loaded").c_str()), 0);
    SDL_FreeSurface(png);

    const Sprite* loaded = SpriteLibrary::shared().get("Loaded");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->name(), "Loaded");
    EXPECT_FLOAT_EQ(loaded->size().x, 2.f);
    EXPECT_FLOAT_EQ(loaded->size().y, 3.f);
    EXPECT_EQ(SpriteLibrary::shared().get("Loaded"), loaded);  // cached, same pointer

    load([&](Scene& s) {
        GameObject& o = s.createObject("Loaded");
        o.transform().setLocalScale({4.f, 4.f, 1.f});  // 8 x 12 units
        o.addComponent<SpriteRenderer>().sprite = loaded;
    });
    Shot shot = shoot();
    EXPECT_TRUE(near(shot.at(3.5f, 5.5f), kGreen));
    EXPECT_TRUE(near(shot.at(4.5f, 0.f), kBackground));
    EXPECT_TRUE(near(shot.at(0.f, 6.5f), kBackground));
}

TEST_F(RenderTest, MissingOrDamagedPictureWarnsOnceAndDrawsNothing) {
    AssetFolder assets;
    std::ofstream(assets.image("Damaged")) << "not a picture";
    for (const char* name : {"NoSuchPicture", "Damaged"}) {
        EXPECT_EQ(SpriteLibrary::shared().get(name), nullptr) << name;
        EXPECT_EQ(SpriteLibrary::shared().get(name), nullptr) << name;
        EXPECT_EQ(warningsAbout(name), 1) << name;
    }
    load([&](Scene& s) {
        GameObject& o = s.createObject("Missing");
        o.transform().setLocalScale({10.f, 10.f, 1.f});
        o.addComponent<SpriteRenderer>().sprite = SpriteLibrary::shared().get("NoSuchPicture");
    });
    EXPECT_EQ(shoot().inkIn(0.f, 0.f, 8.f, 8.f), 0);
}

}  // namespace
}  // namespace engine::testing
