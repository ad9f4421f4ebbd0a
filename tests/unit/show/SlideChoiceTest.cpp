// The runner's choices: picture order, style draw, speed table, caption source.
#include "show/SlideChoice.h"

#include "platform/system/Random.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace vantor;

// The unlisted mode 7 is checked along with InOrder and Shuffled. Starting from -1 with three
// pictures, every mode steps through 0, 1, 2 and then wraps back to 0.
TEST(SlideChoice, InOrderAndShuffledWalkTheListAndWrap) {
    for (uint8_t seq : {TSlideChoice::InOrder, TSlideChoice::Shuffled, uint8_t(7)}) {
        int i = -1;
        std::vector<int> seen;
        for (int n = 0; n < 7; ++n) seen.push_back(i = TSlideChoice::NextIndex(seq, 3, i));
        EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 0, 1, 2, 0})) << int(seq);
    }
}

TEST(SlideChoice, RandomWithTwoPicturesAlternates) {
    // A fixed seed makes the draws repeatable. With two pictures and no repeat allowed, each draw
    // must be the other index. prev starts at -2 so that the first draw, made from -1, can never
    // equal it.
    RandSeed(12345);
    int i = -1;
    int prev = -2;
    for (int n = 0; n < 50; ++n) {
        i = TSlideChoice::NextIndex(TSlideChoice::Random, 2, i);
        EXPECT_NE(i, prev);
        prev = i;
    }
}

TEST(SlideChoice, RandomNeverRepeatsAndReachesEveryPicture) {
    RandSeed(99);
    std::set<int> seen;
    int i = -1;
    // Each of the 200 draws must fall in [0, 5) and differ from the one before. Across all of
    // them, the draws must reach all five indexes.
    for (int n = 0; n < 200; ++n) {
        const int next = TSlideChoice::NextIndex(TSlideChoice::Random, 5, i);
        ASSERT_GE(next, 0);
        ASSERT_LT(next, 5);
        EXPECT_NE(next, i);
        seen.insert(i = next);
    }
    EXPECT_EQ(seen.size(), 5u);
    // One picture: the same index every time, no endless redraw.
    EXPECT_EQ(TSlideChoice::NextIndex(TSlideChoice::Random, 1, 0), 0);
}

TEST(SlideChoice, StyleIsDrawnFromTheSetWithinOneToOneFifty) {
    RandSeed(7);
    std::bitset<152> set;
    // Bits 0 and 151 lie outside 1..150, so only 12 and 13 can be drawn. Requiring more than 100
    // of the 400 draws for each shows the draw is not stuck on one of them.
    set.set(12).set(13).set(0).set(151);
    std::map<int, int> counts;
    for (int n = 0; n < 400; ++n) counts[TSlideChoice::DrawStyle(set)]++;
    EXPECT_EQ(counts.size(), 2u);
    EXPECT_GT(counts[12], 100);
    EXPECT_GT(counts[13], 100);
}

TEST(SlideChoice, SetWithoutDrawableMemberGivesStyleZero) {
    std::bitset<152> none;
    EXPECT_EQ(TSlideChoice::DrawStyle(none), 0);
    std::bitset<152> edges;
    // Bits at the excluded edges 0 and 151 count as no member, which gives 0. The upper edge 150
    // is drawable.
    edges.set(0).set(151);
    EXPECT_EQ(TSlideChoice::DrawStyle(edges), 0);
    std::bitset<152> last;
    last.set(150);
    EXPECT_EQ(TSlideChoice::DrawStyle(last), 150);
}

TEST(SlideChoice, SpeedTable) {
    using S = TSlideChoice::TSpeed;
    EXPECT_EQ(TSlideChoice::SpeedFor(1), (S{10, 1}));
    EXPECT_EQ(TSlideChoice::SpeedFor(2), (S{6, 20}));
    EXPECT_EQ(TSlideChoice::SpeedFor(3), (S{4, 30}));
    EXPECT_EQ(TSlideChoice::SpeedFor(4), (S{2, 30}));
    EXPECT_EQ(TSlideChoice::SpeedFor(5), (S{1, 30}));
    // Only codes 1 to 5 have an entry; every other code gives an empty result that tests false.
    for (int other : {0, 6, 7, -1}) EXPECT_FALSE(TSlideChoice::SpeedFor(other)) << other;
}

TEST(SlideChoice, CaptionFromTheCaptionsEntryElseTheBaseName) {
    const auto lookup = [](const std::string& key) -> std::optional<std::string> {
        // Lookup keys are the file name without its folder, bracket prefix included.
        if (key == "[1]sea.jpg") return "The sea";
        if (key == "blank.jpg") return "";
        return std::nullopt;
    };
    const auto base = [](const std::string& path) {
        const std::string name = TSlideChoice::FileNameOf(path);
        return name.substr(0, name.find('.'));
    };
    // "[1]sea.jpg" uses its entry. "Sunset.jpg" has no entry, so it falls back to the base name
    // "Sunset". "blank.jpg" has an entry whose value is empty, and that empty value is kept rather
    // than replaced by "blank".
    EXPECT_EQ(TSlideChoice::CaptionFor("/pics/[1]sea.jpg", lookup, base), "The sea");
    EXPECT_EQ(TSlideChoice::CaptionFor("/pics/Sunset.jpg", lookup, base), "Sunset");
    EXPECT_EQ(TSlideChoice::CaptionFor("/pics/blank.jpg", lookup, base), "");
    EXPECT_EQ(TSlideChoice::FileNameOf("noslash.gif"), "noslash.gif");
}
