// Separable two-pass filter: each axis gets a table of (first source index, weights) per
// destination index, with weights in 14-bit fixed point summing exactly to 1. The horizontal
// pass keeps 8 extra bits of precision in 16-bit intermediates, the vertical pass rounds once
// at the end, so a plain average of whole pixels comes out exactly rounded.
#include "platform/graphics/Resampler.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace vantor {
namespace {

constexpr int WeightBits = 14;
constexpr int One = 1 << WeightBits;
constexpr int HorizontalShift = WeightBits - 8;  // intermediates hold value * 256

struct Taps {
    std::vector<int> first;   // per destination index: first source index
    std::vector<int> count;   // per destination index: number of weights
    std::vector<int> offset;  // per destination index: start in weights
    std::vector<int> weights;
};

// Turns real weights into integers that sum to exactly One, giving the rounding remainder to
// the largest weight.
void Quantise(const std::vector<double>& w, std::vector<int>& out) {
    double total = 0;
    for (double v : w) total += v;
    int sum = 0;
    size_t largest = 0;
    const size_t start = out.size();
    for (size_t i = 0; i < w.size(); ++i) {
        const int q = int(std::lround(w[i] / total * One));
        out.push_back(q);
        sum += q;
        if (w[i] > w[largest]) largest = i;
    }
    out[start + largest] += One - sum;
}

Taps MakeTaps(int srcN, int dstN) {
    Taps t;
    t.first.reserve(size_t(dstN));
    std::vector<double> w;
    const double scale = double(srcN) / dstN;
    for (int i = 0; i < dstN; ++i) {
        w.clear();
        int first;
        if (dstN < srcN) {
            // Destination pixel i covers source interval [i * scale, (i + 1) * scale).
            const double lo = i * scale, hi = (i + 1) * scale;
            first = int(std::floor(lo));
            const int last = std::min(srcN - 1, int(std::ceil(hi)) - 1);
            for (int s = first; s <= last; ++s)
                w.push_back(std::min(hi, double(s + 1)) - std::max(lo, double(s)));
        } else {
            // Centre-aligned: destination centre i + 0.5 maps to source (i + 0.5) * scale.
            const double pos = (i + 0.5) * scale - 0.5;
            const int s0 = int(std::floor(pos));
            const double f = pos - s0;
            first = std::clamp(s0, 0, srcN - 1);
            const int s1 = std::clamp(s0 + 1, 0, srcN - 1);
            if (s1 == first) {
                w.push_back(1.0);
            } else {
                w.push_back(1.0 - f);
                w.push_back(f);
            }
        }
        t.first.push_back(first);
        t.offset.push_back(int(t.weights.size()));
        t.count.push_back(int(w.size()));
        Quantise(w, t.weights);
    }
    return t;
}

}  // namespace

TBitmap TResampler::Resize(const TBitmap& src, int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    TBitmap out(width, height, src.PixelFormat());
    if (out.Empty() || src.Empty()) return out;
    const int bpp = src.BytesPerPixel();
    const int srcW = src.Width(), srcH = src.Height();
    if (width == srcW && height == srcH) {
        for (int y = 0; y < height; ++y)
            std::memcpy(out.ScanLine(y), src.ScanLine(y), size_t(width) * size_t(bpp));
        return out;
    }

    const Taps tx = MakeTaps(srcW, width);
    const Taps ty = MakeTaps(srcH, height);

    // Horizontally filtered source rows (3 channels, value * 256) are made on demand and kept
    // in a ring as deep as the largest vertical tap count: the windows of consecutive output
    // rows only move down, so no window ever needs two rows that share a slot.
    const size_t rowLen = size_t(width) * 3;
    const int depth = *std::max_element(ty.count.begin(), ty.count.end());
    std::vector<uint16_t> ring(rowLen * size_t(depth));
    std::vector<int> held(size_t(depth), -1);
    const auto filteredRow = [&](int sy) -> const uint16_t* {
        const size_t slot = size_t(sy % depth);
        uint16_t* m = ring.data() + rowLen * slot;
        if (held[slot] == sy) return m;
        held[slot] = sy;
        const uint8_t* s = src.ScanLine(sy);
        for (int x = 0; x < width; ++x) {
            const int* w = tx.weights.data() + tx.offset[size_t(x)];
            const uint8_t* p = s + ptrdiff_t(tx.first[size_t(x)]) * bpp;
            uint32_t b = 0, g = 0, r = 0;
            for (int k = 0, n = tx.count[size_t(x)]; k < n; ++k, p += bpp) {
                b += uint32_t(w[k]) * p[0];
                g += uint32_t(w[k]) * p[1];
                r += uint32_t(w[k]) * p[2];
            }
            constexpr uint32_t half = 1u << (HorizontalShift - 1);
            m[3 * x + 0] = uint16_t((b + half) >> HorizontalShift);
            m[3 * x + 1] = uint16_t((g + half) >> HorizontalShift);
            m[3 * x + 2] = uint16_t((r + half) >> HorizontalShift);
        }
        return m;
    };

    // Vertical pass: weighted sums of filtered rows, rounded once.
    constexpr int FinalShift = WeightBits + 8;
    std::vector<uint32_t> acc(rowLen);
    for (int y = 0; y < height; ++y) {
        std::fill(acc.begin(), acc.end(), uint32_t(1) << (FinalShift - 1));
        const int* w = ty.weights.data() + ty.offset[size_t(y)];
        for (int k = 0, n = ty.count[size_t(y)]; k < n; ++k) {
            const uint16_t* m = filteredRow(ty.first[size_t(y)] + k);
            const uint32_t wk = uint32_t(w[k]);
            for (size_t i = 0; i < rowLen; ++i) acc[i] += wk * m[i];
        }
        uint8_t* d = out.ScanLine(y);
        for (int x = 0; x < width; ++x) {
            uint8_t* p = d + ptrdiff_t(x) * bpp;
            for (int c = 0; c < 3; ++c)
                p[c] = uint8_t(std::min<uint32_t>(acc[size_t(3 * x + c)] >> FinalShift, 255));
            if (bpp == 4) p[3] = 0;
        }
    }
    return out;
}

}  // namespace vantor
