/*
 * Writes small pictures into a folder of the test's own, points the shared sprite library at it
 * and checks what comes back: pointers, world sizes, the density chosen and the warnings logged.
 * The sprites then go into a scene whose screenshot is read, or into a texture cache, to see what
 * stays decoded. The library is shared by the whole process, so it is pointed at "assets" again
 * once a test has run through. Tests that write density folders call rescan() before their first
 * lookup. The last test draws nothing and compares the sizes of the game's own pictures across
 * densities.
 */
#include <fstream>

#include "RenderFixture.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureCache.h"

namespace engine::testing {
namespace {

// Counts the logged warnings that contain the fragment. The fixture clears the log before each
// test, so warnings of earlier tests do not count.
int warningsAbout(const std::string& fragment) {
    int n = 0;
    for (const LogLine& l : Log::lines()) {
        if (l.level == LogLevel::Warning && l.text.find(fragment) != std::string::npos) ++n;
    }
    return n;
}

// An asset folder of the test's own (tests run in parallel processes), removed afterwards.
class AssetFolder {
public:
    // Needs a running test, since GoogleTest has no current test info outside one. Process id and
    // test name together keep the folder apart from those of other tests.
    AssetFolder()
        : dir_(std::filesystem::path(::testing::TempDir()) /
               ("render-assets-" + std::to_string(::getpid()) + "-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()))) {
        // Clears what an earlier run with the same process id may have left behind.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "images");
        SpriteLibrary::shared().setAssetDir(dir_.string());
    }
    ~AssetFolder() {
        // The library outlives this object, so both settings are put back before the folder it
        // reads from is deleted.
        SpriteLibrary::shared().setScreenPixelsPerUnit(0.f);
        SpriteLibrary::shared().setAssetDir("assets");
        std::filesystem::remove_all(dir_);
    }
    // images/<density>/<name>.png, or images/<name>.png without a density.
    std::string image(const std::string& name, int density = 0) const {
        auto folder = dir_ / "images";
        if (density > 0) folder /= std::to_string(density);
        // Made here so that a caller can write to the returned path at once.
        std::filesystem::create_directories(folder);
        return (folder / (name + ".png")).string();
    }
    // A plain picture of w x h pixels.
    void picture(const std::string& name, int w, int h, Rgb colour, int density = 0) const {
        SDL_Surface* png = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(png, nullptr, SDL_MapRGBA(png->format, colour.r, colour.g, colour.b, 255));
        // ASSERT macros return from the function they stand in, so this helper has to return void.
        ASSERT_EQ(IMG_SavePNG(png, image(name, density).c_str()), 0);
        SDL_FreeSurface(png);
    }
    // Makes the library read the folder's density folders afresh.
    void rescan() const { SpriteLibrary::shared().setAssetDir(dir_.string()); }

private:
    std::filesystem::path dir_;
};

TEST_F(RenderTest, PicturesLoadByNameAtThirtyTwoPixelsPerUnit) {
    AssetFolder assets;
    assets.picture("Loaded", 64, 96, kGreen);

    const Sprite* loaded = SpriteLibrary::shared().get("Loaded");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->name(), "Loaded");
    // 64 x 96 pixels at 32 per unit make 2 x 3 units.
    EXPECT_FLOAT_EQ(loaded->size().x, 2.f);
    EXPECT_FLOAT_EQ(loaded->size().y, 3.f);
    EXPECT_EQ(SpriteLibrary::shared().get("Loaded"), loaded);  // cached, same pointer

