// The one recorder of both players: what it continues, what it starts afresh, and two
// recorders of one file (the program's and the decoder library's) appending in write order.
#include "platform/audio/WavRecorder.h"

#include "unit/music/ToneWav.h"
#include "unit/system/TempDir.h"

#include <gtest/gtest.h>

#include <vector>

namespace vantor {
namespace {

using vantortest::ReadFile;
using vantortest::ReadWav;
using vantortest::TempDir;
using vantortest::ToneWav;
using vantortest::TPcm;

// `frames` stereo frames, every sample `value`.
std::vector<int16_t> Frames(int frames, int16_t value) {
    // Two int16 samples per frame, one for each channel.
    return std::vector<int16_t>(size_t(frames) * 2, value);
}

bool Write(TWavRecorder& recorder, const std::vector<int16_t>& samples) {
    // Write takes a length in bytes, two for each sample.
    return recorder.Write(samples.data(), samples.size() * 2);
}

TPcm Heard(const std::string& path) {
    TPcm pcm;
    EXPECT_TRUE(ReadWav(path, pcm)) << path;
    return pcm;
}

// Both recorders are opened on the one path before either writes, so the file must hold their
// writes interleaved in call order.
TEST(WavRecorderTest, TwoRecordersOfOneFileAppendInTheOrderTheyWrite) {
    TempDir dir;
    const std::string path = dir.Folder() + "heard.wav";
    TWavRecorder program(path), library(path);
    ASSERT_TRUE(program.Open());
    ASSERT_TRUE(library.Open());
    EXPECT_TRUE(Write(program, Frames(100, 1)));
    EXPECT_TRUE(Write(library, Frames(50, 2)));
    EXPECT_TRUE(Write(program, Frames(10, 3)));
    // A part frame at the end of a write is left out.
    EXPECT_TRUE(library.Write(Frames(1, 4).data(), 3));
    program.Close();
    library.Close();

    // Opening again continues the recording.
    TWavRecorder later(path);
    ASSERT_TRUE(later.Open());
    EXPECT_TRUE(Write(later, Frames(5, 5)));

    const TPcm pcm = Heard(path);
    EXPECT_EQ(pcm.rate, 44100);
    EXPECT_EQ(pcm.channels, 2);
    std::vector<int16_t> expected;
    const std::vector<std::pair<int, int>> writes = {{100, 1}, {50, 2}, {10, 3}, {5, 5}};
    for (auto [frames, value] : writes) {
        const auto part = Frames(frames, int16_t(value));
        expected.insert(expected.end(), part.begin(), part.end());
    }
    EXPECT_EQ(pcm.samples, expected);
    // 100 + 50 + 10 + 5 = 165 frames, 330 samples, 660 bytes; with the 44-byte header the file
    // must be 704 bytes, so the header's sizes cover every write.
    EXPECT_EQ(ReadFile(path).size(), 44 + expected.size() * 2) << "sizes in the header";
}

TEST(WavRecorderTest, WhatIsNotARecordingOfItsFormatIsStartedAfresh) {
    TempDir dir;
    std::string recording;
    {
        // A real recording of 20 frames, reused below as the case that is continued, ending at 30
        // frames.
        TWavRecorder first(dir.Folder() + "r.wav");
        ASSERT_TRUE(first.Open());
        Write(first, Frames(20, 7));
        recording = ReadFile(dir.Folder() + "r.wav");
    }
    struct Case {
        const char* name;
        std::string before;  // the file's content; none when empty
        int framesAfter;     // what it holds after one write of 10 frames
    };
    const Case cases[] = {
        {"no file", "", 10},
        {"a recording", recording, 30},
        {"another rate and channel count", ToneWav(440, 0.1), 10},
        {"44100 Hz stereo, with a chunk after the samples",
         ToneWav(440, 0.01, 44100, 2) + "LIST" + std::string(4, '\0'), 10},
        {"text", std::string(200, 't'), 10},
        {"shorter than a header", recording.substr(0, 20), 10},
    };
    for (const Case& c : cases) {
        const std::string path = dir.Folder() + c.name;
        // Each case is a file named after it; an empty before writes no file at all, which is the
        // "no file" case.
        if (!c.before.empty()) dir.Write(c.name, c.before);
        TWavRecorder recorder(path);
        ASSERT_TRUE(recorder.Open()) << c.name;
        EXPECT_TRUE(Write(recorder, Frames(10, 9))) << c.name;
        const TPcm pcm = Heard(path);
        EXPECT_EQ(pcm.samples.size(), size_t(c.framesAfter) * 2) << c.name;
        // The last sample being 9 shows the new write landed at the end.
        EXPECT_EQ(pcm.samples.back(), 9) << c.name;
    }
}

TEST(WavRecorderTest, AFileThatCannotBeWrittenFailsToOpenWithTheReason) {
    TempDir dir;
    TWavRecorder recorder(dir.Folder() + "no/such/folder/heard.wav");
    std::string error;
    EXPECT_FALSE(recorder.Open(&error));
    // The reason carries the system's message for a missing folder.
    EXPECT_NE(error.find("No such file"), std::string::npos) << error;
    EXPECT_FALSE(recorder.IsOpen());
    // Writing to a recorder that failed to open reports false.
    EXPECT_FALSE(Write(recorder, Frames(1, 1)));
}

}  // namespace
}  // namespace vantor
