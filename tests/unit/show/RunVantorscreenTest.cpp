// The runner on a real display control (offscreen widgets): what it pushes into the control,
// the caption and style it picks for a picture, its pace timer, and the scrambled-picture path.
#include "show/RunVantorscreen.h"

#include "core/SaverSetting.h"
#include "core/SettingsFile.h"
#include "show/PictureScrambler.h"

#include <QCoreApplication>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
// Runs the event loop until done() holds (a tick's picture is decoded on a worker and arrives
// through the loop), for at most 30 s; returns done().
bool SpinUntil(const std::function<bool()>& done) {
    // The deadline is fixed once before the loop, so the 30 s limit bounds the whole wait and not
    // each pass.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Each pass handles queued events for up to 10 ms; this is what lets a picture decoded on a
    // worker reach the runner, since nothing else runs the loop during a test.
    while (!done() && std::chrono::steady_clock::now() < end)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // done() is checked once more rather than returning true, so a condition met just as time runs
    // out still counts and a real timeout gives false.
    return done();
}
}  // namespace
using namespace vantor;

namespace {

// Fixture names are appended directly to this folder, which is why it ends with a slash.
const std::string kFixtures = std::string(VANTOR_FIXTURES) + "/pictures/";

// Every test starts from default settings, an empty settings store, a fresh temporary folder and a
// 64 x 48 host widget; TearDown puts the global settings and store back so tests cannot leak into
// each other.
class RunnerFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        // Settings is a global, so it is copied before being cleared, letting TearDown restore it.
        saved_ = Settings;
        Settings = TSaverSetting{};
        char tmpl[] = "/tmp/vantor-runner-XXXXXX";
        // mkdtemp rewrites the XXXXXX in place, so the template must be a writable array; the
        // resulting name is copied into dir_ before tmpl goes out of scope.
        dir_ = ::mkdtemp(tmpl);
        // An empty store has no captions or effects sections, so runners fall back to base names
        // and the default effects unless a test calls UseSections.
        UseSections("");
        // The size is set before any runner exists; the control built by the runner takes this
        // width (64).
        window_.resize(64, 48);
    }
    void TearDown() override {
        Settings = saved_;
        // Dropping the store leaves no sections behind for the next test, which makes its own in
        // SetUp.
        SettingsStore.reset();
        // remove_all also takes away the folders and FIFOs the tests create inside dir_.
        fs::remove_all(dir_);
    }
    void UseSections(const std::string& text) {
        // Each call replaces the whole store with one parsed from the given text.
        SettingsStore = std::make_unique<TIniFile>(TIniFile::FromText("test.002", text));
    }
    std::unique_ptr<TRunVantorscreen> MakeRunner(bool preview = false) {
        // Runners are locals of each test, so they are destroyed before window_, which lives as
        // long as the fixture.
        return std::make_unique<TRunVantorscreen>(&window_, preview);
    }

    TSaverSetting saved_;
    std::string dir_;
    QWidget window_;
};

}  // namespace

TEST_F(RunnerFixture, CreateBuildsTheControlAndArmsTheFirstTick) {
    auto runner = MakeRunner();
    TVantorscreen* d = runner->Display();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Align(), TAlign::alClient);
    EXPECT_FALSE(d->AutoSize());
    EXPECT_TRUE(d->Center());
    EXPECT_EQ(d->BgMode(), TBackgroundMode::bmNone);
    EXPECT_EQ(d->Width(), 64);
    EXPECT_FALSE(d->PadToClient);
    EXPECT_TRUE(runner->PaceTimer()->isActive());
    EXPECT_EQ(runner->PaceTimer()->interval(), 100);
    // CurrentIndex -1 means no picture has been drawn yet; the first Tick moves it to 0.
    EXPECT_EQ(runner->CurrentIndex, -1);
    EXPECT_TRUE(runner->FirstTick);
    // Only a preview runner pads the picture out to the client area.
    EXPECT_TRUE(MakeRunner(true)->Display()->PadToClient);
}