    load([&](Scene& s) {
        GameObject& o = s.createObject("Loaded");
        o.transform().setLocalScale({4.f, 4.f, 1.f});  // 8 x 12 units
        o.addComponent<SpriteRenderer>().sprite = loaded;
    });
    Shot shot = shoot();
    // The sprite reaches 4 units sideways and 6 up from the centre: (3.5, 5.5) lies just inside,
    // while 4.5 across and 6.5 up lie just outside.
    EXPECT_TRUE(near(shot.at(3.5f, 5.5f), kGreen));
    EXPECT_TRUE(near(shot.at(4.5f, 0.f), kBackground));
    EXPECT_TRUE(near(shot.at(0.f, 6.5f), kBackground));
}

TEST_F(RenderTest, MissingOrDamagedPictureWarnsOnceAndDrawsNothing) {
    AssetFolder assets;
    std::ofstream(assets.image("Damaged")) << "not a picture";
    {
        // A valid header over pixels that do not decode: found, but nothing to draw.
        const unsigned char header[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13,
                                        'I',  'H', 'D', 'R', 0,    0,    0,    8,    0, 0, 0, 8};
        std::ofstream(assets.image("Truncated"), std::ios::binary)
            .write(reinterpret_cast<const char*>(header), sizeof header);
    }
    for (const char* name : {"NoSuchPicture", "Damaged"}) {
        EXPECT_EQ(SpriteLibrary::shared().get(name), nullptr) << name;
        // The second lookup has to give null again without a second warning, hence the count of 1
        // below. The name is searched for with its quotes, so that it matches as a whole.
        EXPECT_EQ(SpriteLibrary::shared().get(name), nullptr) << name;
        EXPECT_EQ(warningsAbout("\"" + std::string(name) + "\""), 1) << name;
    }
    const Sprite* truncated = SpriteLibrary::shared().get("Truncated");
    ASSERT_NE(truncated, nullptr);
    // 8 pixels at 32 per unit. The size is known although the pixels cannot be decoded, so this
    // lookup gives a sprite where the two above give null.
    EXPECT_FLOAT_EQ(truncated->size().x, 0.25f);
    load([&](Scene& s) {
        // One sprite pointer is null, the other has a size but no pixels; neither may leave a mark
        // or stop the frame.
        for (const char* name : {"NoSuchPicture", "Truncated"}) {
            GameObject& o = s.createObject(name);
            o.transform().setLocalScale({10.f, 10.f, 1.f});
            o.addComponent<SpriteRenderer>().sprite = SpriteLibrary::shared().get(name);
        }
    });
    EXPECT_EQ(shoot().inkIn(0.f, 0.f, 8.f, 8.f), 0);
    // A second frame meets the undecodable picture again and must not add a second warning.
    EXPECT_EQ(shoot().inkIn(0.f, 0.f, 8.f, 8.f), 0);
    EXPECT_EQ(warningsAbout("\"Truncated\""), 1);
}

TEST_F(RenderTest, TheDensityNearestAboveTheScreensNeedIsReadAndSizesStayInWorldUnits) {
    AssetFolder assets;
    // The same 2 x 1 unit picture at three densities, each in its own colour.
    assets.picture("Card", 16, 8, kRed, 8);
    assets.picture("Card", 32, 16, kGreen, 16);
    assets.picture("Card", 48, 24, kBlue, 24);
    assets.picture("OnlyFlat", 64, 32, kGreen);  // kept without densities: 32 per unit
    // The density folders were written after the constructor had set the asset folder, so the
    // library has to read them again.
    assets.rescan();
    auto& library = SpriteLibrary::shared();
    EXPECT_EQ(library.densities(), (std::vector<int>{8, 16, 24}));

    const Sprite* card = library.get("Card");
    ASSERT_NE(card, nullptr);
    // The lowest density that meets the screen's need is chosen: 7.1 gives 8, and 17.1 gives 24. A
    // hair above a density still counts as met, so 16.005 stays at 16. A need beyond the largest,
    // 40, and a need of 0 both give the largest, 24.
    const struct {
        float screen;
        int density;
    } cases[] = {{7.1f, 8},   {8.f, 8},    {15.2f, 16}, {16.005f, 16},
                 {17.1f, 24}, {22.9f, 24}, {40.f, 24},  {0.f, 24}};
    for (const auto& c : cases) {
        library.setScreenPixelsPerUnit(c.screen);
        EXPECT_EQ(library.density(), c.density) << c.screen;
        EXPECT_EQ(library.get("Card"), card) << "same pointer at " << c.screen;
        // The pixels change behind an unchanged pointer: at 15.2 the card is 32 pixels wide, at
        // 17.1 it is 48, and both times it measures 2 units.
        EXPECT_EQ(card->pixelWidth(), 2 * c.density) << c.screen;
        EXPECT_FLOAT_EQ(card->size().x, 2.f) << c.screen;
        EXPECT_FLOAT_EQ(card->size().y, 1.f) << c.screen;
        EXPECT_FLOAT_EQ(library.get("OnlyFlat")->size().x, 2.f) << c.screen;
    }

    // 12 lies between 8 and 16, so the green picture is due. Scaled by 4, the card covers 8 x 4
    // units and ends at x = 4, between the two points sampled below.
    library.setScreenPixelsPerUnit(12.f);
    load([&](Scene& s) {
        GameObject& o = s.createObject("Card");
        o.transform().setLocalScale({4.f, 4.f, 1.f});
        o.addComponent<SpriteRenderer>().sprite = card;
    });
    Shot shot = shoot();
    EXPECT_TRUE(near(shot.at(3.5f, 1.5f), kGreen));  // the 16 per unit picture
    EXPECT_TRUE(near(shot.at(4.5f, 0.f), kBackground));
}

TEST_F(RenderTest, PixelsAreDecodedWhenFirstDrawnAndHeldOnlyByTheirTexture) {
    AssetFolder assets;
    assets.picture("Shown", 32, 32, kRed, 16);
    assets.picture("Hidden", 32, 32, kGreen, 16);
    assets.picture("Left", 32, 32, kBlue, 16);
    assets.rescan();
    auto& library = SpriteLibrary::shared();
    const Sprite* shown = library.get("Shown");
    const Sprite* hidden = library.get("Hidden");
    const Sprite* left = library.get("Left");
    EXPECT_FALSE(shown->loaded());  // looked up, not decoded

    load([&](Scene& s) {
        s.createObject("Shown").addComponent<SpriteRenderer>().sprite = shown;
        GameObject& panel = s.createObject("Panel");
        panel.addComponent<SpriteRenderer>().sprite = hidden;
        panel.setActive(false);
        // Created last at the same place as "Shown", so it is the one seen at (0, 0), which is why
        // the shots below expect blue.
        s.createObject("Left").addComponent<SpriteRenderer>().sprite = left;
    });
    // Drawn, each picture is held once: by its texture, the decoded pixels freed (the
    // pictures the program made itself stay).
    const size_t made = library.pixelBytes();
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    {
        // Lives in a block of its own so that its textures are gone before the renderer is
        // destroyed.
        TextureCache textures(renderer);
        // Decodes the picture, makes the texture and drops the pixels again, so that both loaded()
        // and the byte count are back where they were.
        ASSERT_NE(textures.get(*shown), nullptr);
        EXPECT_FALSE(shown->loaded());
        EXPECT_EQ(library.pixelBytes(), made);
        EXPECT_EQ(textures.get(*shown), textures.get(*shown));  // not read again
        EXPECT_FALSE(shown->loaded());
        // A renderer of its own (a screenshot's) reads them again for its texture.
        EXPECT_TRUE(near(shoot().at(0.f, 0.f), kBlue));
        EXPECT_FALSE(shown->loaded());
        EXPECT_FALSE(left->loaded());
        EXPECT_FALSE(hidden->loaded());  // a hidden panel costs nothing until it shows
        EXPECT_EQ(library.pixelBytes(), made);
        // Let go by the scenes, the picture's texture goes at the next sweep.
        load(
            [&](Scene& s) { s.createObject("Left").addComponent<SpriteRenderer>().sprite = left; });
        textures.sweep();
        // The cache was only ever asked for "Shown", which the new scene no longer uses, so
        // nothing is left in it.
        EXPECT_EQ(textures.size(), 0u);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);

    // Shown again, a freed picture is read anew.
    EXPECT_TRUE(near(shoot().at(0.f, 0.f), kBlue));
}

// Art added to the game keeps its world size at every density it is built at, to the pixel
// each density rounds it to.
TEST(GameArtTest, EveryPictureHasTheSameWorldSizeAtEveryDensity) {
    auto& library = SpriteLibrary::shared();
    library.setAssetDir(GLOWCRATER_ASSET_DIR);
    // With a single density there would be nothing to compare.
    ASSERT_GE(library.densities().size(), 2u);
    const std::string first =
        std::string(GLOWCRATER_ASSET_DIR) + "/images/" + std::to_string(library.densities()[0]);
    int pictures = 0;
    // The names come from the first density's folder, and each must be found as a .webp file in
    // every density folder.
    for (const auto& entry : std::filesystem::directory_iterator(first)) {
        const std::string name = entry.path().stem().string();
        std::vector<Vec2> sizes;
        for (int d : library.densities()) {
            int w = 0, h = 0;
            const std::string path = std::string(GLOWCRATER_ASSET_DIR) + "/images/" +
                                     std::to_string(d) + "/" + name + ".webp";
            ASSERT_TRUE(Sprite::readPictureSize(path, w, h)) << path;
            sizes.push_back({static_cast<float>(w) / d, static_cast<float>(h) / d});
        }
        const float top = static_cast<float>(library.densities().back());
        for (size_t i = 0; i < sizes.size(); ++i) {
            const Vec2 s = sizes[i];
            // Each size may be off by half a pixel of its own density, and the reference by half a
            // pixel of the top one. For densities 16 and 24 that is 0.031 + 0.021, about 0.052
            // units. A picture 2.1 units wide becomes 34 and 50 pixels, or 2.125 and 2.083 units,
            // which is within it.
            const float slack = 0.5f / library.densities()[i] + 0.5f / top + 1e-4f;
            EXPECT_NEAR(s.x, sizes.back().x, slack) << name;
            EXPECT_NEAR(s.y, sizes.back().y, slack) << name;
        }
        ++pictures;
    }
    // Keeps the test from passing on a nearly empty folder.
    EXPECT_GT(pictures, 100);
    library.setAssetDir("assets");
}

}  // namespace
}  // namespace engine::testing
