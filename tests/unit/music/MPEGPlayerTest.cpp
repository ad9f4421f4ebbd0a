// The MPEG player over the real mpegdll.so (VANTOR_MPEGDLL_DIR is its build folder), playing
// tests/fixtures/audio/tone-1s.mp3 into VANTOR_AUDIO_SINK=wav:PATH and listening to the file.
// Each test makes a QCoreApplication when none exists, for the player's timer, and frees its
// player before that application goes.
#include "music/MPEGPlayer.h"

#include "unit/music/CoreApplication.h"
#include "unit/music/ToneWav.h"
#include "unit/system/TempDir.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

namespace vantor {
namespace {

using vantortest::ReadFile;
using vantortest::ReadWav;
using vantortest::TempDir;
using vantortest::TPcm;

const std::string kTone = std::string(VANTOR_FIXTURES) + "/audio/tone-1s.mp3";

bool RunUntil(const std::function<bool()>& done, int ms) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// Expects `call` to raise TMPEGError with this code and text.
void ExpectMpegError(const std::function<void()>& call, int code, const std::string& text) {
    try {
        call();
        ADD_FAILURE() << "no TMPEGError, expected code " << code;
    } catch (const TMPEGError& e) {
        EXPECT_EQ(e.ErrorCode(), code);
        EXPECT_EQ(std::string(e.what()), text);
    }
}

class MPEGPlayerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        app_ = vantortest::CoreApplicationIfNone();
        setenv("VANTOR_AUDIO_SINK", ("wav:" + Wav()).c_str(), 1);
        player_ = NewPlayer();
    }
    void TearDown() override {
        player_.reset();
        unsetenv("VANTOR_AUDIO_SINK");
        app_.reset();
    }

    // A player set up as the playlist sets it, with a quicker timer, its library loaded.
    std::unique_ptr<TMPEGPlayer> NewPlayer() {
        auto player = std::make_unique<TMPEGPlayer>();
        player->SetPathToDLL(VANTOR_MPEGDLL_DIR);
        player->SetUseTimer(true);
        player->SetTimerFreq(50);
        player->OnPlayEnd = [this](TMPEGPlayer* sender) {
            EXPECT_EQ(sender, player_.get());
            ++ends_;
        };
        player->LoadDecoder();
        return player;
    }

    std::string Wav() const { return dir_.Folder() + "out.wav"; }
    TPcm Heard() const {
        TPcm pcm;
        EXPECT_TRUE(ReadWav(Wav(), pcm)) << Wav();
        return pcm;
    }
    bool WaitForEnd(int ms = 30000) {
        return RunUntil([this] { return ends_ > 0; }, ms);
    }

    TempDir dir_;
    std::unique_ptr<QCoreApplication> app_;
    std::unique_ptr<TMPEGPlayer> player_;
    int ends_ = 0;
};

TEST_F(MPEGPlayerTest, PlaysTheToneAtRealSpeedAndRaisesOnPlayEndOnce) {
    TMPEGPlayer& p = *player_;
    int lastPos = -1, lastLen = -1;
    p.OnPosUpdate = [&](int pos, int len) { lastPos = pos, lastLen = len; };
    p.SetStreamName(kTone);
    QElapsedTimer clock;
    clock.start();
    p.Play();  // a closed player opens first, then starts in full
    EXPECT_TRUE(p.Opened());
    EXPECT_TRUE(p.Playing());
    EXPECT_EQ(p.PlayedXTimes(), 2);
    EXPECT_NEAR(p.StreamLength(), 1000, 30);
    EXPECT_EQ(p.GetMode(), 3);
    EXPECT_EQ(lastLen, p.StreamLength());  // the first tick ran at once

    ASSERT_TRUE(WaitForEnd());
    EXPECT_GE(clock.elapsed(), 800);  // paced like a device, not dumped at once
    EXPECT_FALSE(p.Playing());
    EXPECT_EQ(p.Ended(), 0);  // cleared before OnPlayEnd
    EXPECT_NE(p.GetMode(), 3);
    EXPECT_GE(lastPos, 0);
    EXPECT_LE(lastPos, lastLen);
    RunUntil([] { return false; }, 200);
    EXPECT_EQ(ends_, 1);

    const TPcm pcm = Heard();
    // The 22050 Hz mono stream is recorded in the one recording format, at its true pitch.
    EXPECT_EQ(pcm.rate, 44100);
    EXPECT_EQ(pcm.channels, 2);
    EXPECT_NEAR(pcm.Seconds(), 1.0, 0.03);
    EXPECT_NEAR(pcm.ToneAt(0.1, 0.9), 440, 10);
    EXPECT_GT(pcm.PeakAt(0.1, 0.9), 12000);
}