TEST_F(RunnerFixture, ApplySettingsPushesSpeedColoursFontAndTransparency) {
    Settings.EffectSpeed2 = 2;
    Settings.ImageSize = 2;
    Settings.BackgroundColor = 0x123456;
    Settings.Position = 5;
    Settings.X = 7;
    Settings.Y = 9;
    Settings.FontName = "DejaVu Sans";
    Settings.FontSize = 18;
    Settings.FontColor = 0x00FF00;
    Settings.FontItalic = true;
    Settings.FontStrikeout = true;
    Settings.TransparentMode = true;
    Settings.TransparentModeColor = 0x0000FF;
    auto runner = MakeRunner();
    TVantorscreen& d = *runner->Display();
    // EffectSpeed2 = 2 gives step 6 and delay 20, while 7 (below) leaves the control's own 4 and
    // 30, so only some speed values change the control.
    EXPECT_EQ(d.Step(), 6);
    EXPECT_EQ(d.Delay(), 20);
    EXPECT_EQ(d.FitMode, 2);
    EXPECT_EQ(d.Color(), 0x123456u);
    EXPECT_EQ(d.CaptionPosition, 5);
    EXPECT_EQ(d.CaptionX, 7);
    EXPECT_EQ(d.CaptionY, 9);
    EXPECT_EQ(d.CaptionFont.Name, "DejaVu Sans");
    EXPECT_EQ(d.CaptionFont.Size, 18);
    EXPECT_EQ(d.CaptionFont.Color, 0x00FF00u);
    // Bold and Underline stay false because their settings keep their defaults.
    EXPECT_FALSE(d.CaptionFont.Bold);
    EXPECT_TRUE(d.CaptionFont.Italic);
    EXPECT_FALSE(d.CaptionFont.Underline);
    EXPECT_TRUE(d.CaptionFont.StrikeOut);
    EXPECT_TRUE(d.Transparent);
    EXPECT_EQ(d.TransparentColor, 0x0000FFu);

    Settings.EffectSpeed2 = 7;  // the control keeps its own step and delay
    auto own = MakeRunner();
    EXPECT_EQ(own->Display()->Step(), 4);
    EXPECT_EQ(own->Display()->Delay(), 30);
}

// FrameBgMode is 1 for a tiled picture, 2 for a stretched one and 0 for a plain colour; asking for
// colour, a missing or broken file, or a preview runner all give 0.
TEST_F(RunnerFixture, BackgroundPictureByMode) {
    struct Case {
        const char* name;
        bool useColor;
        std::string file;
        bool tiled;
        bool preview;
        int expected;
    };
    const Case cases[] = {
        {"tiled", false, kFixtures + "tiny.bmp", true, false, 1},
        {"stretched", false, kFixtures + "tiny.jpg", false, false, 2},
        {"colour wanted", true, kFixtures + "tiny.bmp", true, false, 0},
        {"missing file", false, kFixtures + "nothing.bmp", true, false, 0},
        {"broken file", false, kFixtures + "corrupt.bmp", true, false, 0},
        {"never in a preview", false, kFixtures + "tiny.bmp", true, true, 0},
    };
    for (const Case& c : cases) {
        Settings.Back_Mode_UseColor = c.useColor;
        Settings.Back_Image_Filename = c.file;
        Settings.Back_Image_UseTiled = c.tiled;
        auto runner = MakeRunner(c.preview);
        EXPECT_EQ(runner->Display()->FrameBgMode, c.expected) << c.name;
        // The frame picture is checked only when a picture mode is expected, since mode 0 carries
        // none.
        if (c.expected) {
            EXPECT_TRUE(runner->Display()->FrameBgPicture()->HasGraphic()) << c.name;
        }
    }
}

TEST_F(RunnerFixture, CaptionFromTheCaptionsSectionElseTheBaseName) {
    // The key [1]Sea.JPG must match /pics/[1]sea.jpg, so the caption lookup ignores case in the
    // file name.
    UseSections("[captions]\n[1]Sea.JPG=Waves at dawn\n");
    Settings.Position = 3;
    auto runner = MakeRunner();
    TVantorscreen& d = *runner->Display();
    runner->CurrentPicture = "/pics/Sunset.jpg";
    runner->UpdateCaption();
    EXPECT_EQ(d.CaptionText, "Sunset");
    runner->CurrentPicture = "/pics/[1]sea.jpg";  // the captions key keeps its brackets
    runner->UpdateCaption();
    EXPECT_EQ(d.CaptionText, "Waves at dawn");

    // ForceHide, Position 0 and a preview runner each blank the caption even though a caption or
    // base name is available.
    Settings.ForceHide = true;
    runner->UpdateCaption();
    EXPECT_EQ(d.CaptionText, "");
    Settings.ForceHide = false;
    Settings.Position = 0;
    runner->UpdateCaption();
    EXPECT_EQ(d.CaptionText, "");
    Settings.Position = 3;
    auto preview = MakeRunner(true);
    preview->CurrentPicture = "/pics/Sunset.jpg";
    preview->UpdateCaption();
    EXPECT_EQ(preview->Display()->CaptionText, "");
}

