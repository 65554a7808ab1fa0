// Crash-safe writes: the file is always the old text or the new one.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include "TempDir.h"
#include "engine/platform/Files.h"

namespace {

// The second text is shorter than the first, so an overwrite in place that did not truncate would
// show as leftover characters.
TEST(FilesTest, AtomicWriteReplacesWholeAndLeavesNoTemporary) {
    TempDir dir;
    const std::string path = dir.path + "/save.txt";
    ASSERT_TRUE(engine::files::writeAtomic(path, "old record"));
    ASSERT_TRUE(engine::files::writeAtomic(path, "new"));
    EXPECT_EQ(engine::files::read(path).value(), "new");
    for (const auto& e : std::filesystem::directory_iterator(dir.path)) {
        EXPECT_EQ(e.path().filename(), "save.txt");  // no temporary left
    }
}

TEST(FilesTest, ReadsOnlyBoundedRegularFilesWithoutBlocking) {
    TempDir dir;
    const std::string fifo = dir.path + "/fifo", big = dir.path + "/big", link = dir.path + "/zero";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Twice the limit of 1000 passed below, so the size check has to refuse it.
    std::ofstream(big) << std::string(2000, 'x');
    std::filesystem::create_symlink("/dev/zero", link);
    struct Case {
        std::string path;
        const char* says;
    } cases[] = {
        {fifo, "not a regular file"},  // would block for ever on a blocking open
        {link, "not a regular file"},  // would grow without end
        {dir.path, "not a regular file"},     {big, "larger than 1000 bytes"},
        {dir.path + "/none", "No such file"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(engine::files::read(c.path, &error, 1000)) << c.path;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.path << ": " << error;
    }
    // The limit is inclusive: 2000 bytes pass with a limit of 2000. The error pointer may be null.
    EXPECT_EQ(engine::files::read(big, nullptr, 2000)->size(), 2000u);
}

TEST(FilesTest, TemporaryIsUniqueAndNeverFollowsAPlantedLink) {
    TempDir dir;
    const std::string path = dir.path + "/save.txt", victim = dir.path + "/victim";
    std::ofstream(victim) << "keep me";
    // The names earlier builds and careless guesses would use.
    std::filesystem::create_symlink(victim, path + ".tmp");
    // Six characters after ".tmp." is the shape of a real temporary's name. Opening either link
    // for writing would follow it and overwrite the victim.
    std::filesystem::create_symlink(victim, path + ".tmp.000000");
    ASSERT_TRUE(engine::files::writeAtomic(path, "record"));
    EXPECT_EQ(engine::files::read(victim).value(), "keep me");
    EXPECT_EQ(engine::files::read(path).value(), "record");

    // Two writers at once always leave one whole record.
    std::thread a([&] {
        // The writers differ in both letter and length, so any mixture shows. If they shared a
        // temporary, for example, 3000 a's written over 5000 b's could leave a tail of 2000 b's.
        for (int i = 0; i < 200; ++i) engine::files::writeAtomic(path, std::string(3000, 'a'));
    });
    for (int i = 0; i < 200; ++i) engine::files::writeAtomic(path, std::string(5000, 'b'));
    // The join comes before the read, so no write is still under way when the last record is
    // checked.
    a.join();
    const std::string last = engine::files::read(path).value();
    EXPECT_TRUE(last == std::string(3000, 'a') || last == std::string(5000, 'b'));
}

TEST(FilesTest, StaleTemporariesOfAKilledWriterAreRemoved) {
    TempDir dir;
    const std::string path = dir.path + "/save.txt";
    // Only this name fits: the file's own name, ".tmp." and exactly six characters. The next one
    // has a longer suffix and the third belongs to another file, so both must survive.
    std::ofstream(path + ".tmp.Ab12Cd") << "half";
    std::ofstream(path + ".tmp.notmine-longer") << "other";
    std::ofstream(dir.path + "/other.txt.tmp.Ab12Cd") << "other";
    engine::files::removeStaleTemporaries(path);
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp.Ab12Cd"));
    EXPECT_TRUE(std::filesystem::exists(path + ".tmp.notmine-longer"));
    EXPECT_TRUE(std::filesystem::exists(dir.path + "/other.txt.tmp.Ab12Cd"));
}

TEST(FilesTest, EveryFailingWriteStepKeepsTheOldFileByteForByte) {
    TempDir dir;
    const std::string path = dir.path + "/save.txt";
    ASSERT_TRUE(engine::files::writeAtomic(path, "old record"));
    using engine::files::WriteStep;
    // The steps follow the order of a write: open the temporary, fill it, flush it to disk, rename
    // it over the target. The old file is replaced only by the rename, so a failure at any step
    // has to leave it untouched.
    const std::pair<WriteStep, int> faults[] = {
        {WriteStep::Open, EROFS}, {WriteStep::Open, EACCES}, {WriteStep::Write, ENOSPC},
        {WriteStep::Write, EIO},  {WriteStep::Fsync, EIO},   {WriteStep::Rename, EXDEV},
    };
    for (const auto& [step, err] : faults) {
        engine::files::injectWriteFault(step, err);
        std::string error;
        EXPECT_FALSE(engine::files::writeAtomic(path, "new record", &error));
        EXPECT_EQ(error, std::strerror(err));
        EXPECT_EQ(engine::files::read(path).value(), "old record");
        // One entry means that save.txt is alone in the folder, so the failed step also removed
        // its temporary. The empty braces stand for the end iterator.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path), {}), 1);
    }
    // The fault is set through a free function and is not tied to this test's objects, so it is
    // cleared explicitly before the write that must succeed.
    engine::files::injectWriteFault(WriteStep::None);
    EXPECT_TRUE(engine::files::writeAtomic(path, "new record"));
    EXPECT_EQ(engine::files::read(path).value(), "new record");
}

TEST(FilesTest, SetAsideKeepsTheNewestCopiesBesideTheFile) {
    TempDir dir;
    const std::string path = dir.path + "/save.txt";
    for (const char* stamp : {"20000101-000000", "20000102-000000", "20000103-000000"}) {
        std::ofstream(path + ".damaged-" + stamp) << stamp;
    }
    // This name has no time stamp after the prefix, so it neither counts towards the limit nor
    // gets deleted.
    std::ofstream(path + ".damaged-mine") << "the player's own";
    std::ofstream(path) << "first";
    // 3 Jan 2027, 01:45:00 in the zone the test runs in.
    std::tm when{};
    when.tm_year = 127, when.tm_mon = 0, when.tm_mday = 3, when.tm_hour = 1, when.tm_min = 45;
    // A negative value lets mktime work out whether daylight saving time applies. A fixed 0 could
    // shift the hour in a zone that has it in January, and the expected name would no longer
    // match.
    when.tm_isdst = -1;
    const std::time_t t = std::mktime(&when);
    const auto first = engine::files::setAside(path, t, 3);
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, path + ".damaged-20270103-014500");
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(engine::files::read(*first).value(), "first");
    // The same second again: a name of its own, and the oldest copies go.
    std::ofstream(path) << "second";
    // The suffix keeps the second copy from replacing the first one made in the same second.
    EXPECT_EQ(engine::files::setAside(path, t, 3).value(), *first + "-2");
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.path)) {
        names.insert(e.path().filename().string());
    }
    // Three stamped copies plus two new ones make five. With a limit of 3 the two oldest, of 1 and
    // 2 January 2000, are gone.
    EXPECT_EQ(names, (std::set<std::string>{
                         "save.txt.damaged-20000103-000000", "save.txt.damaged-20270103-014500",
                         "save.txt.damaged-20270103-014500-2", "save.txt.damaged-mine"}));
    std::string error;
    // Setting aside moves the file instead of copying it, so after two calls there is nothing at
    // the path.
    EXPECT_FALSE(engine::files::setAside(path, t, 3, &error)) << "nothing left to set aside";
    EXPECT_NE(error.find("No such file"), std::string::npos) << error;
}