TEST_F(MPEGPlayerTest, PlayAfterTheEndRestartsAndTheFileGrows) {
    TMPEGPlayer& p = *player_;
    p.SetStreamName(kTone);
    p.Play();
    ASSERT_TRUE(WaitForEnd());
    p.Play();  // still open: goes through Restart
    EXPECT_TRUE(p.Playing());
    EXPECT_EQ(p.PlayedXTimes(), 3);
    EXPECT_EQ(p.GetMode(), 3);
    ASSERT_TRUE(RunUntil([this] { return ends_ == 2; }, 30000));
    // Both plays went into the one file of this process.
    EXPECT_NEAR(Heard().Seconds(), 2.0, 0.06);
    EXPECT_NEAR(Heard().ToneAt(1.1, 1.9), 440, 10);
}

TEST_F(MPEGPlayerTest, StopMidPlayCutsTheSoundAndNoEndFollows) {
    TMPEGPlayer& p = *player_;
    p.SetStreamName(kTone);
    p.Play();
    RunUntil([] { return false; }, 300);
    p.Stop();
    EXPECT_FALSE(p.Playing());
    EXPECT_TRUE(p.Opened());
    EXPECT_NE(p.GetMode(), 3);
    RunUntil([] { return false; }, 1200);
    EXPECT_EQ(ends_, 0);
    EXPECT_EQ(p.Ended(), 0);
    const double heard = Heard().Seconds();
    EXPECT_GT(heard, 0.1);
    EXPECT_LT(heard, 0.95);  // cut before the end (0.3 s and the sink's lead, with slack)
    ExpectMpegError([&] { p.Stop(); }, 2, "Incorrect mode");
    p.Close();
    EXPECT_FALSE(p.Opened());
    EXPECT_EQ(p.PlayedXTimes(), 0);
}

TEST_F(MPEGPlayerTest, PauseHoldsThePositionAndPlayContinues) {
    TMPEGPlayer& p = *player_;
    p.SetStreamName(kTone);
    p.Play();
    RunUntil([] { return false; }, 200);
    p.SetPaused(true);
    EXPECT_TRUE(p.Paused());
    EXPECT_NE(p.GetMode(), 3);
    RunUntil([] { return false; }, 300);  // let the playing thread reach its pause
    const int held = p.GetPosition();
    RunUntil([] { return false; }, 1200);
    EXPECT_EQ(p.GetPosition(), held);
    EXPECT_EQ(ends_, 0);
    p.Play();  // continues, no restart
    EXPECT_FALSE(p.Paused());
    EXPECT_EQ(p.PlayedXTimes(), 2);
    EXPECT_EQ(p.GetMode(), 3);
    ASSERT_TRUE(WaitForEnd());
    EXPECT_NEAR(Heard().Seconds(), 1.0, 0.03);  // nothing lost, nothing twice
}

TEST_F(MPEGPlayerTest, WithoutOnPlayEndTheEndFlagStaysUntilARestart) {
    TMPEGPlayer& p = *player_;
    p.OnPlayEnd = nullptr;
    p.SetStreamName(kTone);
    p.SetEndPos(200);  // play the first 200 ms only
    p.Play();
    ASSERT_TRUE(RunUntil([&] { return !p.Playing(); }, 30000));
    EXPECT_NE(p.Ended(), 0);
    ExpectMpegError([&] { p.Stop(); }, 2, "Incorrect mode");
    ExpectMpegError([&] { p.SetPaused(true); }, 2, "Incorrect mode");
    EXPECT_NEAR(Heard().Seconds(), 0.2, 0.02);
    p.Play();
    EXPECT_EQ(p.Ended(), 0);
    EXPECT_EQ(p.PlayedXTimes(), 3);
    ASSERT_TRUE(RunUntil([&] { return !p.Playing(); }, 30000));
    EXPECT_NE(p.Ended(), 0);
    // A new stream does not inherit the old end: it plays until its own.
    p.SetStreamName(kTone);
    p.SetEndPos(0);
    p.Play();
    EXPECT_EQ(p.Ended(), 0);
    RunUntil([] { return false; }, 200);
    EXPECT_TRUE(p.Playing());
    p.Stop();
}

