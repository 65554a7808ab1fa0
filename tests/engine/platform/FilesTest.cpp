// Crash-safe writes: the file is always the old text or the new one.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "TempDir.h"
#include "engine/platform/Files.h"

namespace {

TEST(FilesTest, AtomicWriteReplacesWholeAndLeavesNoTemporary) {
    TempDir dir;
    const std::string path = dir.path + "/save.txt";
    ASSERT_TRUE(engine::files::writeAtomic(path, "old record"));
    ASSERT_TRUE(engine::files::writeAtomic(path, "new"));
    EXPECT_EQ(engine::files::read(path).value(), "new");
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST(FilesTest, WriteIntoAMissingFolderFailsWithTheReason) {
    TempDir dir;
    std::string error;
    EXPECT_FALSE(engine::files::writeAtomic(dir.path + "/none/save.txt", "x", &error));
    EXPECT_NE(error.find("No such file"), std::string::npos) << error;
}

TEST(FilesTest, FailedWriteKeepsTheOldFileAndSaysWhy) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    TempDir dir;
    const std::string path = dir.path + "/save.txt";
    ASSERT_TRUE(engine::files::writeAtomic(path, "old record"));
    chmod(dir.path.c_str(), 0500);
    std::string error;
    EXPECT_FALSE(engine::files::writeAtomic(path, "new", &error));
    chmod(dir.path.c_str(), 0700);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(engine::files::read(path).value(), "old record");
}

}  // namespace
