// Row loops for copies and fills; see PixelKernels.h. This file is built with -O3. Each loop is a
// template over the two pixel sizes, so the compiler sees fixed strides and restrict-qualified
// pointers; 4-byte pixels move as whole 32-bit words through memcpy, which compiles to plain
// loads and stores without aliasing through byte pointers.
#include "platform/graphics/PixelKernels.h"

#include <cstring>

namespace vantor {

namespace {

constexpr uint8_t kUnused = 0xFF;

template <int D, int S>
inline void Put(uint8_t* __restrict d, const uint8_t* __restrict s) {
    if constexpr (D == 4 && S == 4) {
        uint32_t v;
        std::memcpy(&v, s, 4);
        std::memcpy(d, &v, 4);
    } else {
        d[0] = s[0];
        d[1] = s[1];
        d[2] = s[2];
        if constexpr (D == 4) d[3] = kUnused;
    }
}

template <int D, int S>
void CopyRow(uint8_t* dstArg, const uint8_t* srcArg, int n) {
    if constexpr (D == S) {
        std::memcpy(dstArg, srcArg, size_t(n) * D);
    } else {
        uint8_t* __restrict dst = dstArg;
        const uint8_t* __restrict src = srcArg;
        for (int i = 0; i < n; ++i) {
            dst[i * D + 0] = src[i * S + 0];
            dst[i * D + 1] = src[i * S + 1];
            dst[i * D + 2] = src[i * S + 2];
            if constexpr (D == 4) dst[i * D + 3] = kUnused;
        }
    }
}

template <int D, int S>
void MapRow(uint8_t* dstArg, const uint8_t* srcRow, const int32_t* offsetsArg, int n) {
    uint8_t* __restrict dst = dstArg;
    const uint8_t* __restrict row = srcRow;
    const int32_t* __restrict offsets = offsetsArg;
    for (int i = 0; i < n; ++i) Put<D, S>(dst + i * D, row + offsets[i]);
}

inline bool IsKey(const uint8_t* s, uint8_t b, uint8_t g, uint8_t r) {
    return s[0] == b && s[1] == g && s[2] == r;
}

template <int D, int S>
void KeyCopyRow(uint8_t* dstArg, const uint8_t* srcArg, int n, TColor key) {
    uint8_t* __restrict dst = dstArg;
    const uint8_t* __restrict src = srcArg;
    const uint8_t b = GetBValue(key), g = GetGValue(key), r = GetRValue(key);
    for (int i = 0; i < n; ++i)
        if (!IsKey(src + i * S, b, g, r)) Put<D, S>(dst + i * D, src + i * S);
}

template <int D, int S>
void KeyMapRow(uint8_t* dstArg, const uint8_t* srcRow, const int32_t* offsetsArg, int n,
               TColor key) {
    uint8_t* __restrict dst = dstArg;
    const uint8_t* __restrict row = srcRow;
    const int32_t* __restrict offsets = offsetsArg;
    const uint8_t b = GetBValue(key), g = GetGValue(key), r = GetRValue(key);
    for (int i = 0; i < n; ++i) {
        const uint8_t* s = row + offsets[i];
        if (!IsKey(s, b, g, r)) Put<D, S>(dst + i * D, s);
    }
}

template <int D, int S>
constexpr TPixelKernels Make() {
    return {CopyRow<D, S>, MapRow<D, S>, KeyCopyRow<D, S>, KeyMapRow<D, S>};
}

constexpr TPixelKernels k33 = Make<3, 3>();
constexpr TPixelKernels k34 = Make<3, 4>();
constexpr TPixelKernels k43 = Make<4, 3>();
constexpr TPixelKernels k44 = Make<4, 4>();

}  // namespace

const TPixelKernels& TPixelKernels::For(int dstBytes, int srcBytes) {
    if (dstBytes == 4) return srcBytes == 4 ? k44 : k43;
    return srcBytes == 4 ? k34 : k33;
}

void TPixelKernels::Fill(uint8_t* dstArg, int n, int bytes, TColor c) {
    if (n <= 0) return;
    uint8_t* __restrict dst = dstArg;
    const uint8_t b = GetBValue(c), g = GetGValue(c), r = GetRValue(c);
    if (bytes == 4) {
        const uint32_t v = uint32_t(b) | uint32_t(g) << 8 | uint32_t(r) << 16 | uint32_t(kUnused) << 24;
        for (int i = 0; i < n; ++i) std::memcpy(dst + i * 4, &v, 4);
        return;
    }
    if (b == g && g == r) {
        std::memset(dst, b, size_t(n) * 3);
        return;
    }
    for (int i = 0; i < n; ++i) {
        dst[i * 3 + 0] = b;
        dst[i * 3 + 1] = g;
        dst[i * 3 + 2] = r;
    }
}

}  // namespace vantor