TEST_F(MPEGPlayerTest, WithTimerFreqZeroNoTickRunsAndNoEndIsSeen) {
    TMPEGPlayer& p = *player_;
    p.SetTimerFreq(0);
    EXPECT_FALSE(p.UseTimer());
    p.SetStreamName(kTone);
    p.SetEndPos(100);
    p.Play();
    ASSERT_TRUE(RunUntil([&] { return p.Ended() != 0; }, 30000));  // the library did end
    RunUntil([] { return false; }, 300);
    EXPECT_EQ(ends_, 0);
    EXPECT_TRUE(p.Playing());  // nobody looked
}

TEST_F(MPEGPlayerTest, PcmFileDeviceWritesTheNamedFile) {
    TMPEGPlayer& p = *player_;
    setenv("VANTOR_AUDIO_SINK", "null", 1);
    p.SetOutputDevice(TOutputDevice::pcmfile);  // no file name yet: stays on the default
    EXPECT_EQ(p.OutputDevice(), TOutputDevice::wavemapper);
    const std::string pcm = dir_.Folder() + "device.wav";
    p.SetOutFilename(pcm);
    p.SetOutputDevice(TOutputDevice::pcmfile);
    EXPECT_EQ(p.OutputDevice(), TOutputDevice::pcmfile);
    EXPECT_EQ(p.DeviceCode(), 2);
    p.SetStreamName(kTone);
    p.SetEndPos(100);
    p.Play();
    ASSERT_TRUE(WaitForEnd());
    TPcm heard;
    ASSERT_TRUE(ReadWav(pcm, heard));
    EXPECT_NEAR(heard.Seconds(), 0.1, 0.01);
    EXPECT_FALSE(std::filesystem::exists(Wav()));
}

// The system's default device: audible where there is sound, else discarded. Either way a
// track lasts as long as it sounds, and stopping does not wait on the device.
TEST_F(MPEGPlayerTest, TheDefaultDeviceKeepsTimeWithOrWithoutSound) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sound drivers' own libraries leak while they are probed";
#endif
    unsetenv("VANTOR_AUDIO_SINK");
    TMPEGPlayer& p = *player_;
    p.SetStreamName(kTone);
    p.Play();
    RunUntil([] { return false; }, 200);
    QElapsedTimer stopping;
    stopping.start();
    p.Stop();
    // A stop that waited on a device which never drains would not return at all; the bound is
    // generous, so that a loaded machine does not count as a hang.
    EXPECT_LT(stopping.elapsed(), 10000);
    QElapsedTimer clock;
    clock.start();
    p.Play();
    ASSERT_TRUE(WaitForEnd(8000));
    EXPECT_GE(clock.elapsed(), 800);
    EXPECT_FALSE(std::filesystem::exists(Wav()));
}

TEST_F(MPEGPlayerTest, ATruncatedFilePlaysWhatItHoldsAndEnds) {
    const std::string tone = ReadFile(kTone);
    const std::string cut = dir_.Write("cut.mp3", tone.substr(0, tone.size() / 2));
    TMPEGPlayer& p = *player_;
    p.SetStreamName(cut);
    p.Play();
    ASSERT_TRUE(WaitForEnd());
    const TPcm pcm = Heard();
    EXPECT_GT(pcm.Seconds(), 0.15);
    EXPECT_LT(pcm.Seconds(), 0.8);
    EXPECT_NEAR(pcm.ToneAt(0.05, 0.15), 440, 20);
}

