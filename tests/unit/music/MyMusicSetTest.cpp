// The playlist: the choice of the next track and of its player as tables, then whole lists
// played through the real media player into VANTOR_AUDIO_SINK=wav:PATH, with the end of each
// track reaching the playlist through a Qt event loop (the GLib main loop that Qt runs).
//
// These tests need no main.cpp of their own: each one makes a QCoreApplication when none
// exists (a shared test main that makes one would serve as well) and frees the music players
// before that application goes.
#include <gst/gst.h>

#include "music/MyMusicSet.h"

#include "core/FileNames.h"
#include "core/SettingsFile.h"
#include "platform/system/MediaPlayer.h"
#include "platform/system/Random.h"
#include "unit/music/CoreApplication.h"
#include "unit/music/ToneWav.h"
#include "unit/system/TempDir.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

namespace vantor {
namespace {

using vantortest::ReadWav;
using vantortest::TempDir;
using vantortest::ToneWav;
using vantortest::TPcm;

// Runs the Qt event loop until `done` or the time is up; false when it ran out.
bool RunUntil(const std::function<bool()>& done, double seconds) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > seconds * 1000) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QCoreApplication::sendPostedEvents();
    }
    return true;
}
void RunFor(double seconds) {
    RunUntil([] { return false; }, seconds);
}

