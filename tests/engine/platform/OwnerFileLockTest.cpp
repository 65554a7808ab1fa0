// The lock where flock is not to be had: an owner file naming its process, taken over only
// once that process is gone.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "TempDir.h"
#include "engine/platform/Files.h"
#include "engine/platform/OwnerFile.h"

namespace {
using engine::files::Lock;
namespace owner_file = engine::files::owner_file;

// flock fails as it does on a file system without it, for the test's length.
struct NoFlock {
    // The fault is set through a global hook, so it reaches every Lock used in this process while
    // the object lives.
    explicit NoFlock(int error) { engine::files::injectLockFault(error); }
    ~NoFlock() { engine::files::injectLockFault(0); }
};

class OwnerFileLockTest : public ::testing::Test {
protected:
    std::string lockPath() const { return dir.path + "/.lock"; }
    // Lock itself names the owner file, so the tests hold no second copy of the naming rule.
    std::string ownerPath() const { return Lock::ownerFileOf(lockPath()); }
    // An owner file that cannot be read gives the same empty text as an empty one; tests that care
    // about the difference ask exists() as well.
    std::string ownerText() const { return engine::files::read(ownerPath()).value_or(""); }
    // The temporary stream closes at the end of the statement, so the text is in the file before a
    // lock looks at it. An older mark is overwritten.
    void plant(const std::string& text) const { std::ofstream(ownerPath()) << text; }

    // A pid that was a process a moment ago and is no more.
    static long deadPid() {
        // The child leaves by _exit, so the copied test program runs no exit handlers and flushes
        // no output twice.
        const pid_t child = fork();
        if (child == 0) _exit(0);
        // Reaping matters: until it is waited for, an ended child is a zombie and its pid still
        // counts as existing.
        waitpid(child, nullptr, 0);
        return child;
    }