TEST_F(MPEGPlayerTest, FilesThatCannotBeOpenedRaiseAnInputStreamError) {
    std::string noise(8000, '\0');
    for (size_t i = 0; i < noise.size(); ++i) noise[i] = char((i * 7919u) >> 3);
    const struct {
        const char* name;
        std::string file;
    } cases[] = {
        {"missing", dir_.Folder() + "absent.mp3"},
        {"text", dir_.Write("text.mp3", "this is not MPEG audio\n")},
        {"noise", dir_.Write("noise.mp3", noise)},
        {"empty", dir_.Write("empty.mp3", "")},
        {"folder", dir_.Folder()},
        {"name too long", std::string(600, 'x') + ".mp3"},
    };
    TMPEGPlayer& p = *player_;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        p.SetStreamName(c.file);
        ExpectMpegError([&] { p.Play(); }, 3, "Input stream error");
        EXPECT_FALSE(p.Opened());
        EXPECT_FALSE(p.Playing());
        EXPECT_EQ(p.LastErrorCode(), 3);
    }
    // A good file opens afterwards.
    p.SetStreamName(kTone);
    p.Open();
    EXPECT_TRUE(p.Opened());
    EXPECT_EQ(p.PlayedXTimes(), 1);
}

TEST_F(MPEGPlayerTest, AnOutputThatCannotBeWrittenFailsThePlayAndChangesNoFlag) {
    TMPEGPlayer& p = *player_;
    setenv("VANTOR_AUDIO_SINK", ("wav:" + dir_.Folder() + "no/such/folder/out.wav").c_str(), 1);
    p.SetStreamName(kTone);
    ExpectMpegError([&] { p.Play(); }, 5, "Output device failure");
    EXPECT_TRUE(p.Opened());
    EXPECT_FALSE(p.Playing());
    EXPECT_EQ(p.PlayedXTimes(), 1);
    // A PCM file name too long for the library is refused, not cut to some other file's name.
    const std::string cut = dir_.Folder() + std::string(259 - dir_.Folder().size(), 'a');
    p.SetOutFilename(cut + ".wav");
    p.SetOutputDevice(TOutputDevice::pcmfile);
    ExpectMpegError([&] { p.Play(); }, 5, "Output device failure");
    EXPECT_FALSE(std::filesystem::exists(cut));
    EXPECT_EQ(p.PlayedXTimes(), 1);
    p.SetOutputDevice(TOutputDevice::wavemapper);
    setenv("VANTOR_AUDIO_SINK", ("wav:" + Wav()).c_str(), 1);
    p.SetEndPos(100);
    p.Play();  // still a full start
    EXPECT_EQ(p.PlayedXTimes(), 2);
    ASSERT_TRUE(WaitForEnd());
    EXPECT_NEAR(Heard().Seconds(), 0.1, 0.01);
}

TEST_F(MPEGPlayerTest, WrongStateCallsRaiseOrAreHarmless) {
    TMPEGPlayer& p = *player_;
    ExpectMpegError([&] { p.Open(); }, 254, "Can't play non-specified stream");
    ExpectMpegError([&] { p.Stop(); }, 2, "Incorrect mode");
    ExpectMpegError([&] { p.SetPaused(true); }, 2, "Incorrect mode");
    ExpectMpegError([&] { p.Restart(); }, 2, "Incorrect mode");
    p.SetPaused(false);  // only clears Paused
    EXPECT_FALSE(p.Paused());
    // Setting StreamName closes the open stream.
    p.SetStreamName(kTone);
    p.Open();
    p.SetStreamName(kTone);
    EXPECT_FALSE(p.Opened());
    EXPECT_EQ(p.PlayedXTimes(), 0);
    // Play while playing does nothing.
    p.Play();
    p.Play();
    EXPECT_EQ(p.PlayedXTimes(), 2);
    p.Stop();
}

TEST_F(MPEGPlayerTest, AutoPlayStartsOnceAtOpen) {
    TMPEGPlayer& p = *player_;
    p.SetAutoPlay(true);
    p.SetStreamName(kTone);
    p.Play();  // opens, and the open starts it: no second start through Restart
    EXPECT_TRUE(p.Playing());
    EXPECT_EQ(p.PlayedXTimes(), 2);
    p.Stop();
}

