// The scrambling transform and the safe read of a scrambled picture.
#include "show/PictureScrambler.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace vantor;

namespace {

class TempDir {
  public:
    TempDir() {
        char tmpl[] = "/tmp/vantor-scramble-XXXXXX";
        path_ = ::mkdtemp(tmpl);
    }
    ~TempDir() { fs::remove_all(path_); }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

  private:
    std::string path_;
};

}  // namespace

TEST(PictureScrambler, TransformIsAFixedBijectionWithItsDocumentedValues) {
    std::set<int> images;
    for (int b = 0; b < 256; ++b) {
        const uint8_t s = ScrambleByte(uint8_t(b));
        EXPECT_EQ(UnscrambleByte(s), b);
        images.insert(s);
    }
    EXPECT_EQ(images.size(), 256u);
    // rotl8(b, 3) ^ 0x5A, as the README documents for scrambled-file authors.
    EXPECT_EQ(ScrambleByte(0x00), 0x5A);
    EXPECT_EQ(ScrambleByte(0xFF), 0xA5);
    EXPECT_EQ(ScrambleByte(0x01), 0x52);
    EXPECT_EQ(ScrambleByte(0x20), 0x5B);
}

TEST(PictureScrambler, AScrambledFileIsUnscrambledInMemoryWithNothingWritten) {
    TempDir dir;
    std::vector<uint8_t> original;
    for (int i = 0; i < 70000; ++i) original.push_back(uint8_t(i * 7 + i / 300));
    std::vector<uint8_t> scrambled = original;
    ScrambleBytes(scrambled);
    ASSERT_NE(scrambled, original);
    std::ofstream(dir / "pic.jpg", std::ios::binary)
        .write(reinterpret_cast<const char*>(scrambled.data()), std::streamsize(scrambled.size()));

    std::vector<uint8_t> plain;
    ASSERT_TRUE(ReadScrambledPicture(dir / "pic.jpg", original.size(), plain));
    EXPECT_EQ(plain, original);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / ""), fs::directory_iterator()), 1);
    WipeBytes(plain);
    EXPECT_TRUE(plain.empty());
}

// Each of these fails at once, without reading: a FIFO with no writer or a device would block
// a plain open or never end, and a file above the limit is refused before it is read.
TEST(PictureScrambler, OnlyRegularFilesWithinTheLimitAreRead) {
    TempDir dir;
    fs::create_directory(dir / "folder");
    ASSERT_EQ(::mkfifo((dir / "fifo.jpg").c_str(), 0600), 0);
    { std::ofstream(dir / "eleven.jpg") << "eleven byte"; }
    struct Case {
        const char* name;
        std::string path;
        uint64_t limit;
        bool read;
    } cases[] = {
        {"missing", dir / "missing.jpg", 100, false},
        {"folder", dir / "folder", 100, false},
        {"FIFO", dir / "fifo.jpg", 100, false},
        {"character device", "/dev/zero", 100, false},
        {"above the limit", dir / "eleven.jpg", 10, false},
        {"at the limit", dir / "eleven.jpg", 11, true},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes{1, 2, 3};
        EXPECT_EQ(ReadScrambledPicture(c.path, c.limit, bytes), c.read) << c.name;
        EXPECT_EQ(bytes.size(), c.read ? 11u : 0u) << c.name;
    }
}
