// Row loops for copies and fills; see PixelKernels.h. This file is built with -O3. Pixels move as
// 32-bit words through memcpy (plain unaligned loads and stores, no aliasing through byte
// pointers): a 3-byte pixel is read as the word that starts at it, which is safe because every
// bitmap keeps a few bytes of slack after its last row, and written as a word that the next
// pixel's store then overwrites, except for the last pixel of a run and where a pixel may be
// skipped (transparent copies), which store exactly three bytes.
#include "platform/graphics/PixelKernels.h"

#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define VANTOR_X86 1
#endif

namespace vantor {

namespace {

constexpr uint32_t kOpaque = 0xFF000000u;
constexpr uint32_t kRgbMask = 0x00FFFFFFu;

inline uint32_t Load(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
inline void Store(uint8_t* p, uint32_t v) {
    std::memcpy(p, &v, 4);
}
inline void Store3(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
}

// The pixel word of a colour: blue in the low byte, as the bytes lie in memory.
constexpr uint32_t Word(TColor c) {
    return uint32_t(GetBValue(c)) | uint32_t(GetGValue(c)) << 8 | uint32_t(GetRValue(c)) << 16;
}

template <int D, int S>
void CopyRow(uint8_t* dstArg, const uint8_t* srcArg, int n) {
    if (n <= 0) return;
    if constexpr (D == S) {
        std::memcpy(dstArg, srcArg, size_t(n) * D);
    } else if constexpr (D == 4) {
        // Four 3-byte pixels are three words.
        uint8_t* __restrict dst = dstArg;
        const uint8_t* __restrict src = srcArg;
        int i = 0;
        for (; i + 4 <= n; i += 4) {
            const uint32_t w0 = Load(src + 3 * i), w1 = Load(src + 3 * i + 4),
                           w2 = Load(src + 3 * i + 8);
            Store(dst + 4 * i, w0 | kOpaque);
            Store(dst + 4 * i + 4, (w0 >> 24) | (w1 << 8) | kOpaque);
            Store(dst + 4 * i + 8, (w1 >> 16) | (w2 << 16) | kOpaque);
            Store(dst + 4 * i + 12, (w2 >> 8) | kOpaque);
        }
        for (; i < n; ++i) Store(dst + 4 * i, Load(src + 3 * i) | kOpaque);
    } else {
        uint8_t* __restrict dst = dstArg;
        const uint8_t* __restrict src = srcArg;
        int i = 0;
        for (; i + 4 <= n; i += 4) {
            const uint32_t w0 = Load(src + 4 * i), w1 = Load(src + 4 * i + 4),
                           w2 = Load(src + 4 * i + 8), w3 = Load(src + 4 * i + 12);
            Store(dst + 3 * i, (w0 & kRgbMask) | (w1 << 24));
            Store(dst + 3 * i + 4, ((w1 >> 8) & 0xFFFF) | (w2 << 16));
            Store(dst + 3 * i + 8, ((w2 >> 16) & 0xFF) | (w3 << 8));
        }
        for (; i < n; ++i) Store3(dst + 3 * i, Load(src + 4 * i));
    }
}

template <int D, int S>
void MapRow(uint8_t* dstArg, const uint8_t* srcRow, const int32_t* offsetsArg, int n) {
    if (n <= 0) return;
    uint8_t* __restrict dst = dstArg;
    const uint8_t* __restrict row = srcRow;
    const int32_t* __restrict offsets = offsetsArg;
    if constexpr (D == 4) {
        for (int i = 0; i < n; ++i) {
            const uint32_t v = Load(row + offsets[i]);
            Store(dst + 4 * i, S == 3 ? (v | kOpaque) : v);
        }
    } else {
        for (int i = 0; i + 1 < n; ++i) Store(dst + 3 * i, Load(row + offsets[i]));
        Store3(dst + 3 * (n - 1), Load(row + offsets[n - 1]));
    }
}

#ifdef VANTOR_X86
// 3-byte pixels to 4-byte ones with one byte shuffle per four pixels, where the processor has
// it. Each 16-byte load starts at a pixel and stays inside the run (six pixels remain).
__attribute__((target("ssse3"))) void CopyRow43Ssse3(uint8_t* dstArg, const uint8_t* srcArg,
                                                     int n) {
    uint8_t* __restrict dst = dstArg;
    const uint8_t* __restrict src = srcArg;
    const __m128i spread = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    const __m128i opaque = _mm_set1_epi32(int(kOpaque));
    int i = 0;
    for (; i + 6 <= n; i += 4) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 3 * i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 4 * i),
                         _mm_or_si128(_mm_shuffle_epi8(v, spread), opaque));
    }
    for (; i < n; ++i) Store(dst + 4 * i, Load(src + 3 * i) | kOpaque);
}
#endif