    TempDir dir;
};

// Whether a second process, with flock failing there too, gets the lock this one holds.
Lock::Result takenInAnotherProcess(const std::string& path) {
    // The child's answer comes back through the pipe as one byte, the Result cast to char.
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return Lock::Result::Unavailable;
    const pid_t child = fork();
    if (child == 0) {
        // Set here and not left to the caller, as the folder and link test injects no fault in the
        // parent.
        engine::files::injectLockFault(ENOLCK);
        Lock lock;
        const char result = static_cast<char>(lock.take(path));
        // _exit runs no destructors, so a lock the child did get is not released by its Lock. The
        // owner file then names a process that has ended, and the next taker has to take it over.
        _exit(write(pipeFds[1], &result, 1) == 1 ? 0 : 1);
    }
    // With the parent's write end closed, a child that dies without answering gives end of file;
    // otherwise the read below would wait forever.
    close(pipeFds[1]);
    // Stays Unavailable if nothing is read, so a silent child passes for neither Taken nor Busy.
    char result = static_cast<char>(Lock::Result::Unavailable);
    if (read(pipeFds[0], &result, 1) != 1) ADD_FAILURE() << "the other process did not answer";
    close(pipeFds[0]);
    waitpid(child, nullptr, 0);
    return static_cast<Lock::Result>(result);
}

TEST_F(OwnerFileLockTest, WithoutFlockTheOwnerFileKeepsASecondCopyOut) {
    for (int error : {ENOLCK, EOPNOTSUPP, EINVAL}) {
        // Declared outside the inner block so that flock still fails while the locks in it are
        // destroyed.
        NoFlock noFlock(error);
        {
            // second still holds the lock when the block ends, so the check after it tests the
            // destructor, while first tests release().
            Lock first, second;
            ASSERT_EQ(first.take(lockPath()), Lock::Result::Taken) << error;
            EXPECT_TRUE(first.byOwnerFile());
            EXPECT_EQ(owner_file::parseMark(ownerText()), owner_file::thisProcess()) << error;
            // The owner file names this very process, yet a second Lock in it is refused: the lock
            // belongs to the object, not to the process.
            EXPECT_EQ(second.take(lockPath()), Lock::Result::Busy) << error;
            EXPECT_EQ(takenInAnotherProcess(lockPath()), Lock::Result::Busy) << error;
            first.release();
            EXPECT_FALSE(engine::files::exists(ownerPath())) << error;
            EXPECT_EQ(second.take(lockPath()), Lock::Result::Taken) << error;
        }
        // Its holder's end removes it.
        EXPECT_FALSE(engine::files::exists(ownerPath())) << error;
        EXPECT_EQ(takenInAnotherProcess(lockPath()), Lock::Result::Taken) << error;
    }
}

// No fault is injected in this process: what stands at the lock path is by itself enough to make
// the lock use the owner file.
TEST_F(OwnerFileLockTest, AFolderOrALinkAtTheLockPathIsNeitherUsedNorFollowed) {
    const std::string target = dir.path + "/elsewhere";
    std::ofstream(target) << "someone's file";
    for (const bool link : {false, true}) {
        // For a symlink this removes the link and not its target, so the file elsewhere outlives
        // the passes.
        std::filesystem::remove_all(lockPath());
        if (link) {
            std::filesystem::create_symlink(target, lockPath());
        } else {
            std::filesystem::create_directory(lockPath());
        }
        Lock first, second;
        ASSERT_EQ(first.take(lockPath()), Lock::Result::Taken) << link;
        EXPECT_TRUE(first.byOwnerFile()) << link;
        EXPECT_EQ(second.take(lockPath()), Lock::Result::Busy) << link;
        EXPECT_EQ(takenInAnotherProcess(lockPath()), Lock::Result::Busy) << link;
        // Unchanged text shows that the link was not opened for writing or truncated through.
        EXPECT_EQ(engine::files::read(target).value(), "someone's file");
    }
}

TEST_F(OwnerFileLockTest, TheLockOfAProcessThatIsGoneIsTakenOverALiveOneIsNot) {
    NoFlock noFlock(ENOLCK);
    const owner_file::ProcessMark self = owner_file::thisProcess();
    owner_file::ProcessMark dead = self;
    // Only the pid differs from this process's mark; each mark below likewise changes a single
    // field, so each case tests one reason for takeover.
    dead.pid = deadPid();
    owner_file::ProcessMark reused = self;  // this pid, when another process had it
    reused.startTicks = self.startTicks + 1;
    owner_file::ProcessMark otherBoot = self;
    otherBoot.bootId = "00000000-0000-0000-0000-000000000000";
    // The reused pid and the other boot are told apart by these two values alone, so without them
    // the cases mean nothing.
    if (self.startTicks == 0 || self.bootId.empty()) GTEST_SKIP() << "no /proc here";

    struct Case {
        const char* what;
        std::string text;
        bool takenOver;
    };
    // The parent process is alive for as long as the test runs, which makes its pid a sure live
    // one.
    const Case cases[] = {
        {"a dead process", owner_file::markText(dead), true},
        {"a reused pid", owner_file::markText(reused), true},
        {"a process of another boot", owner_file::markText(otherBoot), true},
        {"this very process", owner_file::markText(self), false},
        {"a live process, pid alone", "pid " + std::to_string(getppid()) + "\nstarted 0\nboot -\n",
         false},
        {"a mark being written", "", false},
    };
    for (const Case& c : cases) {
        plant(c.text);
        Lock lock;
        EXPECT_EQ(lock.take(lockPath()), c.takenOver ? Lock::Result::Taken : Lock::Result::Busy)
            << c.what;
        // A takeover must rewrite the mark to name this process; a refusal must leave the owner's
        // text untouched.
        EXPECT_EQ(ownerText(), c.takenOver ? owner_file::markText(self) : c.text) << c.what;
        lock.release();
        // Clears the planted mark after a refusal; after a takeover the file is already gone,
        // which remove() accepts.
        std::filesystem::remove(ownerPath());
    }
    // A mark left half written by a copy killed at once is old: nobody is writing it.
    plant("pid ");
    // Sets access and modification time a minute back. The empty mark above was just as unreadable
    // but fresh, and so counted as busy.
    const utimbuf longAgo{std::time(nullptr) - 60, std::time(nullptr) - 60};
    ASSERT_EQ(utime(ownerPath().c_str(), &longAgo), 0);
    Lock lock;
    EXPECT_EQ(lock.take(lockPath()), Lock::Result::Taken);
    // Nothing of the takeover stays behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path), {}), 2);
}

TEST_F(OwnerFileLockTest, AnOwnerFileThatIsNoFileOrAFlockThatFailsOtherwiseIsUnavailable) {
    {
        NoFlock noFlock(ENOLCK);
        // A folder cannot be an owner's mark, so it must be reported and left in place, not taken
        // over.
        std::filesystem::create_directory(ownerPath());
        std::string error;
        Lock lock;
        EXPECT_EQ(lock.take(lockPath(), &error), Lock::Result::Unavailable);
        EXPECT_NE(error.find("not a lock file"), std::string::npos) << error;
        EXPECT_TRUE(std::filesystem::is_directory(ownerPath()));
        std::filesystem::remove(ownerPath());
    }
    // The block above has to end first: its NoFlock resets the fault to 0 on destruction and would
    // undo this one. EIO does not mean that flock is unsupported, so no owner file may be tried in
    // its place.
    NoFlock noFlock(EIO);
    std::string error;
    Lock lock;
    EXPECT_EQ(lock.take(lockPath(), &error), Lock::Result::Unavailable);
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(engine::files::exists(ownerPath()));
}

}  // namespace