TEST_F(RunnerFixture, StyleFromTheEffectsEntryByPictureKeyElseTheDefault) {
    // Effects keys drop the brackets (1sea.jpg for [1]sea.jpg), unlike captions; an empty entry or
    // one beginning with 0 gives style 0, and a picture without an entry takes 77, the first
    // default.
    UseSections("[effects]\n1sea.jpg=12,13\nplain.jpg=\nedges.jpg=0,151,\n");
    Settings.PictureList = {"/pics/[1]sea.jpg"};
    Settings.DefaultEffects = ParseEffectSet("77,");
    auto runner = MakeRunner();
    // The timer is stopped so no tick fires while StartTransition is driven by hand.
    runner->PaceTimer()->stop();
    const std::pair<const char*, int> cases[] = {{"/pics/[1]sea.jpg", 12},
                                                 {"/pics/plain.jpg", 0},
                                                 {"/pics/edges.jpg", 0},
                                                 {"/pics/other.jpg", 77}};
    for (const auto& [path, style] : cases) {
        runner->CurrentPicture = path;
        runner->StartTransition();
        EXPECT_EQ(runner->Display()->Style(), style) << path;
        // Every StartTransition clears FirstTick, whatever style it chose.
        EXPECT_FALSE(runner->FirstTick);
    }
}

TEST_F(RunnerFixture, EmptyListStartsNothingAndKeepsTheFirstTick) {
    auto runner = MakeRunner();
    // With an empty list Tick stops the pace timer, starts no transition and leaves FirstTick set.
    runner->Tick();
    EXPECT_TRUE(runner->FirstTick);
    EXPECT_FALSE(runner->PaceTimer()->isActive());
    EXPECT_FALSE(runner->Display()->Busy());
}

TEST_F(RunnerFixture, AFirstPictureThatCannotBeLoadedDoesNotStopTheShow) {
    Settings.PictureList = {kFixtures + "nothing.bmp", kFixtures + "tiny.bmp"};
    Settings.ImageSequence = 0;  // in list order
    Settings.ImageInterval = 5;
    auto runner = MakeRunner();
    runner->Tick();
    EXPECT_FALSE(runner->Display()->Busy());
    // A picture that cannot be loaded rearms the timer instead of ending the show.
    EXPECT_TRUE(runner->PaceTimer()->isActive());  // the next tick tries tiny.bmp
    runner->Tick();
    EXPECT_EQ(runner->CurrentPicture, kFixtures + "tiny.bmp");
    // The second picture is decoded on a worker, so the test waits for it through the event loop.
    EXPECT_TRUE(SpinUntil([&] { return runner->Display()->Picture().HasGraphic(); }));
}

// A list whose first entries cannot be loaded (gone, a folder, a FIFO) still goes on: with no
// picture to bring in, the next one is tried after the interval.
TEST_F(RunnerFixture, WhileNoPictureHasLoadedTheNextIsTriedAfterTheInterval) {
    fs::create_directory(dir_ + "/folder.bmp");
    ASSERT_EQ(::mkfifo((dir_ + "/pipe.bmp").c_str(), 0600), 0);
    // The plain and the scrambled read must both pass over each bad entry without blocking on the
    // FIFO.
    for (const bool scrambled : {false, true}) {
        Settings.ImageEncrypt = scrambled;
        Settings.PictureList = {dir_ + "/gone.bmp", dir_ + "/folder.bmp", dir_ + "/pipe.bmp",
                                kFixtures + "tiny.bmp"};
        Settings.ImageInterval = 3;
        Settings.ImageSequence = 0;  // in list order
        auto runner = MakeRunner();
        for (int i = 0; i < 3; ++i) {
            runner->Tick();
            EXPECT_TRUE(runner->PaceTimer()->isActive()) << i;
            // ImageInterval is in seconds and the timer in milliseconds: 3 becomes 3000.
            EXPECT_EQ(runner->PaceTimer()->interval(), 3000);
            EXPECT_FALSE(runner->Display()->Picture().HasGraphic()) << i;
        }
        // Only the plain run goes on to load tiny.bmp, since scrambled reading would garble it.
        if (scrambled) continue;  // tiny.bmp is not scrambled
        runner->Tick();
        EXPECT_TRUE(SpinUntil([&] { return runner->Display()->Picture().HasGraphic(); }));
        EXPECT_FALSE(runner->FirstTick);
    }
}

