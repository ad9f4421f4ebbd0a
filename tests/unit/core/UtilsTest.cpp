// The shared random source (its exact sequence, which tools rely on after RandSeed) and the
// file-name and text helpers.
#include "core/SaverUtils.h"

#include <gtest/gtest.h>

#include <array>

using namespace vantor;

namespace {

// Each draw sets state to state*134775813+1 modulo 2^32 and returns the high 32 bits of n times
// the new state. A draw is therefore below n whenever n is above zero. The loop runs that formula
// beside Rand and checks both the result and the state.
TEST(Random, FollowsTheLinearCongruentialFormula) {
    uint32_t state = 42;
    RandSeed(42);
    for (uint32_t n : {1u, 2u, 6u, 100u, 1000u, 0xFFFFFFFFu, 0u, 7u}) {
        state = state * 134775813u + 1u;
        const uint32_t expected = static_cast<uint32_t>((uint64_t(n) * state) >> 32);
        EXPECT_EQ(Rand(n), expected) << n;
        EXPECT_EQ(RandState(), state);
    }
    RandSeed(1);
    EXPECT_EQ(Rand(100), 3u);  // state 134775814: 13,477,581,400 / 2^32
    RandSeed(5);
    EXPECT_EQ(Rand(0), 0u);  // nothing to draw from, but the state moves on
    EXPECT_EQ(RandState(), 5u * 134775813u + 1u);
}

// Sixty thousand draws of Rand(6) put about 10000 in each count, and the bounds allow 6 percent
// either way. After RandSeed(0), Randomize must leave a nonzero state.
TEST(Random, DrawsAreUniformAndRandomizeMovesTheState) {
    RandSeed(2024);
    std::array<int, 6> counts{};
    for (int i = 0; i < 60000; ++i) ++counts[Rand(6)];
    for (int c : counts) {
        EXPECT_GT(c, 9400);
        EXPECT_LT(c, 10600);
    }
    RandSeed(0);
    Randomize();
    EXPECT_NE(RandState(), 0u);
}

// Paths split at the last slash, and the extension starts at the last dot after it, so /a.b/c has
// no extension. The folder keeps its trailing slash, and a path ending in a slash has an empty
// name and base.
TEST(FileNames, SplitPathsAtTheLastSlashAndDot) {
    struct Row {
        const char* path;
        const char* name;
        const char* folder;
        const char* ext;
        const char* base;
    };
    const Row rows[] = {
        {"/srv/Sea.Waves.scr", "Sea.Waves.scr", "/srv/", ".scr", "Sea.Waves"},
        {"/srv/my.scrapbook.scr", "my.scrapbook.scr", "/srv/", ".scr", "my.scrapbook"},
        {"/srv/vantorscreen", "vantorscreen", "/srv/", "", "vantorscreen"},
        {"/a.b/c", "c", "/a.b/", "", "c"},
        {"Demo.SCR", "Demo.SCR", "", ".SCR", "Demo"},
        {"/srv/", "", "/srv/", "", ""},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(ExtractFileName(r.path), r.name) << r.path;
        EXPECT_EQ(ExtractFilePath(r.path), r.folder) << r.path;
        EXPECT_EQ(ExtractFileExt(r.path), r.ext) << r.path;
        EXPECT_EQ(ExtractBaseName(r.path), r.base) << r.path;
    }
    // LongFileName returns a short-looking name unchanged. ExeFolder is absolute and ends in a
    // slash.
    EXPECT_EQ(LongFileName("/x/SEAWAV~1.SCR"), "/x/SEAWAV~1.SCR");
    const std::string exe = ExeFolder();
    EXPECT_TRUE(!exe.empty() && exe.front() == '/' && exe.back() == '/') << exe;
}

// ContainsText matches case-insensitively and returns the match position or npos. ReplaceAll
// replaces matches left to right without overlap, so four stars make two replacements. A
// drive-letter path counts as qualified, but a relative path does not.
TEST(TextHelpers, CompareAndEditText) {
    EXPECT_EQ(ContainsText("Hello World", "WORLD"), 6u);
    EXPECT_EQ(ContainsText("Hello", "xyz"), std::string::npos);
    EXPECT_TRUE(SameText("Set", "sET"));
    EXPECT_FALSE(SameText("Set", "Sets"));
    EXPECT_EQ(RemoveChars("[1]se[a].jpg", "[]"), "1sea.jpg");
    EXPECT_EQ(ReplaceAll("a**b****c", "**", "="), "a=b==c");
    EXPECT_EQ(StrToIntDef("0x10", 0), 16);
    EXPECT_EQ(StrToIntDef("ten", -1), -1);
    EXPECT_TRUE(IsAbsoluteOrQualified("/x"));
    EXPECT_TRUE(IsAbsoluteOrQualified("D:\\x"));
    EXPECT_FALSE(IsAbsoluteOrQualified("x/y"));
}

}  // namespace
