// The instance guard between two real processes: the second is refused while the first holds
// the guard, and may take it once the first has ended, however it ended. The guard's folder and
// file must be the user's own: what another user made there neither blocks nor fakes it.
#include "platform/system/InstanceLock.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using vantor::TInstanceLock;
using vantortest::TempDir;

namespace {

// Sets XDG_RUNTIME_DIR (or unsets it for "") for the life of the object.
class TRuntimeDir {
  public:
    explicit TRuntimeDir(const std::string& folder) {
        if (folder.empty())
            ::unsetenv("XDG_RUNTIME_DIR");
        else
            ::setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
    }
    ~TRuntimeDir() { ::unsetenv("XDG_RUNTIME_DIR"); }
};

// Another user's id, when the test runs as root (only root can give files away).
bool StrangerIds(uid_t& uid, gid_t& gid) {
    if (::geteuid() != 0) return false;
    const passwd* nobody = ::getpwnam("nobody");
    if (!nobody) return false;
    uid = nobody->pw_uid;
    gid = nobody->pw_gid;
    return true;
}

// Forks a process that takes the guard and holds it until killed; its answer is 'y' or 'n'.
pid_t HoldInChild(const std::string& name, const std::string& tmp, char& answer) {
    int ready[2];
    if (::pipe(ready) != 0) return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        TInstanceLock lock(name, tmp);
        const char ok = lock.Acquire() ? 'y' : 'n';
        (void)!::write(ready[1], &ok, 1);
        ::pause();
        ::_exit(0);
    }
    if (::read(ready[0], &answer, 1) != 1) answer = 0;
    ::close(ready[0]);
    ::close(ready[1]);
    return child;
}

void Kill(pid_t child) {
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
}

TEST(InstanceLock, FolderIsAPrivateRuntimeFolderElseOneOfTheUsersOwnInTmp) {
    TempDir runtime, tmp;
    const std::string own = tmp.Folder() + "vantorscreen-" + std::to_string(::getuid());
    {
        TRuntimeDir set(runtime.Folder().substr(0, runtime.Folder().size() - 1));
        EXPECT_EQ(TInstanceLock::LockPath("guard", tmp.Folder()), runtime.Folder() + "guard.lock");
    }
    for (const char* why : {"unset", "relative", "group-writable"}) {
        std::string value = std::string(why) == "relative" ? "run" : "";
        if (std::string(why) == "group-writable") {
            value = runtime.Folder();
            ::chmod(value.c_str(), 0770);
        }
        TRuntimeDir set(value);
        EXPECT_EQ(TInstanceLock::LockPath("guard", tmp.Folder()), own + "/guard.lock") << why;
        struct stat st {};
        ASSERT_EQ(::lstat(own.c_str(), &st), 0) << why;
        EXPECT_TRUE(S_ISDIR(st.st_mode)) << why;
        EXPECT_EQ(st.st_mode & 0777, 0700u) << why;
    }
}

TEST(InstanceLock, AFolderOrLinkThatAnotherUserPlantedInTmpIsPassedOver) {
    TempDir tmp, cache;
    const std::string own = tmp.Folder() + "vantorscreen-" + std::to_string(::getuid());
    const char* old = std::getenv("XDG_CACHE_HOME");
    const std::string oldCache = old ? old : "";
    ::setenv("XDG_CACHE_HOME", cache.Folder().c_str(), 1);
    TRuntimeDir unset("");

    // A link to a folder of ours is still not a folder of ours.
    std::filesystem::create_directory_symlink(cache.Folder(), own);
    const std::string fallback = cache.Folder() + "vantorscreen/";
    EXPECT_EQ(TInstanceLock::LockFolder(tmp.Folder()), fallback);
    std::filesystem::remove(own);

    uid_t uid;
    gid_t gid;
    if (StrangerIds(uid, gid)) {
        ASSERT_EQ(::mkdir(own.c_str(), 0700), 0);
        ASSERT_EQ(::chown(own.c_str(), uid, gid), 0);
        EXPECT_EQ(TInstanceLock::LockFolder(tmp.Folder()), fallback);
        char answer = 0;
        const pid_t first = HoldInChild("guard", tmp.Folder(), answer);
        EXPECT_EQ(answer, 'y');
        TInstanceLock second("guard", tmp.Folder());
        EXPECT_FALSE(second.Acquire()) << "the fallback folder guards as well";
        Kill(first);
    }
    if (oldCache.empty())
        ::unsetenv("XDG_CACHE_HOME");
    else
        ::setenv("XDG_CACHE_HOME", oldCache.c_str(), 1);
}

TEST(InstanceLock, SecondProcessIsRefusedUntilTheFirstEnds) {
    TempDir dir;
    TRuntimeDir set(dir.Folder());
    char answer = 0;
    const pid_t first = HoldInChild("vantor-test-guard", "/tmp", answer);
    EXPECT_EQ(answer, 'y');
    {
        TInstanceLock second("vantor-test-guard");
        EXPECT_FALSE(second.Acquire());
    }
    Kill(first);
    TInstanceLock third("vantor-test-guard");
    EXPECT_TRUE(third.Acquire());
    EXPECT_TRUE(third.Acquire());  // taking it again in the same process is fine
}

// A lock file that is not the user's own, held or not, never counts: the guard makes its own.
TEST(InstanceLock, AStrangersFileOrALinkAtThePathNeitherBlocksNorIsFollowed) {
    TempDir dir, elsewhere;
    TRuntimeDir set(dir.Folder());
    const std::string path = dir.Folder() + "guard.lock";
    const std::string victim = elsewhere.Write("victim", "keep");
    std::filesystem::create_symlink(victim, path);
    {
        TInstanceLock lock("guard");
        EXPECT_TRUE(lock.Acquire());
        EXPECT_FALSE(std::filesystem::is_symlink(path));
        EXPECT_EQ(vantortest::ReadFile(victim), "keep");
    }
    uid_t uid;
    gid_t gid;
    if (!StrangerIds(uid, gid)) GTEST_SKIP() << "giving a file to another user needs root";
    std::filesystem::remove(path);
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::fchown(fd, uid, gid), 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);  // held, as the other user's process would
    TInstanceLock lock("guard");
    EXPECT_TRUE(lock.Acquire());
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, ::getuid());
    TInstanceLock second("guard");
    EXPECT_FALSE(second.Acquire()) << "the guard made anew guards";
    ::close(fd);
}

TEST(InstanceLock, NoUsableFolderDoesNotStopTheProgram) {
    TRuntimeDir set("/nonexistent-vantor-folder");
    TInstanceLock lock("guard", "/nonexistent-vantor-tmp");
    const char* cache = std::getenv("XDG_CACHE_HOME");
    const std::string oldCache = cache ? cache : "";
    ::setenv("XDG_CACHE_HOME", "/nonexistent-vantor-cache", 1);
    EXPECT_EQ(TInstanceLock::LockFolder("/nonexistent-vantor-tmp"), "");
    EXPECT_TRUE(lock.Acquire());
    if (oldCache.empty())
        ::unsetenv("XDG_CACHE_HOME");
    else
        ::setenv("XDG_CACHE_HOME", oldCache.c_str(), 1);
}

}  // namespace
