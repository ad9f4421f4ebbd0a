// Run-time library loading against real shared objects: the system's maths library, and
// copies of it put beside the test program and in its private library folder (as installed:
// ../lib/vantorscreen/ from the program's folder) to show where a bare name is looked for.
#include "platform/system/DynamicLibrary.h"

#include "platform/system/FileSystem.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>

using vantor::TDynamicLibrary;
using vantortest::TempDir;

namespace {

using MathProc = double (*)(double);

TEST(DynamicLibrary, ResolvesEveryNameOrNone) {
    TDynamicLibrary lib;
    // A name without a slash goes to the system loader. FileName reports the name exactly as it
    // was given.
    ASSERT_TRUE(lib.Load("libm.so.6")) << lib.ErrorText();
    EXPECT_EQ(lib.FileName(), "libm.so.6");  // found by the system loader

    const char* const names[] = {"cos", "floor"};
    void* out[2] = {};
    // Each output slot receives the entry for the name at the same position: cos(0) is 1 and
    // floor(2.5) is 2.
    ASSERT_TRUE(lib.ResolveAll(names, out));
    EXPECT_EQ(reinterpret_cast<MathProc>(out[0])(0.0), 1.0);
    EXPECT_EQ(reinterpret_cast<MathProc>(out[1])(2.5), 2.0);

    const char* const withGap[] = {"cos", "no_such_entry", "floor"};
    void* partial[3] = {};
    std::string missing;
    // One missing name makes the whole call fail and reports that name. Every slot stays null,
    // including cos, which comes before the gap.
    EXPECT_FALSE(lib.ResolveAll(withGap, partial, &missing));
    EXPECT_EQ(missing, "no_such_entry");
    for (void* p : partial) EXPECT_EQ(p, nullptr);
}

TEST(DynamicLibrary, FailuresSayWhyAndLeaveNothingLoaded) {
    TempDir dir;
    // The four cases are an empty name, an unknown bare name, an absolute path to an absent file,
    // and a text file posing as a library.
    const std::string cases[] = {"", "vantor-no-such-library.so", dir.Folder() + "absent.so",
                                 dir.Write("text.so", "not a shared object\n")};
    for (const std::string& name : cases) {
        TDynamicLibrary lib;
        EXPECT_FALSE(lib.Load(name)) << name;
        EXPECT_FALSE(lib.Loaded());
        EXPECT_FALSE(lib.ErrorText().empty());
        EXPECT_EQ(lib.Symbol("cos"), nullptr);
    }
}

TEST(DynamicLibrary, ABareNameIsLookedForBesideTheProgramFirstAndUnloads) {
    Dl_info info{};
    // dladdr on cos finds the file libm was loaded from, which gives a real shared object to copy.
    // The process id in the copy's name keeps parallel runs apart.
    ASSERT_NE(dladdr(reinterpret_cast<void*>(static_cast<MathProc>(&::cos)), &info), 0);
    const std::string program = vantor::ProgramFileName();
    const std::string name = "vantor-dl-test-" + std::to_string(getpid()) + ".so";
    // rfind keeps the trailing slash: "/x/bin/test" becomes "/x/bin/" followed by the name.
    const std::string beside = program.substr(0, program.rfind('/') + 1) + name;
    std::filesystem::copy_file(info.dli_fname, beside);

    TDynamicLibrary lib;
    const bool loaded = lib.Load(name);
    EXPECT_TRUE(loaded) << lib.ErrorText();
    EXPECT_EQ(lib.FileName(), beside);
    EXPECT_NE(lib.Symbol("cos"), nullptr);
    lib.Unload();
    EXPECT_FALSE(lib.Loaded());
    // With RTLD_NOLOAD, dlopen returns null only when the file is no longer resident. This shows
    // Unload dropped the last reference.
    EXPECT_EQ(dlopen(beside.c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr);
    std::filesystem::remove(beside);
}

TEST(DynamicLibrary, ABareNameIsLookedForInThePrivateFolderAfterBesideTheProgram) {
    Dl_info info{};
    ASSERT_NE(dladdr(reinterpret_cast<void*>(static_cast<MathProc>(&::cos)), &info), 0);
    const std::string program = vantor::ProgramFileName();
    const std::string folder = program.substr(0, program.rfind('/') + 1);
    const std::string privateFolder = folder + "../lib/vantorscreen/";
    const std::string name = "vantor-dl-private-" + std::to_string(getpid()) + ".so";
    // made records whether ../lib was absent beforehand, so the cleanup removes only what this
    // test created.
    const bool made = !std::filesystem::exists(folder + "../lib");
    std::filesystem::create_directories(privateFolder);
    std::filesystem::copy_file(info.dli_fname, privateFolder + name);

    TDynamicLibrary fromPrivate;
    EXPECT_TRUE(fromPrivate.Load(name)) << fromPrivate.ErrorText();
    EXPECT_EQ(fromPrivate.FileName(), privateFolder + name);
    fromPrivate.Unload();

    // Once a copy exists in both places, the one beside the program must be chosen.
    std::filesystem::copy_file(info.dli_fname, folder + name);  // beside the program wins
    TDynamicLibrary fromBeside;
    EXPECT_TRUE(fromBeside.Load(name)) << fromBeside.ErrorText();
    EXPECT_EQ(fromBeside.FileName(), folder + name);
    fromBeside.Unload();

    std::filesystem::remove(folder + name);
    std::filesystem::remove(privateFolder + name);
    if (made) std::filesystem::remove_all(folder + "../lib");
}

// Code that others could have written is not taken: a library beside the program that group or
// others may write, one in a folder they may write, and a relative path (the current folder).
TEST(DynamicLibrary, OnlyTrustedFilesAreLoadedAndNeverFromTheCurrentFolder) {
    Dl_info info{};
    ASSERT_NE(dladdr(reinterpret_cast<void*>(static_cast<MathProc>(&::cos)), &info), 0);
    const std::string program = vantor::ProgramFileName();
    const std::string name = "vantor-dl-untrusted-" + std::to_string(getpid()) + ".so";
    const std::string beside = program.substr(0, program.rfind('/') + 1) + name;
    std::filesystem::copy_file(info.dli_fname, beside);
    namespace fs = std::filesystem;
    // Group write on the copy beside the program must make a bare-name load refuse it.
    fs::permissions(beside, fs::perms::group_write, fs::perm_options::add);
    TempDir open, here;
    const std::string inOpenFolder = open.Folder() + "libcopy.so";
    fs::copy_file(info.dli_fname, inOpenFolder);
    // The copy itself keeps its mode, but its folder becomes writable by others.
    fs::permissions(open.Folder(), fs::perms::others_write, fs::perm_options::add);
    fs::copy_file(info.dli_fname, here.Folder() + "libhere.so");
    const fs::path previous = fs::current_path();
    // The current folder is changed so that both relative spellings point at a real library. They
    // must still be refused.
    fs::current_path(here.Folder());

    for (const std::string& path :
         {name, inOpenFolder, std::string("./libhere.so"), std::string("sub/../libhere.so")}) {
        TDynamicLibrary lib;
        EXPECT_FALSE(lib.Load(path)) << path;
        EXPECT_FALSE(lib.Loaded()) << path;
    }
    TDynamicLibrary trusted;
    // The same file loads once group write is removed, which shows the refusal came from its mode.
    fs::permissions(beside, fs::perms::group_write, fs::perm_options::remove);
    EXPECT_TRUE(trusted.Load(name)) << trusted.ErrorText();
    trusted.Unload();
    // The old folder is restored before the TempDir objects remove the folders they made.
    fs::current_path(previous);
    fs::remove(beside);
}

}  // namespace
