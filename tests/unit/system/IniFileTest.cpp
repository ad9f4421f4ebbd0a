// The profile reader and writer against the quirks of real settings files: line endings,
// comments, keys without "=", long values, long key lists, case, duplicates, and writes that
// must leave every other byte alone.
#include "platform/system/IniFile.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using vantor::TIniFile;
using vantortest::ReadFile;
using vantortest::TempDir;

namespace {

const std::string Fixtures = std::string(VANTOR_FIXTURES) + "/settings/";

// Runs `body` in a child process (as the unprivileged user "nobody" when we are root, so that
// folder permissions bind) and returns its exit code.
int InChild(const std::function<int()>& body, bool dropPrivileges) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (dropPrivileges && ::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(90);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 99;
}

TEST(IniFile, ReadsTheQuirkFixtures) {
    const TIniFile crlf(Fixtures + "crlf.002");
    EXPECT_EQ(crlf.ReadInteger("Set", "ImageInterval", 0), 5);
    EXPECT_EQ(crlf.ReadInteger("set", "flashsize", 0), 2);  // blanks around "=" are trimmed
    EXPECT_EQ(crlf.ReadString("SET", "CustomKey", ""), "keep me");
    EXPECT_EQ(crlf.ReadString("Unknown", "foo", ""), "bar");
    EXPECT_EQ(crlf.ReadSection("Set"),
              (std::vector<std::string>{"ImageInterval", "FlashSize", "CustomKey"}));

    const TIniFile quirks(Fixtures + "quirks.002");
    // "set" and "SET" are one section; the first of two equal keys wins.
    EXPECT_EQ(quirks.ReadString("Set", "USEEFFECTS", ""), "5,6");
    EXPECT_EQ(quirks.ReadInteger("Set", "ImageSize", 0), 2);
    EXPECT_EQ(quirks.ReadSection("Set"),
              (std::vector<std::string>{"useeffects", "ImageSize", "ImageSize", "NoEquals"}));
    // A key without "=" is listed but has no value; a comment is not a key.
    EXPECT_TRUE(quirks.ValueExists("set", "noequals"));
    EXPECT_EQ(quirks.ReadString("Set", "NoEquals", "dflt"), "dflt");
    EXPECT_FALSE(quirks.ValueExists("Set", "; indented comment"));
    EXPECT_EQ(quirks.ReadString("Caption", "FontName", ""), "Arial");

    // A key may start with a bracket; a header may carry a comment.
    const TIniFile brackets = TIniFile::FromText(
        "x", "[captions] ; per picture\n[1]sea.jpg=The sea\n[2]=two\n[effects\nx=1\n");
    EXPECT_EQ(brackets.ReadString("captions", "[1]sea.jpg", ""), "The sea");
    EXPECT_EQ(brackets.ReadString("Captions", "[2]", ""), "two");
    EXPECT_EQ(brackets.ReadString("effects", "x", ""), "1");

    // Keys before the first section belong to none; a last line without line ending counts.
    const TIniFile noeol(Fixtures + "noeol.002");
    EXPECT_EQ(noeol.ReadInteger("Set", "ImageInterval", 0), 4);
}

TEST(IniFile, MissingUnreadableAndBinaryFilesReadAsEmpty) {
    TempDir dir;
    const std::string binary = dir.Write("bin.002", std::string("[Set]\nImageSize=2\n\0\x01", 20));
    for (const std::string& path : {dir.Folder() + "none.002", dir.Folder(), binary}) {
        const TIniFile ini(path);
        EXPECT_EQ(ini.ReadInteger("Set", "ImageSize", 7), 7) << path;
        EXPECT_TRUE(ini.ReadSection("Set").empty()) << path;
    }
}

TEST(IniFile, NeverOverwritesAFileItCouldNotRead) {
    TempDir dir;
    const std::string utf16("[\0S\0e\0t\0]\0\n\0A\0=\0001\0\n\0", 20);
    const std::string binary = dir.Write("utf16.002", utf16);
    const std::string locked = dir.Write("locked.002", "[Set]\nA=1\n");
    ASSERT_EQ(::chmod(locked.c_str(), 0), 0);
    ASSERT_EQ(::chmod(dir.Folder().c_str(), 0777), 0);  // the child may look and create
    const int rc = InChild(
        [&] {
            for (const std::string& path : {binary, locked}) {
                TIniFile ini(path);
                if (!ini.Unreadable()) return 1;
                ini.WriteString("Set", "A", "2");
                std::string error;
                if (ini.UpdateFile(&error) || error.empty()) return 2;
            }
            TIniFile fresh(dir.Folder() + "new.002");  // missing: fine to create
            fresh.WriteString("Set", "A", "2");
            return !fresh.Unreadable() && fresh.UpdateFile() ? 0 : 3;
        },
        true);
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(ReadFile(binary), utf16);
    ASSERT_EQ(::chmod(locked.c_str(), 0644), 0);
    EXPECT_EQ(ReadFile(locked), "[Set]\nA=1\n");
}

TEST(IniFile, CutsValuesAt2047Characters) {
    const std::string longValue(3000, 'v');
    const TIniFile ini = TIniFile::FromText("x", "[Set]\nK=" + longValue + "\n");
    EXPECT_EQ(ini.ReadString("Set", "K", ""), std::string(2047, 'v'));
}

TEST(IniFile, ListsKeyNamesThroughA16KiBBuffer) {
    // 100-character names take 101 bytes each: 162 fit in 16,384 bytes with the final
    // terminator (162 * 101 + 1 = 16,363), the 163rd does not.
    std::string text = "[Pictures]\n";
    for (int i = 0; i < 200; ++i) {
        std::string name = std::to_string(1000 + i);
        text += name + std::string(100 - name.size(), 'n') + "=1\n";
    }
    const TIniFile ini = TIniFile::FromText("x", text);
    const auto names = ini.ReadSection("pictures");
    ASSERT_EQ(names.size(), 162u);
    EXPECT_EQ(names.back().substr(0, 4), "1161");
    // A key beyond the buffer is still read directly, but is not listed.
    EXPECT_EQ(ini.ReadInteger("Pictures", "1199" + std::string(96, 'n'), 0), 1);
    EXPECT_FALSE(ini.ValueExists("Pictures", "1199" + std::string(96, 'n')));
}

TEST(IniFile, ConvertsIntegersAndBooleans) {
    struct Row {
        const char* text;
        bool ok;
        int32_t value;
    };
    const Row rows[] = {
        {"12", true, 12},
        {"-7", true, -7},
        {"+3", true, 3},
        {"  42", true, 42},
        {"0x1F", true, 31},
        {"0X1f", true, 31},
        {"$ff", true, 255},
        {"$FFFFFFFF", true, -1},
        {"-$10", true, -16},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, INT32_MIN},
        {"2147483648", false, 0},
        {"$100000000", false, 0},
        {"", false, 0},
        {"   ", false, 0},
        {"12 ", false, 0},
        {"1.5", false, 0},
        {"abc", false, 0},
        {"0x", false, 0},
        {"$", false, 0},
        {"-", false, 0},
        {"1e3", false, 0},
    };
    for (const Row& r : rows) {
        int32_t v = 0;
        EXPECT_EQ(TIniFile::TryStrToInt(r.text, v), r.ok) << '"' << r.text << '"';
        if (r.ok) {
            EXPECT_EQ(v, r.value) << r.text;
        }
    }
    const TIniFile ini = TIniFile::FromText("x", "[S]\nTwo=2\nZero=0\nWord=yes\nEmpty=\n");
    EXPECT_TRUE(ini.ReadBool("S", "Two", false));
    EXPECT_FALSE(ini.ReadBool("S", "Zero", true));
    EXPECT_TRUE(ini.ReadBool("S", "Word", true));
    EXPECT_FALSE(ini.ReadBool("S", "Word", false));
    EXPECT_EQ(ini.ReadInteger("S", "Empty", 9), 9);
    EXPECT_EQ(ini.ReadString("S", "Empty", "d"), "");
}

