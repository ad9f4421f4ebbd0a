// The instance guard between two real processes: the second is refused while the first holds
// the guard, and may take it once the first has ended, however it ended.
#include "platform/system/InstanceLock.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

using vantor::TInstanceLock;
using vantortest::TempDir;

namespace {

TEST(InstanceLock, LockPathUsesTheRuntimeFolderElseTmpWithTheUserId) {
    TempDir dir;
    ::setenv("XDG_RUNTIME_DIR", dir.Folder().c_str(), 1);
    EXPECT_EQ(TInstanceLock::LockPath("guard"), dir.Folder() + "/guard.lock");
    ::unsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(TInstanceLock::LockPath("guard"),
              "/tmp/guard-" + std::to_string(::getuid()) + ".lock");
}

TEST(InstanceLock, SecondProcessIsRefusedUntilTheFirstEnds) {
    TempDir dir;
    ::setenv("XDG_RUNTIME_DIR", dir.Folder().c_str(), 1);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t first = ::fork();
    if (first == 0) {
        TInstanceLock lock("vantor-test-guard");
        const char ok = lock.Acquire() ? 'y' : 'n';
        (void)!::write(ready[1], &ok, 1);
        ::pause();  // holds the guard until killed
        ::_exit(0);
    }
    char answer = 0;
    ASSERT_EQ(::read(ready[0], &answer, 1), 1);
    EXPECT_EQ(answer, 'y');

    {
        TInstanceLock second("vantor-test-guard");
        EXPECT_FALSE(second.Acquire());
    }
    ::kill(first, SIGKILL);
    ::waitpid(first, nullptr, 0);
    TInstanceLock third("vantor-test-guard");
    EXPECT_TRUE(third.Acquire());
    EXPECT_TRUE(third.Acquire());  // taking it again in the same process is fine
    ::close(ready[0]);
    ::close(ready[1]);
    ::unsetenv("XDG_RUNTIME_DIR");
}

TEST(InstanceLock, AnUnusableLockFolderDoesNotStopTheProgram) {
    ::setenv("XDG_RUNTIME_DIR", "/nonexistent-vantor-folder", 1);
    TInstanceLock lock("guard");
    EXPECT_TRUE(lock.Acquire());
    ::unsetenv("XDG_RUNTIME_DIR");
}

}  // namespace