TEST_F(MPEGPlayerTest, DestroyingAPlayingPlayerStopsTheLibrary) {
    player_->SetStreamName(kTone);
    player_->SetEndPos(300);
    player_->Play();
    player_.reset();  // the library must not write the end flag into the freed player
    RunUntil([] { return false; }, 500);
    auto other = NewPlayer();
    EXPECT_EQ(other->GetMode(), 0);  // nothing open, nothing playing
}

TEST_F(MPEGPlayerTest, MissingLibraryFailsCleanlyAndEveryCallSaysNotLoaded) {
    TMPEGPlayer p;
    p.SetPathToDLL(dir_.Folder());
    ExpectMpegError([&] { p.LoadDecoder(); }, 0, "Can't load MPEG library");
    EXPECT_FALSE(p.Loaded());
    EXPECT_EQ(p.Timer(), nullptr);
    p.SetStreamName(kTone);
    ExpectMpegError([&] { p.Open(); }, 0, "MPEG library not loaded");
    ExpectMpegError([&] { p.Play(); }, 0, "MPEG library not loaded");
    ExpectMpegError([&] { p.GetMode(); }, 0, "MPEG library not loaded");
    ExpectMpegError([&] { p.Close(); }, 0, "MPEG library not loaded");
}

// A copy of the library in which one entry point's name is spelt otherwise (in the dynamic
// string table, and in the symbol and debug tables where it appears too).
std::string LibraryWithout(const TempDir& dir, const std::string& entry) {
    std::string lib = ReadFile(std::string(VANTOR_MPEGDLL_DIR) + "mpegdll.so");
    const std::string name = std::string(1, '\0') + entry + '\0';
    int renamed = 0;
    for (size_t at = lib.find(name); at != std::string::npos;
         at = lib.find(name, at + 1), ++renamed)
        lib[at + entry.size()] = 'x';
    if (renamed == 0) return "";
    dir.Write("mpegdll.so", lib);
    return dir.Folder() + "mpegdll.so";
}

TEST_F(MPEGPlayerTest, ALibraryMissingOneEntryIsUnloadedAgain) {
    const std::string lib = LibraryWithout(dir_, "LastError");
    ASSERT_FALSE(lib.empty());
    TMPEGPlayer p;
    p.SetPathToDLL(dir_.Folder());
    ExpectMpegError([&] { p.LoadDecoder(); }, 0, "MPEG library not loaded");
    EXPECT_FALSE(p.Loaded());
    EXPECT_EQ(dlopen(lib.c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr);  // not left mapped
}

TEST(MPEGPlayerPropertyTest, PrioritiesMapBothWays) {
    const struct {
        TPlayPriority priority;
        int value;
    } rows[] = {{TPlayPriority::Idle, -15},       {TPlayPriority::Lowest, -2},
                {TPlayPriority::BelowNormal, -1}, {TPlayPriority::Normal, 0},
                {TPlayPriority::AboveNormal, 1},  {TPlayPriority::Highest, 2},
                {TPlayPriority::TimeCritical, 15}};
    TMPEGPlayer p;
    for (const auto& row : rows) {
        p.SetPlayerPriority(row.priority);
        EXPECT_EQ(p.PriorityValue(), row.value);
        EXPECT_EQ(p.PlayerPriority(), row.priority);
    }
}

TEST(MPEGPlayerPropertyTest, LibraryPathJoinsTheFolderAndTheName) {
    const struct {
        const char* folder;
        const char* path;
    } rows[] = {{"", "mpegdll.so"},
                {"/opt/saver", "/opt/saver/mpegdll.so"},
                {"/opt/saver/", "/opt/saver/mpegdll.so"},
                {"C:", "C:mpegdll.so"}};
    TMPEGPlayer p;
    for (const auto& row : rows) {
        p.SetPathToDLL(row.folder);
        EXPECT_EQ(p.LibraryPath(), row.path) << row.folder;
    }
}

}  // namespace
}  // namespace vantor