TEST(IniFile, WritesTouchOnlyTheirOwnLine) {
    struct Row {
        const char* name;
        std::string before;
        const char* section;
        const char* key;
        const char* value;
        std::string after;
    };
    const Row rows[] = {
        {"replace in place, CRLF kept", "; c\r\n[Set]\r\nA=1\r\nB=2\r\n", "set", "a", "9",
         "; c\r\n[Set]\r\nA=9\r\nB=2\r\n"},
        {"unchanged value leaves the line", "[Set]\r\nA = 1 \r\n", "Set", "A", "1",
         "[Set]\r\nA = 1 \r\n"},
        {"blanks after = kept", "[Set]\nA= 1\n", "Set", "A", "22", "[Set]\nA= 22\n"},
        {"append at end of section, before blank lines", "[Set]\nA=1\n\n[Other]\nx=1\n", "Set", "B",
         "2", "[Set]\nA=1\nB=2\n\n[Other]\nx=1\n"},
        {"append after a trailing comment", "[Set]\nA=1\n;end\n[O]\n", "Set", "B", "2",
         "[Set]\nA=1\n;end\nB=2\n[O]\n"},
        {"new section at the end, CRLF", "[Set]\r\nA=1\r\n", "Caption", "X", "3",
         "[Set]\r\nA=1\r\n[Caption]\r\nX=3\r\n"},
        {"no final line ending", "[Set]\nA=1", "Set", "B", "2", "[Set]\nA=1\nB=2\n"},
        {"key without =", "[Set]\nFlag\n", "Set", "flag", "1", "[Set]\nFlag=1\n"},
        {"first of duplicates", "[Set]\nA=1\nA=2\n", "Set", "A", "3", "[Set]\nA=3\nA=2\n"},
        {"empty file", "", "Set", "A", "1", "[Set]\nA=1\n"},
        {"last line ends in a lone CR", "[Set]\nA=1\n[O]\r", "O", "B", "2",
         "[Set]\nA=1\n[O]\r\nB=2\n"},
        {"value stays on its line", "", "S", "K", "a\r\nb", "[S]\nK=a  b\n"},
        {"same-named sections: appended to the last", "[Set]\nA=1\n[x]\n[SET]\nB=1\n", "Set", "C",
         "1", "[Set]\nA=1\n[x]\n[SET]\nB=1\nC=1\n"},
    };
    for (const Row& r : rows) {
        TIniFile ini = TIniFile::FromText("x", r.before);
        ini.WriteString(r.section, r.key, r.value);
        EXPECT_EQ(ini.Text(), r.after) << r.name;
    }
    // A NUL byte in a value would make the file read as binary, and so as empty, next time.
    TIniFile ini = TIniFile::FromText("x", "[S]\nA=1\n");
    ini.WriteString("S", "K", std::string("a\0b", 3));
    EXPECT_EQ(TIniFile::FromText("x", ini.Text()).ReadString("S", "A", ""), "1");
    EXPECT_EQ(ini.ReadString("S", "K", ""), "ab");
}

