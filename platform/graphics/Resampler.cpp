// Separable two-pass filter: each axis gets a table of (first source index, weights) per
// destination index, with weights in 14-bit fixed point summing exactly to 1. The first pass
// keeps 7 extra bits of precision in 16-bit intermediates, the second rounds once at the end,
// so a plain average of whole pixels comes out exactly rounded.
#include "platform/graphics/Resampler.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vantor {
namespace {

constexpr int WeightBits = 14;
constexpr int One = 1 << WeightBits;

struct Taps {
    std::vector<int> first;   // per destination index: first source index
    std::vector<int> count;   // per destination index: number of weights
    std::vector<int> offset;  // per destination index: start in weights
    std::vector<int> weights;
    // The weights two by two, each pair packed into one 32-bit word (low half first), an odd
    // last weight paired with 0: what a 16-bit multiply-add of two interleaved taps takes.
    // Every destination index gets fixedPairs of them (padded with zero weights), fixedPairs
    // apart, so a pass may run the same number of multiply-adds for every index.
    int fixedPairs = 0;
    std::vector<int32_t> fixed;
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
        t.fixedPairs = std::max(t.fixedPairs, int(w.size() + 1) / 2);
    }
    t.fixed.assign(size_t(dstN) * size_t(t.fixedPairs), 0);
    for (int i = 0; i < dstN; ++i) {
        const int n = t.count[size_t(i)];
        const int* q = t.weights.data() + t.offset[size_t(i)];
        int32_t* pairs = t.fixed.data() + size_t(i) * size_t(t.fixedPairs);
        for (int k = 0; k < n; k += 2) {
            const uint32_t hi = k + 1 < n ? uint32_t(q[k + 1]) : 0;
            pairs[k / 2] = int32_t(uint32_t(q[k]) | hi << 16);
        }
    }
    return t;
}

}  // namespace

// The vertical pass runs first, over whole source rows: every byte of a row gets the same weight,
// so two rows at a time become one multiply-add of 16-bit pairs (pmaddwd) per four bytes. It
// leaves one filtered row per destination row (value * 128, so it fits a signed 16-bit lane),
// and the horizontal pass then works on destination rows only, each destination pixel summing
// its taps as one four-lane vector (blue, green, red and a lane that is dropped). The tap counts
// a photo's fitting gives (up to four) get loops of a fixed length, the vertical one 32 bytes at
// a time on processors with AVX2 (chosen at run time, so the build stays plain x86-64). Every
// path does the same integer arithmetic, so they give identical pixels; machines without SSE2
// take it one value at a time.
namespace {

constexpr int VerticalShift = WeightBits - 7;  // filtered rows hold value * 128
constexpr int FinalShift = WeightBits + 7;

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define VANTOR_RESAMPLE_AVX2 1
#include <immintrin.h>

bool HasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

// The SSE2 loop below, 32 bytes at a time, for a fixed number of taps (so the row pointers and
// weights stay in registers). Unpacking and packing work within each 128-bit half, so the sums
// come out as bytes 0-7 and 16-23 in one register and 8-15 and 24-31 in the other; the two
// stores put the halves back in order. Returns how many bytes it did.
template <int Count>
__attribute__((target("avx2"))) size_t VerticalPassAvx2(const uint8_t* const* rows,
                                                         const int* weights, size_t bytes,
                                                         int16_t* row) {
    constexpr int Pairs = (Count + 1) / 2;
    const uint8_t* r[2 * Pairs];
    __m256i w[Pairs];
    for (int k = 0; k < 2 * Pairs; ++k) r[k] = k < Count ? rows[k] : rows[0];
    for (int k = 0; k < Pairs; ++k) {
        const uint32_t lo = uint32_t(weights[2 * k]);
        const uint32_t hi = 2 * k + 1 < Count ? uint32_t(weights[2 * k + 1]) : 0;
        w[k] = _mm256_set1_epi32(int32_t(lo | hi << 16));
    }
    const __m256i zero = _mm256_setzero_si256();
    const __m256i rounding = _mm256_set1_epi32(1 << (VerticalShift - 1));
    size_t i = 0;
    for (; i + 32 <= bytes; i += 32) {
        __m256i s0 = rounding, s1 = rounding, s2 = rounding, s3 = rounding;
        for (int k = 0; k < Pairs; ++k) {
            const __m256i va = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(r[2 * k] + i));
            // An odd last tap is paired with the first row, whose weight there is 0.
            const __m256i vb =
                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(r[2 * k + 1] + i));
            const __m256i lo = _mm256_unpacklo_epi8(va, zero), hi = _mm256_unpackhi_epi8(va, zero);
            const __m256i blo = _mm256_unpacklo_epi8(vb, zero),
                          bhi = _mm256_unpackhi_epi8(vb, zero);
            s0 = _mm256_add_epi32(s0, _mm256_madd_epi16(_mm256_unpacklo_epi16(lo, blo), w[k]));
            s1 = _mm256_add_epi32(s1, _mm256_madd_epi16(_mm256_unpackhi_epi16(lo, blo), w[k]));
            s2 = _mm256_add_epi32(s2, _mm256_madd_epi16(_mm256_unpacklo_epi16(hi, bhi), w[k]));
            s3 = _mm256_add_epi32(s3, _mm256_madd_epi16(_mm256_unpackhi_epi16(hi, bhi), w[k]));
        }
        const __m256i r0 = _mm256_packs_epi32(_mm256_srai_epi32(s0, VerticalShift),
                                              _mm256_srai_epi32(s1, VerticalShift));
        const __m256i r1 = _mm256_packs_epi32(_mm256_srai_epi32(s2, VerticalShift),
                                              _mm256_srai_epi32(s3, VerticalShift));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + i),
                            _mm256_permute2x128_si256(r0, r1, 0x20));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + i + 16),
                            _mm256_permute2x128_si256(r0, r1, 0x31));
    }
    return i;
}

