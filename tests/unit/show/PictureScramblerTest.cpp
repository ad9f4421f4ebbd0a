// Scrambling transform and staging file.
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

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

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

TEST(PictureScrambler, UnscrambleFileRestoresTheOriginalIntoAnOwnerOnlyFile) {
    TempDir dir;
    std::vector<uint8_t> original;
    for (int i = 0; i < 70000; ++i) original.push_back(uint8_t(i * 7 + i / 300));
    std::vector<uint8_t> scrambled = original;
    ScrambleBytes(scrambled);
    ASSERT_NE(scrambled, original);
    ASSERT_TRUE(WriteStagingFile(dir / "pic.jpg", scrambled));

    ASSERT_TRUE(UnscramblePictureFile(dir / "pic.jpg", dir / "tempimagefile.jpg"));
    std::vector<uint8_t> staged;
    ASSERT_TRUE(ReadFileBytes(dir / "tempimagefile.jpg", staged));
    EXPECT_EQ(staged, original);
    struct stat st {};
    ASSERT_EQ(::stat((dir / "tempimagefile.jpg").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(PictureScrambler, StagingReplacesALinkInsteadOfWritingThroughIt) {
    TempDir dir;
    { std::ofstream(dir / "victim.txt") << "keep me"; }
    ASSERT_EQ(::symlink((dir / "victim.txt").c_str(), (dir / "stage.jpg").c_str()), 0);

    ASSERT_TRUE(WriteStagingFile(dir / "stage.jpg", {'n', 'e', 'w'}));
    EXPECT_EQ(ReadText(dir / "victim.txt"), "keep me");
    EXPECT_FALSE(fs::is_symlink(dir / "stage.jpg"));
    EXPECT_EQ(ReadText(dir / "stage.jpg"), "new");
}

TEST(PictureScrambler, ReplacesAStaleStagingFile) {
    TempDir dir;
    { std::ofstream(dir / "stage.jpg") << "an old and much longer content"; }
    ASSERT_TRUE(WriteStagingFile(dir / "stage.jpg", {'a', 'b'}));
    EXPECT_EQ(ReadText(dir / "stage.jpg"), "ab");
}

TEST(PictureScrambler, FailuresAreReportedAndLeaveNoStagingFile) {
    TempDir dir;
    EXPECT_FALSE(UnscramblePictureFile(dir / "missing.jpg", dir / "stage.jpg"));
    EXPECT_FALSE(fs::exists(dir / "stage.jpg"));
    fs::create_directory(dir / "sub");
    EXPECT_FALSE(UnscramblePictureFile(dir / "sub", dir / "stage.jpg"));  // a folder is no file
    { std::ofstream(dir / "ok.jpg") << "x"; }
    EXPECT_FALSE(UnscramblePictureFile(dir / "ok.jpg", dir / "no-such-dir/stage.jpg"));
}