// Transparent copy between 4-byte pixels as a select, which vectorises.
void KeyCopyRow44(uint8_t* dstArg, const uint8_t* srcArg, int n, TColor key);

template <int D, int S>
inline void PutKeyed(uint8_t* d, uint32_t v, uint32_t key) {
    if ((v & kRgbMask) == key) return;
    if constexpr (D == 4) {
        Store(d, S == 3 ? (v | kOpaque) : v);
    } else {
        Store3(d, v);
    }
}

template <int D, int S>
void KeyCopyRow(uint8_t* dstArg, const uint8_t* srcArg, int n, TColor key) {
    uint8_t* __restrict dst = dstArg;
    const uint8_t* __restrict src = srcArg;
    const uint32_t k = Word(key);
    for (int i = 0; i < n; ++i) PutKeyed<D, S>(dst + D * i, Load(src + S * i), k);
}

template <int D, int S>
void KeyMapRow(uint8_t* dstArg, const uint8_t* srcRow, const int32_t* offsetsArg, int n,
               TColor key) {
    uint8_t* __restrict dst = dstArg;
    const uint8_t* __restrict row = srcRow;
    const int32_t* __restrict offsets = offsetsArg;
    const uint32_t k = Word(key);
    for (int i = 0; i < n; ++i) PutKeyed<D, S>(dst + D * i, Load(row + offsets[i]), k);
}

template <int D, int S>
constexpr TPixelKernels Make() {
    return {CopyRow<D, S>, MapRow<D, S>, KeyCopyRow<D, S>, KeyMapRow<D, S>};
}

void KeyCopyRow44(uint8_t* dstArg, const uint8_t* srcArg, int n, TColor key) {
    uint8_t* __restrict dst = dstArg;
    const uint8_t* __restrict src = srcArg;
    const uint32_t k = Word(key);
    for (int i = 0; i < n; ++i) {
        const uint32_t v = Load(src + 4 * i);
        const uint32_t old = Load(dst + 4 * i);
        Store(dst + 4 * i, (v & kRgbMask) == k ? old : v);
    }
}

TPixelKernels Make43() {
    TPixelKernels k = Make<4, 3>();
#ifdef VANTOR_X86
    __builtin_cpu_init();
    if (__builtin_cpu_supports("ssse3")) k.Copy = CopyRow43Ssse3;
#endif
    return k;
}

TPixelKernels Make44() {
    TPixelKernels k = Make<4, 4>();
    k.KeyCopy = KeyCopyRow44;
    return k;
}

}  // namespace

const TPixelKernels& TPixelKernels::For(int dstBytes, int srcBytes) {
    static constexpr TPixelKernels k33 = Make<3, 3>();
    static constexpr TPixelKernels k34 = Make<3, 4>();
    static const TPixelKernels k43 = Make43();
    static const TPixelKernels k44 = Make44();
    if (dstBytes == 4) return srcBytes == 4 ? k44 : k43;
    return srcBytes == 4 ? k34 : k33;
}

void TPixelKernels::Fill(uint8_t* dstArg, int n, int bytes, TColor c) {
    if (n <= 0) return;
    uint8_t* __restrict dst = dstArg;
    const uint32_t w = Word(c);
    if (bytes == 4) {
        for (int i = 0; i < n; ++i) Store(dst + 4 * i, w | kOpaque);
        return;
    }
    if (GetRValue(c) == GetGValue(c) && GetGValue(c) == GetBValue(c)) {
        std::memset(dst, GetRValue(c), size_t(n) * 3);
        return;
    }
    // Four pixels are three words of a repeating pattern.
    const uint32_t p0 = w | (w << 24), p1 = (w >> 8) | (w << 16), p2 = (w >> 16) | (w << 8);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        Store(dst + 3 * i, p0);
        Store(dst + 3 * i + 4, p1);
        Store(dst + 3 * i + 8, p2);
    }
    for (; i < n; ++i) Store3(dst + 3 * i, w);
}

}  // namespace vantor