TEST(IniFile, UpdateFileReplacesTheFileAndKeepsItsMode) {
    TempDir dir;
    const std::string path = dir.Write("s.002", "[Set]\r\nA=1\r\n");
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    TIniFile ini(path);
    ini.WriteInteger("Set", "A", 2);
    ASSERT_TRUE(ini.UpdateFile());
    EXPECT_EQ(ReadFile(path), "[Set]\r\nA=2\r\n");
    struct stat st;
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Folder()),
                            std::filesystem::directory_iterator()),
              1);  // no temporary file left behind
}

TEST(IniFile, UpdateFileFollowsASymbolicLink) {
    TempDir dir;
    const std::string target = dir.Write("real.002", "[Set]\nA=1\n");
    const std::string link = dir.Folder() + "link.002";
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
    TIniFile ini(link);
    ini.WriteInteger("Set", "A", 5);
    ASSERT_TRUE(ini.UpdateFile());
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadFile(target), "[Set]\nA=5\n");
}

TEST(IniFile, FailedUpdateLeavesTheOldFileWhole) {
    const std::string old = "; keep\n[Set]\nA=1\n" + std::string(5000, '#') + "\n";
    {  // A read-only folder: no temporary file can be made beside the settings file.
        TempDir dir;
        const std::string path = dir.Write("s.002", old);
        ASSERT_EQ(::chmod(dir.Folder().c_str(), 0555), 0);
        const int rc = InChild(
            [&] {
                TIniFile ini(path);
                ini.WriteInteger("Set", "A", 2);
                std::string error;
                return ini.ReadInteger("Set", "A", 0) == 2 && !ini.UpdateFile(&error) &&
                               !error.empty()
                           ? 0
                           : 1;
            },
            true);
        EXPECT_EQ(rc, 0);
        EXPECT_EQ(ReadFile(path), old);
    }
    {  // A read-only file in a writable folder: the rename could replace it, but must not.
        TempDir dir;
        const std::string path = dir.Write("s.002", old);
        ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
        ASSERT_EQ(::chmod(dir.Folder().c_str(), 0777), 0);
        const int rc = InChild(
            [&] {
                TIniFile ini(path);
                ini.WriteInteger("Set", "A", 2);
                std::string error;
                return !ini.UpdateFile(&error) && error.find("read-only") != std::string::npos ? 0
                                                                                               : 1;
            },
            true);
        EXPECT_EQ(rc, 0);
        EXPECT_EQ(ReadFile(path), old);
    }
    {  // A full disk, made by a file-size limit: the new text cannot be written whole.
        TempDir dir;
        const std::string path = dir.Write("s.002", old);
        const int rc = InChild(
            [&] {
                ::signal(SIGXFSZ, SIG_IGN);
                const rlimit limit{1000, 1000};
                ::setrlimit(RLIMIT_FSIZE, &limit);
                TIniFile ini(path);
                ini.WriteInteger("Set", "A", 2);
                return ini.UpdateFile() ? 1 : 0;
            },
            false);
        EXPECT_EQ(rc, 0);
        EXPECT_EQ(ReadFile(path), old);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Folder()),
                                std::filesystem::directory_iterator()),
                  1);
    }
}

}  // namespace