// The AVX2 loop for the tap counts a photo's shrinking or enlarging gives (up to a shrink by 3);
// 0 bytes done for any other count.
size_t VerticalPassAvx2(const uint8_t* const* rows, const int* weights, int count, size_t bytes,
                        int16_t* row) {
    switch (count) {
        case 1: return VerticalPassAvx2<1>(rows, weights, bytes, row);
        case 2: return VerticalPassAvx2<2>(rows, weights, bytes, row);
        case 3: return VerticalPassAvx2<3>(rows, weights, bytes, row);
        case 4: return VerticalPassAvx2<4>(rows, weights, bytes, row);
        default: return 0;
    }
}
#endif

// rows[k] is the source row weighted by weights[k]. Sixteen bytes at a time (32 where the
// processor has AVX2), every tap is summed in registers and the sum stored once.
void VerticalPass(const uint8_t* const* rows, const int* weights, int count, size_t bytes,
                  int16_t* row) {
    constexpr int32_t half = 1 << (VerticalShift - 1);
    size_t i = 0;
#if defined(VANTOR_RESAMPLE_AVX2)
    if (HasAvx2()) i = VerticalPassAvx2(rows, weights, count, bytes, row);
#endif
#if defined(__SSE2__)
    // Pairs of rows are interleaved byte by byte against a pair of weights; an odd last row is
    // paired with zeros.
    __m128i pairWeights[32];
    const int pairs = (count + 1) / 2;
    if (pairs <= 32) {
        for (int k = 0; k < count; k += 2) {
            const uint32_t lo = uint32_t(weights[k]);
            const uint32_t hi = k + 1 < count ? uint32_t(weights[k + 1]) : 0;
            pairWeights[k / 2] = _mm_set1_epi32(int32_t(lo | hi << 16));
        }
        const __m128i zero = _mm_setzero_si128();
        const __m128i rounding = _mm_set1_epi32(half);
        for (; i + 16 <= bytes; i += 16) {
            __m128i s0 = rounding, s1 = rounding, s2 = rounding, s3 = rounding;
            for (int k = 0; k < count; k += 2) {
                const __m128i va = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[k] + i));
                const __m128i vb =
                    k + 1 < count
                        ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[k + 1] + i))
                        : zero;
                const __m128i w = pairWeights[k / 2];
                const __m128i lo = _mm_unpacklo_epi8(va, zero), hi = _mm_unpackhi_epi8(va, zero);
                const __m128i blo = _mm_unpacklo_epi8(vb, zero), bhi = _mm_unpackhi_epi8(vb, zero);
                s0 = _mm_add_epi32(s0, _mm_madd_epi16(_mm_unpacklo_epi16(lo, blo), w));
                s1 = _mm_add_epi32(s1, _mm_madd_epi16(_mm_unpackhi_epi16(lo, blo), w));
                s2 = _mm_add_epi32(s2, _mm_madd_epi16(_mm_unpacklo_epi16(hi, bhi), w));
                s3 = _mm_add_epi32(s3, _mm_madd_epi16(_mm_unpackhi_epi16(hi, bhi), w));
            }
            // At most 255 * 128 after the shift, so the signed 16-bit packing never saturates.
            const __m128i r0 = _mm_packs_epi32(_mm_srai_epi32(s0, VerticalShift),
                                               _mm_srai_epi32(s1, VerticalShift));
            const __m128i r1 = _mm_packs_epi32(_mm_srai_epi32(s2, VerticalShift),
                                               _mm_srai_epi32(s3, VerticalShift));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i), r0);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i + 8), r1);
        }
    }
