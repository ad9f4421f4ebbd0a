// Hostile pictures: small real files of every format whose headers are edited to declare a
// picture far larger than their data (16000 x 16000, 60000 x 60000, ...). The unit tests check
// that each is refused (or drawn small) without the memory the header asks for, and the
// benchmark measures what preparing them costs. The edits follow each format's published
// header layout; the data after the header stays that of the small file.
#pragma once

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace vantor::test {

struct THostileFormat {
    const char* Extension;  // with the dot, as the loader chooses by it
    const char* Source;     // fixture (under pictures/) the file is made from
};

inline const std::vector<THostileFormat>& HostileFormats() {
    static const std::vector<THostileFormat> formats = {
        {".jpg", "tiny.jpg"}, {".gif", "offset.gif"},         {".bmp", "tiny.bmp"},
        {".ico", "icon.ico"}, {".png", "tiny.png"},           {".webp", "tiny.webp"},
        {".tif", "tiny.tif"}, {".wmf", "metafile/scene.wmf"}, {".emf", "metafile/scene.emf"}};
    return formats;
}

namespace hostile_detail {

inline void Le16(std::vector<uint8_t>& d, size_t at, uint32_t v) {
    d.at(at) = uint8_t(v), d.at(at + 1) = uint8_t(v >> 8);
}
inline void Le32(std::vector<uint8_t>& d, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) d.at(at + size_t(i)) = uint8_t(v >> (8 * i));
}
inline void Be16(std::vector<uint8_t>& d, size_t at, uint32_t v) {
    d.at(at) = uint8_t(v >> 8), d.at(at + 1) = uint8_t(v);
}
inline void Be32(std::vector<uint8_t>& d, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) d.at(at + size_t(i)) = uint8_t(v >> (24 - 8 * i));
}
inline uint32_t ReadLe32(const std::vector<uint8_t>& d, size_t at) {
    return uint32_t(d.at(at)) | uint32_t(d.at(at + 1)) << 8 | uint32_t(d.at(at + 2)) << 16 |
           uint32_t(d.at(at + 3)) << 24;
}

inline uint32_t Crc32(const uint8_t* p, size_t n) {
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; ++i) {
        c ^= p[i];
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
    }
    return ~c;
}

inline size_t Find(const std::vector<uint8_t>& d, std::initializer_list<uint8_t> pattern,
                   size_t from = 0) {
    for (size_t i = from; i + pattern.size() <= d.size(); ++i)
        if (std::equal(pattern.begin(), pattern.end(), d.begin() + ptrdiff_t(i))) return i;
    throw std::runtime_error("hostile picture: marker not found");
}

}  // namespace hostile_detail

// The bytes of source (a file) with its header declaring w x h pixels.
inline std::vector<uint8_t> HostilePicture(const std::string& extension, const std::string& source,
                                           uint32_t w, uint32_t h) {
    using namespace hostile_detail;
    std::ifstream in(source, std::ios::binary);
    std::vector<uint8_t> d{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (d.empty()) throw std::runtime_error("hostile picture: cannot read " + source);
    if (extension == ".jpg") {
        const size_t sof = Find(d, {0xFF, 0xC0});
        Be16(d, sof + 5, h), Be16(d, sof + 7, w);
    } else if (extension == ".gif") {
        Le16(d, 6, w), Le16(d, 8, h);
        const size_t image = Find(d, {0x2C}, 13);
        Le16(d, image + 1, 0), Le16(d, image + 3, 0), Le16(d, image + 5, w), Le16(d, image + 7, h);
    } else if (extension == ".bmp") {
        Le32(d, 18, w), Le32(d, 22, h);
    } else if (extension == ".ico") {
        d.at(6) = uint8_t(w), d.at(7) = uint8_t(h);
        const size_t bmp = ReadLe32(d, 18);
        Le32(d, bmp + 4, w), Le32(d, bmp + 8, 2 * h);
    } else if (extension == ".png") {
        Be32(d, 16, w), Be32(d, 20, h);
        Be32(d, 29, Crc32(d.data() + 12, 17));
    } else if (extension == ".webp") {
        // The lossless image's own header holds 14 bits a side; an extended header in front of
        // it declares the canvas, up to 24 bits a side.
        if (std::memcmp(d.data() + 12, "VP8L", 4) != 0)
            throw std::runtime_error("hostile picture: not a lossless WebP");
        const uint32_t iw = std::min<uint32_t>(w, 16384) - 1, ih = std::min<uint32_t>(h, 16384) - 1;
        const uint32_t bits = iw | ih << 14 | (ReadLe32(d, 21) & 0xF0000000u);
        Le32(d, 21, bits);
        std::vector<uint8_t> vp8x = {'V', 'P', '8', 'X', 10, 0, 0, 0, 0, 0, 0, 0};
        for (uint32_t v : {w - 1, h - 1})
            for (int i = 0; i < 3; ++i) vp8x.push_back(uint8_t(v >> (8 * i)));
        d.insert(d.begin() + 12, vp8x.begin(), vp8x.end());
        Le32(d, 4, uint32_t(d.size() - 8));
    } else if (extension == ".tif") {
        // Little-endian file: width (256) and length (257) entries become LONG values.
        const size_t ifd = ReadLe32(d, 4);
        const size_t count = size_t(d.at(ifd)) | size_t(d.at(ifd + 1)) << 8;
        for (size_t i = 0; i < count; ++i) {
            const size_t e = ifd + 2 + 12 * i;
            const uint32_t tag = uint32_t(d.at(e)) | uint32_t(d.at(e + 1)) << 8;
            if (tag == 256 || tag == 257) {
                Le16(d, e + 2, 4), Le32(d, e + 4, 1), Le32(d, e + 8, tag == 256 ? w : h);
            }
        }
    } else if (extension == ".wmf") {
        // Placeable header: a 16-bit bounding box in units of which `inch` make an inch;
        // 96 dpi pixels are box * 96 / inch.
        uint32_t inch = 96;
        while (std::max(w, h) * inch / 96 > 32767) inch /= 2;
        Le16(d, 6, 0), Le16(d, 8, 0), Le16(d, 10, w * inch / 96), Le16(d, 12, h * inch / 96);
        Le16(d, 14, inch);
        uint16_t sum = 0;
        for (size_t i = 0; i < 20; i += 2) sum ^= uint16_t(d[i] | d[i + 1] << 8);
        Le16(d, 20, sum);
    } else if (extension == ".emf") {
        Le32(d, 8, 0), Le32(d, 12, 0), Le32(d, 16, w - 1), Le32(d, 20, h - 1);
        Le32(d, 24, 0), Le32(d, 28, 0);
        Le32(d, 32, uint32_t(uint64_t(w) * 2540 / 96)),
            Le32(d, 36, uint32_t(uint64_t(h) * 2540 / 96));
    } else {
        throw std::runtime_error("hostile picture: unknown format " + extension);
    }
    return d;
}

}  // namespace vantor::test