TEST(FilesTest, InjectedReadFaultTellsAPermissionFromOtherFailures) {
    TempDir dir;
    const std::string path = dir.path + "/save.txt";
    std::ofstream(path) << "record";
    for (const auto& [err, denied] : {std::pair{EACCES, true}, {EPERM, true}, {EIO, false}}) {
        engine::files::injectReadFault(err);
        std::string error;
        // Starts at the opposite of the expected answer, so the check passes only if read really
        // sets the flag.
        bool wasDenied = !denied;
        EXPECT_FALSE(engine::files::read(path, &error, 1000, &wasDenied));
        EXPECT_EQ(wasDenied, denied) << error;
        EXPECT_EQ(error, std::strerror(err));
    }
    engine::files::injectReadFault(0);
    // Starts true to prove that a successful read clears the flag.
    bool denied = true;
    EXPECT_EQ(engine::files::read(path, nullptr, 1000, &denied).value(), "record");
    EXPECT_FALSE(denied);
    // Root can read a file whatever its mode bits say, so the check with real permissions runs
    // only for other users.
    if (geteuid() != 0) {
        chmod(path.c_str(), 0);
        EXPECT_FALSE(engine::files::read(path, nullptr, 1000, &denied));
        EXPECT_TRUE(denied) << "a file of mode 000";
    }
}

TEST(FilesTest, LockIsExclusiveAndDroppedWithItsHolder) {
    TempDir dir;
    const std::string path = dir.path + "/.lock";
    engine::files::Lock first, second;
    EXPECT_EQ(first.take(path), engine::files::Lock::Result::Taken);
    // Both locks live in one process, so the lock must also exclude its own process. A classic
    // fcntl record lock belongs to the whole process and would let the second one through.
    EXPECT_EQ(second.take(path), engine::files::Lock::Result::Busy);
    first.release();
    EXPECT_EQ(second.take(path), engine::files::Lock::Result::Taken);
    std::string error;
    // The first lock was released above, so this result comes from the missing folder. Unavailable
    // means that the lock file could not be used at all, while Busy means that someone else holds
    // it.
    EXPECT_EQ(first.take(dir.path + "/none/.lock", &error),
              engine::files::Lock::Result::Unavailable);
    EXPECT_FALSE(error.empty());
}

TEST(FilesTest, WriteIntoAMissingFolderFailsWithTheReason) {
    TempDir dir;
    std::string error;
    // The write does not create missing folders; the caller gets the system's reason instead.
    EXPECT_FALSE(engine::files::writeAtomic(dir.path + "/none/save.txt", "x", &error));
    EXPECT_NE(error.find("No such file"), std::string::npos) << error;
}

TEST(FilesTest, FailedWriteKeepsTheOldFileAndSaysWhy) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    TempDir dir;
    const std::string path = dir.path + "/save.txt";
    ASSERT_TRUE(engine::files::writeAtomic(path, "old record"));
    // Without write permission on the folder no temporary can be created in it, while the existing
    // file stays readable.
    chmod(dir.path.c_str(), 0500);
    std::string error;
    EXPECT_FALSE(engine::files::writeAtomic(path, "new", &error));
    // Write permission has to come back, or nothing in the folder could be deleted afterwards.
    chmod(dir.path.c_str(), 0700);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(engine::files::read(path).value(), "old record");
}

}  // namespace