#endif
    for (; i < bytes; ++i) {
        int32_t sum = half;
        for (int k = 0; k < count; ++k) sum += rows[k][i] * weights[k];
        row[i] = int16_t(sum >> VerticalShift);
    }
}

// row holds 3 lanes per source pixel and eight spare lanes at its end, so every pixel and the one
// after it can be read as four lanes each. Two taps at a time: the lanes of a pixel and of the
// next are interleaved and multiply-added against the pair of weights, giving blue, green, red
// (and a dropped lane) as four 32-bit sums.
#if defined(__SSE2__)
// The pass below for three-byte pixels when no index has more than 2 * Pairs taps: every index
// runs Pairs multiply-adds (the padding weights are 0, reading at most 6 * Pairs lanes past its
// first pixel), and each pixel is stored as one 4-byte word whose last byte the next pixel
// overwrites; the row's last pixel is stored byte by byte.
template <int Pairs>
void HorizontalPassFixed(const int16_t* row, const Taps& tx, int width, uint8_t* out) {
    const __m128i rounding = _mm_set1_epi32(1 << (FinalShift - 1));
    const int32_t* w = tx.fixed.data();
    const int* first = tx.first.data();
    for (int x = 0; x < width; ++x, w += Pairs) {
        const int16_t* p = row + ptrdiff_t(first[x]) * 3;
        __m128i sum = rounding;
        for (int k = 0; k < Pairs; ++k) {
            const __m128i a = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + 6 * k));
            const __m128i b = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + 6 * k + 3));
            sum = _mm_add_epi32(sum, _mm_madd_epi16(_mm_unpacklo_epi16(a, b), _mm_set1_epi32(w[k])));
        }
        const __m128i shifted = _mm_srai_epi32(sum, FinalShift);
        const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(shifted, shifted), shifted);
        const uint32_t bgr = uint32_t(_mm_cvtsi128_si32(bytes));
        uint8_t* d = out + ptrdiff_t(x) * 3;
        if (x + 1 < width) {
            std::memcpy(d, &bgr, 4);
        } else {
            d[0] = uint8_t(bgr);
            d[1] = uint8_t(bgr >> 8);
            d[2] = uint8_t(bgr >> 16);
        }
    }
}
#endif

void HorizontalPass(const int16_t* row, const Taps& tx, int width, int bpp, uint8_t* out) {
#if defined(__SSE2__)
    if (bpp == 3 && tx.fixedPairs == 1) return HorizontalPassFixed<1>(row, tx, width, out);
    if (bpp == 3 && tx.fixedPairs == 2) return HorizontalPassFixed<2>(row, tx, width, out);
#endif
    constexpr int32_t half = 1 << (FinalShift - 1);
    for (int x = 0; x < width; ++x) {
        const int16_t* p = row + ptrdiff_t(tx.first[size_t(x)]) * 3;
        const int n = tx.count[size_t(x)];
        uint8_t* d = out + ptrdiff_t(x) * bpp;
#if defined(__SSE2__)
        const int32_t* w = tx.fixed.data() + size_t(x) * size_t(tx.fixedPairs);
        __m128i sum = _mm_set1_epi32(half);
        for (int k = 0; k < n; k += 2, p += 6, ++w) {
            const __m128i a = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
            const __m128i b = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + 3));
            sum = _mm_add_epi32(sum, _mm_madd_epi16(_mm_unpacklo_epi16(a, b), _mm_set1_epi32(*w)));
        }
        const __m128i shifted = _mm_srai_epi32(sum, FinalShift);
        const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(shifted, shifted), shifted);
        const uint32_t bgr = uint32_t(_mm_cvtsi128_si32(bytes));
        d[0] = uint8_t(bgr);
        d[1] = uint8_t(bgr >> 8);
        d[2] = uint8_t(bgr >> 16);