TEST_F(RunnerFixture, TickRearmsWithTheIntervalAndZeroNeverFires) {
    Settings.PictureList = {kFixtures + "tiny.bmp"};
    Settings.ImageInterval = 5;
    auto runner = MakeRunner();
    runner->Tick();
    EXPECT_EQ(runner->CurrentIndex, 0);
    EXPECT_EQ(runner->CurrentPicture, kFixtures + "tiny.bmp");
    // An interval of 5 s arms the timer at 5000 ms.
    EXPECT_EQ(runner->PaceTimer()->interval(), 5000);
    // TransitionDone rearms the pace timer; with an interval of 0 it stays stopped, so the last
    // picture stays up.
    runner->TransitionDone();
    EXPECT_TRUE(runner->PaceTimer()->isActive());

    Settings.ImageInterval = 0;
    runner->Tick();
    runner->TransitionDone();
    EXPECT_FALSE(runner->PaceTimer()->isActive());
}

TEST_F(RunnerFixture, ScrambledPictureIsUnscrambledInMemoryAndAFifoFailsAtOnce) {
    std::vector<uint8_t> bytes;
    // tiny.bmp is 5 x 3, which the ContentRect checks below rely on.
    ASSERT_TRUE(ReadFileBytes(kFixtures + "tiny.bmp", bytes));
    ScrambleBytes(bytes);
    const std::string scrambled = dir_ + "/secret.bmp";
    std::ofstream(scrambled, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    ::chmod(dir_.c_str(), 0555);  // a read-only folder is no obstacle

    auto runner = MakeRunner();
    runner->LoadScrambledPicture(scrambled);
    EXPECT_EQ(runner->Display()->ContentRect.Width(), 5);
    EXPECT_EQ(runner->Display()->ContentRect.Height(), 3);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1)
        << "nothing is written beside the picture";

    // A FIFO with no writer fails at once and leaves the picture as it was.
    ::chmod(dir_.c_str(), 0755);
    ASSERT_EQ(::mkfifo((dir_ + "/pipe.bmp").c_str(), 0600), 0);
    // ContentRect is cleared first, so a width of 0 afterwards shows the failed load changed
    // nothing.
    runner->Display()->ContentRect = {};
    runner->LoadScrambledPicture(dir_ + "/pipe.bmp");
    EXPECT_EQ(runner->Display()->ContentRect.Width(), 0);
}

TEST_F(RunnerFixture, TickDecodesInTheBackgroundThenStartsTheTransition) {
    Settings.PictureList = {kFixtures + "tiny.bmp"};
    // The same bounded wait as SpinUntil, kept local to this test.
    const auto spin = [](const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done() && std::chrono::steady_clock::now() < end)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return done();
    };
    auto runner = MakeRunner();
    runner->PaceTimer()->stop();
    runner->Tick();
    // The index is chosen in Tick itself, before the worker finishes decoding.
    EXPECT_EQ(runner->CurrentIndex, 0);  // the index is drawn at once
    // FirstTick is cleared only once the decoded picture arrives and the transition starts.
    ASSERT_TRUE(spin([&] { return !runner->FirstTick; }));
    EXPECT_EQ(runner->Display()->ContentRect.Width(), 5);
    // Either the transition is still running or it has already ended and rearmed the pace timer.
    EXPECT_TRUE(runner->Display()->Busy() || runner->PaceTimer()->isActive());
}
