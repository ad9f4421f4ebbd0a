// Sound files for the music tests, made by the tests themselves: sine tones as 16-bit PCM WAV
// files, and a reader for what the players wrote through VANTOR_AUDIO_SINK=wav:PATH that tells
// how long it lasts and which tone sounds where (by counting zero crossings).
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace vantortest {

// A WAV file holding a sine tone of `hz` at a little under half of full scale.
inline std::string ToneWav(double hz, double seconds, int rate = 22050, int channels = 1) {
    const uint32_t frames = uint32_t(seconds * rate);
    const uint32_t bytes = frames * channels * 2;
    std::string out;
    auto put = [&out](uint32_t v, int n) {
        for (int i = 0; i < n; ++i) out += char((v >> (8 * i)) & 0xFF);
    };
    out += "RIFF";
    put(36 + bytes, 4);
    out += "WAVEfmt ";
    put(16, 4), put(1, 2), put(channels, 2), put(rate, 4), put(rate * channels * 2, 4);
    put(channels * 2, 2), put(16, 2);
    out += "data";
    put(bytes, 4);
    for (uint32_t i = 0; i < frames; ++i) {
        const auto v = int16_t(std::lround(14000 * std::sin(2 * M_PI * hz * i / rate)));
        for (int c = 0; c < channels; ++c) put(uint16_t(v), 2);
    }
    return out;
}

struct TPcm {
    int rate = 0;
    int channels = 0;
    std::vector<int16_t> samples;  // interleaved

    double Seconds() const { return channels ? double(samples.size()) / channels / rate : 0; }

    // The frequency of the first channel between two times, from its zero crossings.
    double ToneAt(double from, double to) const {
        const size_t first = size_t(from * rate), last = size_t(to * rate);
        int crossings = 0;
        for (size_t i = first + 1; i < last && i * channels < samples.size(); ++i)
            if ((samples[(i - 1) * channels] < 0) != (samples[i * channels] < 0)) ++crossings;
        return crossings / 2.0 / (to - from);
    }

    // The loudest sample of the first channel between two times.
    int PeakAt(double from, double to) const {
        int peak = 0;
        for (size_t i = size_t(from * rate); i < size_t(to * rate) && i * channels < samples.size();
             ++i)
            peak = std::max(peak, std::abs(int(samples[i * channels])));
        return peak;
    }
};

// Reads a 16-bit PCM WAV file; false when it is missing or not one.
inline bool ReadWav(const std::string& path, TPcm& pcm) {
    std::ifstream in(path, std::ios::binary);
    const std::string data((std::istreambuf_iterator<char>(in)), {});
    auto get = [&data](size_t at, int n) {
        uint32_t v = 0;
        for (int i = n - 1; i >= 0; --i) v = v << 8 | uint8_t(data[at + i]);
        return v;
    };
    if (data.size() < 12 || data.compare(0, 4, "RIFF") != 0 || data.compare(8, 4, "WAVE") != 0)
        return false;
    for (size_t at = 12; at + 8 <= data.size(); at += 8 + get(at + 4, 4)) {
        if (data.compare(at, 4, "fmt ") == 0) {
            if (get(at + 8, 2) != 1 || get(at + 22, 2) != 16) return false;
            pcm.channels = int(get(at + 10, 2));
            pcm.rate = int(get(at + 12, 4));
        } else if (data.compare(at, 4, "data") == 0) {
            if (pcm.rate == 0) return false;
            const size_t size = std::min<size_t>(get(at + 4, 4), data.size() - at - 8);
            pcm.samples.resize(size / 2);
            std::memcpy(pcm.samples.data(), data.data() + at + 8, pcm.samples.size() * 2);
            return true;
        }
    }
    return false;
}

}  // namespace vantortest
