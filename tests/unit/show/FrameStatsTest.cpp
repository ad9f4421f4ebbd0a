// Frame statistics: one line per transition, only when asked for.
#include "show/FrameStats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>

using namespace vantor;

TEST(FrameStats, NothingWithoutTheVariable) {
    ::unsetenv("VANTOR_STATS");
    // Both an unset and an empty VANTOR_STATS must yield no statistics object.
    EXPECT_EQ(TFrameStats::FromEnvironment(), nullptr);
    ::setenv("VANTOR_STATS", "", 1);
    EXPECT_EQ(TFrameStats::FromEnvironment(), nullptr);
    ::unsetenv("VANTOR_STATS");
}

TEST(FrameStats, AppendsOneLinePerTransition) {
    // mkstemp creates a uniquely named empty file and its descriptor is closed at once; the
    // variable is unset right after FromEnvironment, which has already taken the path, so later
    // tests start without it.
    char path[] = "/tmp/vantor-stats-XXXXXX";
    ::close(::mkstemp(path));
    ::setenv("VANTOR_STATS", path, 1);
    auto stats = TFrameStats::FromEnvironment();
    ::unsetenv("VANTOR_STATS");
    ASSERT_NE(stats, nullptr);

    // Two transitions, style 12 with route "rectangle" and style 13 with an empty route, which
    // must leave route out of the second line.
    for (int transition = 0; transition < 2; ++transition) {
        stats->TransitionStarted(12 + transition, "sea shore.jpg", false,
                                 transition ? "" : "rectangle");
        for (int frame = 0; frame < 10; ++frame) {
            stats->ComposeStarted();
            stats->ComposeFinished();
            stats->FramePainted();
        }
        stats->FramePainted();  // a step that composed nothing is not a frame
        ASSERT_TRUE(stats->TransitionDone());
    }
    std::ifstream in(path);
    std::string first, second, extra;
    std::getline(in, first);
    std::getline(in, second);
    EXPECT_FALSE(std::getline(in, extra));
    EXPECT_EQ(first.rfind("style=12 steps=10 compose_mean=", 0), 0u) << first;
    EXPECT_NE(first.find(" frame_median="), std::string::npos);
    EXPECT_NE(first.find(" step_median="), std::string::npos);
    EXPECT_NE(first.find(" wall="), std::string::npos);
    EXPECT_NE(first.find(" route=rectangle "), std::string::npos) << first;
    EXPECT_EQ(second.find(" route="), std::string::npos) << second;  // no route given
    const size_t frames = first.find(" frames=");
    ASSERT_NE(frames, std::string::npos);
    // The frames value runs from after " frames=" (8 characters) to the next space; ten painted
    // frames listed with commas give nine commas.
    const std::string list = first.substr(frames + 8, first.find(' ', frames + 1) - frames - 8);
    EXPECT_EQ(std::count(list.begin(), list.end(), ','), 9) << list;
    // The picture name comes last on the line so its space survives: " picture=" (9) plus "sea
    // shore.jpg" (13) is the last 22 characters.
    EXPECT_EQ(first.substr(first.size() - 22), " picture=sea shore.jpg");
    EXPECT_EQ(second.rfind("style=13 steps=10 ", 0), 0u) << second;
    ::unlink(path);
}
