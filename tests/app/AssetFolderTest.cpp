// Where the game looks for its assets, and what counts as a whole set.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/AssetFolder.h"

namespace {

namespace fs = std::filesystem;

TEST(AssetFolderTest, BuildFolderThenInstalledShareUnlessOverridden) {
    using V = std::vector<std::string>;
    EXPECT_EQ(app::assetCandidates(nullptr, "/opt/gc/bin/"),
              (V{"/opt/gc/bin/assets", "/opt/gc/share/glowcrater"}));
    EXPECT_EQ(app::assetCandidates("", "/home/p/build/"),
              (V{"/home/p/build/assets", "/home/p/share/glowcrater"}));
    // An explicit folder is the only one tried, so a wrong one is reported.
    EXPECT_EQ(app::assetCandidates("/elsewhere", "/opt/gc/bin/"), (V{"/elsewhere"}));
    EXPECT_EQ(app::assetCandidates(nullptr, ""), V{});
}

TEST(AssetFolderTest, AWholeSetNeedsTheFontPicturesAndSounds) {
    // Per process: other builds' tests run at the same time on this machine.
    const fs::path root =
        fs::temp_directory_path() / ("glowcrater-assets-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "fonts");
    EXPECT_FALSE(app::holdsAssets(root.string()));
    std::ofstream(root / "fonts" / "Quicksand-Bold.ttf") << "font";
    fs::create_directories(root / "images");
    EXPECT_FALSE(app::holdsAssets(root.string()));  // no sounds yet
    fs::create_directories(root / "sounds");
    EXPECT_TRUE(app::holdsAssets(root.string()));
    fs::remove(root / "fonts" / "Quicksand-Bold.ttf");
    EXPECT_FALSE(app::holdsAssets(root.string()));
    EXPECT_FALSE(app::holdsAssets((root / "missing").string()));
    fs::remove_all(root);
}

}  // namespace