#else
        const int* w = tx.weights.data() + tx.offset[size_t(x)];
        int32_t sum[3] = {half, half, half};
        for (int k = 0; k < n; ++k, p += 3)
            for (int c = 0; c < 3; ++c) sum[c] += p[c] * w[k];
        for (int c = 0; c < 3; ++c) d[c] = uint8_t(std::clamp(sum[c] >> FinalShift, 0, 255));
#endif
        if (bpp == 4) d[3] = 0;
    }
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

    // 32-bit sources are first brought to three bytes a pixel, so both passes see one layout.
    TBitmap narrow;
    const TBitmap* rows = &src;
    if (bpp != 3) {
        narrow = TBitmap(srcW, srcH, TPixelFormat::pf24bit);
        for (int y = 0; y < srcH; ++y) {
            const uint8_t* s = src.ScanLine(y);
            uint8_t* d = narrow.ScanLine(y);
            for (int x = 0; x < srcW; ++x) std::memcpy(d + 3 * x, s + ptrdiff_t(x) * bpp, 3);
        }
        rows = &narrow;
    }

    TBand band(srcW, srcH, out, 0, height);
    for (int y = band.FirstSourceRow(); y < band.EndSourceRow(); ++y)
        band.PutRow(rows->ScanLine(y));
    return out;
}

struct TResampler::TBand::Tables {
    Taps tx, ty;
};

TResampler::TBand::TBand(int srcWidth, int srcHeight, TBitmap& out, int firstRow, int endRow,
                         int rowsAhead)
    : out_(out),
      srcWidth_(srcWidth),
      endRow_(endRow),
      nextRow_(firstRow),
      tables_(std::make_unique<Tables>()) {
    tables_->tx = MakeTaps(srcWidth, out.Width());
    tables_->ty = MakeTaps(srcHeight, out.Height());
    const Taps& ty = tables_->ty;
    if (firstRow >= endRow) return;
    first_ = ty.first[size_t(firstRow)];
    end_ = first_;
    for (int y = firstRow; y < endRow; ++y) {
        end_ = std::max(end_, ty.first[size_t(y)] + ty.count[size_t(y)]);
        slots_ = std::max(slots_, ty.count[size_t(y)]);
    }
    slots_ += std::max(rowsAhead, 1) - 1;  // room for the rows written ahead
    const size_t bytes = size_t(srcWidth) * 3;
    ring_.resize(size_t(slots_) * bytes);
    rows_.resize(size_t(slots_));
    taps_.resize(size_t(slots_));
    // Spare lanes past the row: what the horizontal pass may read beyond the last pixel.
    filtered_.assign(bytes + 8 + 6 * size_t(tables_->tx.fixedPairs), 0);
    received_ = first_;
}

TResampler::TBand::~TBand() = default;

uint8_t* TResampler::TBand::NextRow(int ahead) {
    return ring_.data() + size_t((received_ + ahead) % slots_) * size_t(srcWidth_) * 3;
}

void TResampler::TBand::RowDone() {
    Accept(NextRow());
}

void TResampler::TBand::PutRow(const uint8_t* bgr) {
    Accept(bgr);
}

void TResampler::TBand::Accept(const uint8_t* row) {
    rows_[size_t(received_ % slots_)] = row;
    ++received_;
    const Taps& ty = tables_->ty;
    const size_t bytes = size_t(srcWidth_) * 3;
    while (nextRow_ < endRow_) {
        const size_t y = size_t(nextRow_);
        const int first = ty.first[y], count = ty.count[y];
        if (first + count > received_) break;
        // The ring is in arrival order from some slot on; the pass wants the taps' rows in order.
        for (int k = 0; k < count; ++k) taps_[size_t(k)] = rows_[size_t((first + k) % slots_)];
        VerticalPass(taps_.data(), ty.weights.data() + ty.offset[y], count, bytes,
                     filtered_.data());
        HorizontalPass(filtered_.data(), tables_->tx, out_.Width(), out_.BytesPerPixel(),
                       out_.ScanLine(nextRow_));
        ++nextRow_;
    }
}

}  // namespace vantor
