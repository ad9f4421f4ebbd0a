// The media player plays real WAV files through GStreamer into the WAV and null sinks of
// VANTOR_AUDIO_SINK. This program has no Qt: the tests run the default GLib main context
// themselves, which is where the end of play is reported.
#include "platform/system/MediaPlayer.h"

#include "unit/music/ToneWav.h"
#include "unit/system/TempDir.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <thread>

namespace vantor {
namespace {

using vantortest::ReadWav;
using vantortest::TempDir;
using vantortest::ToneWav;
using vantortest::TPcm;
using Clock = std::chrono::steady_clock;

// Runs the default main context until `done` or the time is up; false when it ran out.
bool RunUntil(const std::function<bool()>& done, double seconds) {
    const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (Clock::now() > deadline) return false;
        while (g_main_context_iteration(nullptr, FALSE)) {
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// Runs the default main context for a while.
void RunFor(double seconds) {
    RunUntil([] { return false; }, seconds);
}

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

class MediaPlayerTest : public ::testing::Test {
  protected:
    void SetUp() override { UseSink("wav:" + Out()); }
    void TearDown() override { unsetenv("VANTOR_AUDIO_SINK"); }

    // The sink is chosen when a player is made.
    void UseSink(const std::string& sink) { setenv("VANTOR_AUDIO_SINK", sink.c_str(), 1); }
    std::string Out() const { return dir.Folder() + "out.wav"; }
    TPcm Heard() const {
        TPcm pcm;
        EXPECT_TRUE(ReadWav(Out(), pcm)) << "no WAV file written";
        return pcm;
    }

    // A player that counts its notifications and keeps the last value.
    std::unique_ptr<TMediaPlayer> NewPlayer() {
        auto player = std::make_unique<TMediaPlayer>();
        player->OnNotify = [this](TMediaPlayer* sender) {
            ++notified;
            lastValue = sender->NotifyValue();
        };
        return player;
    }
    void PlayToEnd(TMediaPlayer& player, const std::string& file) {
        player.Close();
        player.FileName = file;
        player.Open();
        const int before = notified;
        player.Play();
        ASSERT_TRUE(RunUntil([&] { return notified > before; }, 10)) << "no end of " << file;
    }

    TempDir dir;
    int notified = 0;
    TMPNotifyValues lastValue = TMPNotifyValues::nvFailure;
};

TEST_F(MediaPlayerTest, PlaysAFileToItsEndInRealTimeAndReportsTheEndOnce) {
    const std::string tone = dir.Write("a.wav", ToneWav(440, 0.4));
    auto player = NewPlayer();
    player->FileName = tone;
    EXPECT_EQ(player->Mode(), TMPModes::mpNotReady);
    player->Open();
    EXPECT_EQ(player->Mode(), TMPModes::mpStopped);
    const auto start = Clock::now();
    player->Play();
    EXPECT_EQ(player->Mode(), TMPModes::mpPlaying);
    ASSERT_TRUE(RunUntil([&] { return notified > 0; }, 10));
    EXPECT_GE(SecondsSince(start), 0.3) << "the sound was not paced like a device";
    EXPECT_EQ(lastValue, TMPNotifyValues::nvSuccessful);
    EXPECT_EQ(player->Mode(), TMPModes::mpStopped);
    RunFor(0.2);
    EXPECT_EQ(notified, 1);

    const TPcm pcm = Heard();
    EXPECT_EQ(pcm.rate, 44100);
    EXPECT_EQ(pcm.channels, 2);
    EXPECT_NEAR(pcm.Seconds(), 0.4, 0.03);
    EXPECT_NEAR(pcm.ToneAt(0.05, 0.35), 440, 10);
    EXPECT_GT(pcm.PeakAt(0.05, 0.35), 10000);
}

TEST_F(MediaPlayerTest, TracksFollowEachOtherInOneFileAndAPlayAfterTheEndStartsAgain) {
    dir.Write("out.wav", ToneWav(100, 0.5));  // another format: started afresh
    const std::string low = dir.Write("low.wav", ToneWav(300, 0.3));
    const std::string high = dir.Write("high.wav", ToneWav(1200, 0.3, 8000, 2));
    auto player = NewPlayer();
    PlayToEnd(*player, low);
    PlayToEnd(*player, high);
    // The same file again without closing it: the play rewinds to the start.
    const int before = notified;
    player->Play();
    ASSERT_TRUE(RunUntil([&] { return notified > before; }, 10));
    EXPECT_EQ(notified, 3);

    const TPcm pcm = Heard();
    EXPECT_NEAR(pcm.Seconds(), 0.9, 0.06);
    EXPECT_NEAR(pcm.ToneAt(0.05, 0.25), 300, 10);
    EXPECT_NEAR(pcm.ToneAt(0.35, 0.55), 1200, 20);
    EXPECT_NEAR(pcm.ToneAt(0.65, 0.85), 1200, 20);

    // A second player in the same process continues the file instead of starting it afresh.
    player.reset();
    auto next = NewPlayer();
    PlayToEnd(*next, low);
    const TPcm more = Heard();
    EXPECT_NEAR(more.Seconds(), 1.2, 0.08);
    EXPECT_NEAR(more.ToneAt(more.Seconds() - 0.25, more.Seconds() - 0.05), 300, 10);
}

TEST_F(MediaPlayerTest, StopCutsThePlayShortAndReportsItAsAbortedFromTheMainLoop) {
    // Long enough that a loaded machine cannot reach its end before the stop.
    const std::string tone = dir.Write("long.wav", ToneWav(500, 20));
    auto player = NewPlayer();
    player->FileName = tone;
    player->Open();
    player->Play();
    RunFor(0.4);
    player->Stop();
    EXPECT_EQ(player->Mode(), TMPModes::mpStopped);
    EXPECT_EQ(notified, 0) << "the end is reported from the main loop, not inside Stop";
    player->Close();
    EXPECT_EQ(player->Mode(), TMPModes::mpNotReady);
    ASSERT_TRUE(RunUntil([&] { return notified > 0; }, 20));
    EXPECT_EQ(lastValue, TMPNotifyValues::nvAborted);
    const double cut = Heard().Seconds();
    EXPECT_LT(cut, 10.0);
    RunFor(0.5);
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(Heard().Seconds(), cut) << "sound went on after the stop";
}

TEST_F(MediaPlayerTest, NullSinkDiscardsInRealTime) {
    UseSink("null");
    const std::string tone = dir.Write("a.wav", ToneWav(440, 0.4));
    auto player = NewPlayer();
    const auto start = Clock::now();
    PlayToEnd(*player, tone);
    EXPECT_GE(SecondsSince(start), 0.3);
    EXPECT_EQ(lastValue, TMPNotifyValues::nvSuccessful);
    EXPECT_FALSE(std::filesystem::exists(Out()));
}

TEST_F(MediaPlayerTest, WhatCannotBeOpenedOrPlayedFailsWithoutAnEnd) {
    struct Case {
        const char* name;
        std::string file;
    };
    const Case cases[] = {
        {"missing file", dir.Folder() + "missing.wav"},
        {"no name", ""},
        {"text, not sound", dir.Write("text.wav", std::string(4000, 'x'))},
        {"truncated header", dir.Write("cut.wav", ToneWav(440, 0.2).substr(0, 30))},
        {"a folder", dir.Folder()},
    };
    auto player = NewPlayer();
    EXPECT_THROW(player->Play(), std::runtime_error) << "play with nothing open";
    player->Stop();
    player->Close();
    for (const Case& c : cases) {
        player->FileName = c.file;
        EXPECT_THROW(player->Open(), std::runtime_error) << c.name;
        EXPECT_EQ(player->Mode(), TMPModes::mpNotReady) << c.name;
        EXPECT_THROW(player->Play(), std::runtime_error) << c.name;
    }
    // The player still works afterwards.
    PlayToEnd(*player, dir.Write("a.wav", ToneWav(440, 0.2)));
    EXPECT_EQ(lastValue, TMPNotifyValues::nvSuccessful);
    EXPECT_EQ(notified, 1);
}

}  // namespace
}  // namespace vantor