// A short MP3 file of a mono tone at `rate` frames per second, encoded by GStreamer.
std::string ToneMp3(const std::string& path, int hz, int rate = 44100, double seconds = 0.46) {
    const int buffers = int(seconds * rate / 1024 + 0.5);
    const std::string line = "audiotestsrc num-buffers=" + std::to_string(buffers) +
                             " samplesperbuffer=1024 freq=" + std::to_string(hz) +
                             " ! audio/x-raw,channels=1,rate=" + std::to_string(rate) +
                             " ! audioconvert ! lamemp3enc ! filesink location=\"" + path + "\"";
    gst_init(nullptr, nullptr);
    GstElement* pipeline = gst_parse_launch(line.c_str(), nullptr);
    if (!pipeline) return "";
    gst_element_set_state(pipeline, GST_STATE_PLAYING);
    GstBus* bus = gst_element_get_bus(pipeline);
    GstMessage* end = gst_bus_timed_pop_filtered(
        bus, 10 * GST_SECOND, GstMessageType(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
    const bool ok = end && GST_MESSAGE_TYPE(end) == GST_MESSAGE_EOS;
    if (end) gst_message_unref(end);
    gst_object_unref(bus);
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(pipeline);
    return ok ? path : "";
}

class MyMusicSetTest : public ::testing::Test {
  protected:
    void SetUp() override {
        app_ = vantortest::CoreApplicationIfNone();
        Settings = TSaverSetting{};
        UseMediaPlayerForMp3 = false;
        setenv("VANTOR_AUDIO_SINK", ("wav:" + Out()).c_str(), 1);
    }
    void TearDown() override {
        ClearPlaylist();
        StopMusic();
        FreeMusicPlayers();
        MyMusicSet = TMyMusicSet{};
        unsetenv("VANTOR_AUDIO_SINK");
        app_.reset();
    }

    std::string Out() const { return dir.Folder() + "heard.wav"; }
    TPcm Heard() const {
        TPcm pcm;
        ReadWav(Out(), pcm);
        return pcm;
    }
    // Starts the music list and waits for the playlist to run out.
    void PlayThrough(const TMediaList& list, double seconds) {
        Settings.MusicList = list;
        Settings.LoopMusic = false;
        StartMusic();
        EXPECT_TRUE(RunUntil([] { return MyMusicSet.CurrentFile.empty(); }, seconds));
    }

    TempDir dir;
    std::unique_ptr<QCoreApplication> app_;
};

TEST_F(MyMusicSetTest, ListOrderPlaysOnceOrLoops) {
    struct Case {
        const char* name;
        TMediaList list;
        bool loop;
        std::vector<std::string> picks;  // "" = no track
    };
    const Case cases[] = {
        {"three, looping", {"1", "2", "3"}, true, {"1", "2", "3", "1", "2", "3", "1"}},
        {"three, once", {"1", "2", "3"}, false, {"1", "2", "3", "", "1"}},
        {"one, looping", {"1"}, true, {"1", "1", "1"}},
        {"one, once", {"1"}, false, {"1", "", "1"}},
        {"empty", {}, true, {"", ""}},
    };
    for (const Case& c : cases) {
        SetPlaylist(c.list, false, c.loop);
        for (size_t i = 0; i < c.picks.size(); ++i) {
            ChooseNextTrack();
            EXPECT_EQ(MyMusicSet.CurrentFile, c.picks[i]) << c.name << ", pick " << i;
            const int32_t expected = c.picks[i].empty() ? -1 : std::stoi(c.picks[i]) - 1;
            EXPECT_EQ(MyMusicSet.Index, expected) << c.name << ", pick " << i;
        }
    }
    ClearPlaylist();
    ChooseNextTrack();
    EXPECT_EQ(MyMusicSet.CurrentFile, "");
}

TEST_F(MyMusicSetTest, RandomOrderDrawsFromTheSharedGeneratorAsManyTimesAsTheListIsLong) {
    const TMediaList list = {"a", "b", "c"};
    SetPlaylist(list, true, false);
    RandSeed(12345);
    const uint32_t seed = RandState();
    std::vector<int32_t> picks;
    for (int i = 0; i < 3; ++i) {
        ChooseNextTrack();
        ASSERT_NE(MyMusicSet.Index, -1) << "pick " << i;
        EXPECT_EQ(MyMusicSet.CurrentFile, list[size_t(MyMusicSet.Index)]);
        picks.push_back(MyMusicSet.Index);
    }
    ChooseNextTrack();
    EXPECT_EQ(MyMusicSet.CurrentFile, "") << "a pass without Loop makes three picks";
    EXPECT_EQ(MyMusicSet.Index, -1);
    EXPECT_EQ(MyMusicSet.PlayedCount, -1);
    RandSeed(seed);
    for (int32_t pick : picks) EXPECT_EQ(pick, int32_t(Rand(3)));

    // Looping, the picks go on and fall evenly on every track.
    SetPlaylist(list, true, true);
    int counts[3] = {};
    for (int i = 0; i < 3000; ++i) {
        ChooseNextTrack();
        ASSERT_GE(MyMusicSet.Index, 0);
        ++counts[MyMusicSet.Index];
    }
    for (int n : counts) EXPECT_NEAR(n, 1000, 150);
}

TEST_F(MyMusicSetTest, Mp3GoesToTheMpegPlayerUnlessTheSettingsSayOtherwise) {
    struct Case {
        const char* file;
        TMusicPlayer normally;
    };
    const Case cases[] = {
        {"/m/a.mp3", TMusicPlayer::mpMpeg},        {"/m/B.MP3", TMusicPlayer::mpMpeg},
        {"/m/c.Mp3", TMusicPlayer::mpMpeg},        {"/m/x.wav.mp3", TMusicPlayer::mpMpeg},
        {"/m/d.wav", TMusicPlayer::mpMedia},       {"/m/e.mid", TMusicPlayer::mpMedia},
        {"/m/noextension", TMusicPlayer::mpMedia}, {"/m/dir.mp3/track", TMusicPlayer::mpMedia},
        {"/m/x.mp3.wav", TMusicPlayer::mpMedia},   {"/m/a.mp3 ", TMusicPlayer::mpMedia},
    };
    for (const Case& c : cases) {
        UseMediaPlayerForMp3 = false;
        EXPECT_EQ(PlayerFor(c.file), c.normally) << c.file;
        UseMediaPlayerForMp3 = true;
        EXPECT_EQ(PlayerFor(c.file), TMusicPlayer::mpMedia) << c.file;
    }
}

TEST_F(MyMusicSetTest, NoMusicWhenSwitchedOffOrListEmpty) {
    const std::string tone = dir.Write("a.wav", ToneWav(440, 0.2));
    Settings.PlayMusic = false;
    Settings.MusicList = {tone};
    StartMusic();
    Settings.PlayMusic = true;
    Settings.MusicList.clear();
    StartMusic();
    RunFor(0.3);
    EXPECT_EQ(MediaPlayer(), nullptr);
    EXPECT_EQ(MpegPlayer(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(Out()));
}

TEST_F(MyMusicSetTest, TracksPlayInListOrderOneAfterTheOther) {
    const std::string low = dir.Write("low.wav", ToneWav(300, 0.3));
    const std::string high = dir.Write("high.wav", ToneWav(1200, 0.3));
    PlayThrough({low, high}, 10);
    EXPECT_EQ(MyMusicSet.Index, -1);
    const TPcm pcm = Heard();
    EXPECT_NEAR(pcm.Seconds(), 0.6, 0.05);
    EXPECT_NEAR(pcm.ToneAt(0.05, 0.25), 300, 10);
    EXPECT_NEAR(pcm.ToneAt(0.35, 0.55), 1200, 20);
    RunFor(0.3);
    EXPECT_NEAR(Heard().Seconds(), 0.6, 0.05) << "sound after the list ran out";
}

// The tones heard one after the other: the tone of every 100 ms of the first channel, where it
// is within 4 % of one of `known`, with runs of the same tone taken as one and runs shorter
// than two windows (the joins between tracks) left out.
std::vector<int> TonesInOrder(const TPcm& pcm, const std::vector<int>& known) {
    std::vector<std::pair<int, int>> runs;  // tone, windows
    for (double at = 0; at + 0.1 <= pcm.Seconds(); at += 0.1) {
        const double hz = pcm.ToneAt(at, at + 0.1);
        int tone = 0;
        for (int k : known)
            if (std::abs(hz - k) < k * 0.04) tone = k;
        if (!runs.empty() && runs.back().first == tone)
            ++runs.back().second;
        else
            runs.push_back({tone, 1});
    }
    std::vector<int> tones;
    for (auto [tone, windows] : runs)
        if (tone != 0 && windows >= 2 && (tones.empty() || tones.back() != tone))
            tones.push_back(tone);
    return tones;
}

TEST_F(MyMusicSetTest, TheRecordingHoldsEveryTrackInPlayOrderAtItsTruePitch) {
    // Two players and three formats: each track must reach the one file, in turn, and sound
    // at its own pitch (an MP3 at 22050 Hz written as 44100 Hz would sound an octave high).
    const std::vector<int> tones = {300, 1200, 500, 2000};
    const TMediaList list = {
        dir.Write("a.wav", ToneWav(tones[0], 0.5)),
        ToneMp3(dir.Folder() + "b.mp3", tones[1], 22050, 0.5),
        dir.Write("c.wav", ToneWav(tones[2], 0.5, 44100, 2)),
        ToneMp3(dir.Folder() + "d.mp3", tones[3], 44100, 0.5),
    };
    ASSERT_FALSE(list[1].empty() || list[3].empty()) << "cannot encode an MP3 here";
    PlayThrough(list, 30);
    EXPECT_NE(MpegPlayer(), nullptr);
    const TPcm pcm = Heard();
    EXPECT_EQ(pcm.rate, 44100);
    EXPECT_EQ(pcm.channels, 2);
    EXPECT_NEAR(pcm.Seconds(), 2.0, 0.3);
    EXPECT_EQ(TonesInOrder(pcm, {300, 500, 600, 1200, 2000, 2400}), tones);
}

TEST_F(MyMusicSetTest, ASecondEntryThatCannotPlayEndsTheMusic) {
    // Without the decoder library every MP3 fails at the MPEG player. The test program's folder,
    // where the library is looked for first, has none unless somebody put it there.
    const bool noDecoder = !std::filesystem::exists(ExeFolder() + "mpegdll.so");
    struct Case {
        const char* name;
        std::string second;
        bool applies;
    };
    const Case cases[] = {
        {"missing on disk", dir.Folder() + "missing.wav", true},
        {"not sound", dir.Write("text.wav", std::string(3000, 't')), true},
        {"a folder", dir.Folder(), true},
        {"MP3 without the decoder library", dir.Write("tone.mp3", std::string(3000, 'm')),
         noDecoder},
    };
    const std::string first = dir.Write("first.wav", ToneWav(300, 0.3));
    const std::string third = dir.Write("third.wav", ToneWav(1200, 0.3));
    for (const Case& c : cases) {
        if (!c.applies) continue;
        std::filesystem::remove(Out());
        Settings.MusicList = {first, c.second, third};
        StartMusic();
        ASSERT_TRUE(RunUntil([] { return MyMusicSet.Index == 1; }, 10)) << c.name;
        RunFor(0.6);
        EXPECT_EQ(MyMusicSet.Index, 1) << c.name << ": the third track was tried";
        EXPECT_EQ(MyMusicSet.CurrentFile, c.second) << c.name;
        const TPcm pcm = Heard();
        EXPECT_NEAR(pcm.Seconds(), 0.3, 0.03) << c.name;
        EXPECT_NEAR(pcm.ToneAt(0.05, 0.25), 300, 10) << c.name;
        StopMusic();
    }
}

TEST_F(MyMusicSetTest, Mp3FollowsTheSettingToItsPlayer) {
    const std::string mp3 = ToneMp3(dir.Folder() + "tone.mp3", 660);
    ASSERT_FALSE(mp3.empty()) << "cannot encode an MP3 here";
    // Through the media player when the settings ask for it: heard whole.
    UseMediaPlayerForMp3 = true;
    PlayThrough({mp3}, 10);
    EXPECT_EQ(MpegPlayer(), nullptr);
    const TPcm pcm = Heard();
    EXPECT_NEAR(pcm.Seconds(), 20 * 1024 / 44100.0, 0.1);
    EXPECT_NEAR(pcm.ToneAt(0.1, 0.4), 660, 15);

    // Otherwise it goes to the MPEG player; the media player does not see it.
    UseMediaPlayerForMp3 = false;
    FreeMusicPlayers();
    Settings.MusicList = {mp3};
    StartMusic();
    EXPECT_NE(MpegPlayer(), nullptr);
    EXPECT_EQ(MediaPlayer(), nullptr);
}

TEST_F(MyMusicSetTest, ClosingTheShowStopsTheTrackAndStartsNothing) {
    // Long enough that a loaded machine cannot reach its end before the close.
    const std::string longTone = dir.Write("long.wav", ToneWav(500, 20));
    const std::string next = dir.Write("next.wav", ToneWav(1000, 0.3));
    Settings.MusicList = {longTone, next};
    StartMusic();
    RunFor(0.4);
    ASSERT_EQ(MediaPlayer()->Mode(), TMPModes::mpPlaying);
    ClearPlaylist();
    StopMusic();
    EXPECT_NE(MediaPlayer()->Mode(), TMPModes::mpPlaying);
    const double heard = Heard().Seconds();
    EXPECT_LT(heard, 10.0);
    RunFor(0.5);
    EXPECT_NE(MediaPlayer()->Mode(), TMPModes::mpPlaying);
    EXPECT_EQ(Heard().Seconds(), heard) << "sound after the show closed";
    EXPECT_EQ(MyMusicSet.CurrentFile, "");
}

TEST_F(MyMusicSetTest, StartingAgainWhilePlayingBeginsAtTheFirstTrackAndSkipsNothing) {
    const std::string first = dir.Write("first.wav", ToneWav(500, 1.5));
    const std::string second = dir.Write("second.wav", ToneWav(1000, 0.3));
    Settings.MusicList = {first, second};
    StartMusic();
    RunFor(0.4);
    StartMusic();
    RunFor(0.5);
    EXPECT_EQ(MyMusicSet.Index, 0);
    EXPECT_EQ(MyMusicSet.CurrentFile, first);
    const TPcm pcm = Heard();
    EXPECT_NEAR(pcm.ToneAt(pcm.Seconds() - 0.3, pcm.Seconds() - 0.05), 500, 10);
}

}  // namespace
}  // namespace vantor
