// The row seeker on JPEGs made here with libjpeg in the layouts cameras and editors write: the
// stream it builds must decode, from the wanted row on, to exactly the pixels of the whole
// stream, and what it cannot enter (progressive or arithmetic coding, data cut short or broken
// before the row) it must refuse rather than guess, as it does once the load is given up. Files
// with restart markers are entered after a marker, at a row before the wanted one.
#include "platform/graphics/JpegRowSeeker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <jpeglib.h>

namespace vantor {
namespace {

struct TLayout {
    const char* Name;
    int Components, H, V;  // the first component's sampling factors
    bool Optimized = false;
    int RestartRows = 0;
    bool Progressive = false;
    bool Arithmetic = false;
    int RestartMcus = 0;
};

// A photo-like picture with grain everywhere (so codes of every length turn up, and 0xFF bytes
// in the data), coded at quality 90.
std::vector<uint8_t> Encode(int width, int height, const TLayout& layout) {
    jpeg_compress_struct c{};
    jpeg_error_mgr err{};
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&c, &buffer, &size);
    c.image_width = JDIMENSION(width);
    c.image_height = JDIMENSION(height);
    c.input_components = layout.Components;
    c.in_color_space = layout.Components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 90, TRUE);
    c.comp_info[0].h_samp_factor = layout.H;
    c.comp_info[0].v_samp_factor = layout.V;
    for (int i = 1; i < layout.Components; ++i)
        c.comp_info[i].h_samp_factor = c.comp_info[i].v_samp_factor = 1;
    c.optimize_coding = layout.Optimized;
    c.restart_in_rows = layout.RestartRows;
    if (layout.RestartMcus) c.restart_interval = unsigned(layout.RestartMcus);
    c.arith_code = layout.Arithmetic;
    if (layout.Progressive) jpeg_simple_progression(&c);
    jpeg_start_compress(&c, TRUE);
    std::vector<uint8_t> row(size_t(width) * size_t(layout.Components));
    uint32_t noise = 99;
    while (c.next_scanline < c.image_height) {
        const int y = int(c.next_scanline);
        for (int x = 0; x < width; ++x)
            for (int k = 0; k < layout.Components; ++k) {
                noise = noise * 1103515245u + 12345u;
                const int base = k == 0   ? x / 4 + y / 3
                                 : k == 1 ? (x / 40 + y / 30) % 2 * 160
                                          : 200 - y / 4;
                row[size_t(x * layout.Components + k)] =
                    uint8_t((base + int(noise >> 16) % 13) & 0xFF);
            }
        JSAMPROW p = row.data();
        jpeg_write_scanlines(&c, &p, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    std::vector<uint8_t> bytes(buffer, buffer + size);
    std::free(buffer);
    return bytes;
}

struct TDecoded {
    int Width = 0, Height = 0;
    long Warnings = 0;
    std::vector<uint8_t> Pixels;  // three bytes a pixel
    const uint8_t* Row(int y) const { return Pixels.data() + size_t(y) * size_t(Width) * 3; }
};

TDecoded Decode(const std::vector<uint8_t>& bytes, int eighths) {
    jpeg_decompress_struct d{};
    jpeg_error_mgr err{};
    d.err = jpeg_std_error(&err);
    jpeg_create_decompress(&d);
    jpeg_mem_src(&d, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&d, TRUE);
    d.out_color_space = JCS_EXT_BGR;
    d.scale_num = unsigned(eighths);
    d.scale_denom = 8;
    jpeg_start_decompress(&d);
    TDecoded out;
    out.Width = int(d.output_width);
    out.Height = int(d.output_height);
    out.Pixels.resize(size_t(out.Width) * size_t(out.Height) * 3);
    while (d.output_scanline < d.output_height) {
        JSAMPROW p = out.Pixels.data() + size_t(d.output_scanline) * size_t(out.Width) * 3;
        jpeg_read_scanlines(&d, &p, 1);
    }
    jpeg_finish_decompress(&d);
    out.Warnings = err.num_warnings;
    jpeg_destroy_decompress(&d);
    return out;
}

TEST(JpegRowSeekerTest, EveryEnteredRowDecodesAsInTheWholeStream) {
    const TLayout layouts[] = {
        {"4:2:0", 3, 2, 2}, {"4:2:0, optimised tables", 3, 2, 2, true},
        {"4:2:2", 3, 2, 1}, {"4:4:0", 3, 1, 2},
        {"4:4:4", 3, 1, 1}, {"grey", 1, 1, 1},
    };
    for (const TLayout& layout : layouts) {
        // A width that is no multiple of an MCU, so the rows end in part-filled MCUs.
        const std::vector<uint8_t> bytes = Encode(1003, 700, layout);
        const TJpegRowSeeker seeker(bytes.data(), bytes.size());
        ASSERT_TRUE(seeker.Usable()) << layout.Name;
        ASSERT_EQ(seeker.McuRowHeight(), 8 * layout.V) << layout.Name;
        for (int eighths : {8, 4}) {
            const TDecoded whole = Decode(bytes, eighths);
            const int mcuRow = seeker.McuRowHeight() * eighths / 8;
            for (int row : {2, 3, 17, seeker.McuRows() - 1}) {
                int firstRow = -1;
                const std::vector<uint8_t> tail = seeker.StreamFrom(row, &firstRow);
                ASSERT_FALSE(tail.empty()) << layout.Name << " row " << row;
                ASSERT_EQ(firstRow, row - TJpegRowSeeker::LeadMcuRows);
                const TDecoded part = Decode(tail, eighths);
                const int offset = firstRow * mcuRow;
                ASSERT_EQ(part.Warnings, 0) << layout.Name << " row " << row;
                ASSERT_EQ(part.Width, whole.Width);
                ASSERT_EQ(part.Height + offset, whole.Height) << layout.Name << " row " << row;
                for (int y = row * mcuRow; y < whole.Height; ++y)
                    ASSERT_EQ(
                        std::memcmp(part.Row(y - offset), whole.Row(y), size_t(whole.Width) * 3), 0)
                        << layout.Name << ", 1/" << 8 / eighths << " scale, entered at MCU row "
                        << row << ", picture row " << y;
            }
        }
    }
}

TEST(JpegRowSeekerTest, FilesWithRestartMarkersAreEnteredAfterAMarker) {
    const TLayout layouts[] = {
        {"a marker every row", 3, 2, 2, false, 1},
        {"a marker every 5 MCUs", 3, 2, 2, false, 0, false, false, 5},
    };
    for (const TLayout& layout : layouts) {
        const std::vector<uint8_t> bytes = Encode(1003, 700, layout);
        const TJpegRowSeeker seeker(bytes.data(), bytes.size());
        ASSERT_TRUE(seeker.Usable()) << layout.Name;
        EXPECT_TRUE(seeker.AtMarkers()) << layout.Name;
        for (int eighths : {8, 4}) {
            const TDecoded whole = Decode(bytes, eighths);
            const int mcuRow = seeker.McuRowHeight() * eighths / 8;
            int entered = 0;
            for (int row = 2; row < seeker.McuRows(); ++row) {
                int firstRow = -1;
                const std::vector<uint8_t> tail = seeker.StreamFrom(row, &firstRow);
                if (tail.empty()) continue;  // no marker in the right place before the row
                ++entered;
                ASSERT_GE(firstRow, 1) << layout.Name << " row " << row;
                ASSERT_LT(firstRow, row) << layout.Name << " row " << row;
                const TDecoded part = Decode(tail, eighths);
                const int offset = firstRow * mcuRow;
                ASSERT_EQ(part.Warnings, 0) << layout.Name << " row " << row;
                ASSERT_EQ(part.Height + offset, whole.Height) << layout.Name << " row " << row;
                for (int y = row * mcuRow; y < whole.Height; ++y)
                    ASSERT_EQ(
                        std::memcmp(part.Row(y - offset), whole.Row(y), size_t(whole.Width) * 3), 0)
                        << layout.Name << ", entered for MCU row " << row << ", picture row " << y;
            }
            // Every row from the ninth on (a marker every row), the last rows (every 5 MCUs).
            EXPECT_GT(entered, 2) << layout.Name;
        }
    }
}

TEST(JpegRowSeekerTest, RefusesWhatItCannotEnter) {
    const TLayout plain{"4:2:0", 3, 2, 2};
    for (const TLayout& layout : {TLayout{"progressive", 3, 2, 2, false, 0, true},
                                  TLayout{"arithmetic", 3, 2, 2, false, 0, false, true}}) {
        const std::vector<uint8_t> bytes = Encode(300, 200, layout);
        EXPECT_FALSE(TJpegRowSeeker(bytes.data(), bytes.size()).Usable()) << layout.Name;
    }
    const std::vector<uint8_t> bytes = Encode(600, 400, plain);
    const TJpegRowSeeker seeker(bytes.data(), bytes.size());
    ASSERT_TRUE(seeker.Usable());
    // A load given up: no stream; the flag down again, the stream.
    int firstRow = 0;
    std::atomic<bool> cancel{true};
    EXPECT_TRUE(seeker.StreamFrom(seeker.McuRows() - 1, &firstRow, &cancel).empty());
    cancel = false;
    EXPECT_FALSE(seeker.StreamFrom(seeker.McuRows() - 1, &firstRow, &cancel).empty());
    // Rows it has no stream for.
    for (int row : {-1, 0, 1, seeker.McuRows(), seeker.McuRows() + 5})
        EXPECT_TRUE(seeker.StreamFrom(row, &firstRow).empty()) << row;

    // The data cut short, or broken by a marker, before the wanted row: refused; after it: the
    // rows before the damage still come out right.
    const int last = seeker.McuRows() - 1;
    const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + long(bytes.size() / 2));
    const TJpegRowSeeker cutSeeker(cut.data(), cut.size());
    ASSERT_TRUE(cutSeeker.Usable());
    EXPECT_TRUE(cutSeeker.StreamFrom(last, &firstRow).empty());
    EXPECT_FALSE(cutSeeker.StreamFrom(2, &firstRow).empty());
    std::vector<uint8_t> marked = bytes;
    // A restart marker in the middle of the data, where none belongs.
    size_t middle = marked.size() / 2;
    while (marked[middle - 1] == 0xFF || marked[middle] == 0xFF) ++middle;
    marked.insert(marked.begin() + long(middle), {0xFF, 0xD3});
    const TJpegRowSeeker markedSeeker(marked.data(), marked.size());
    EXPECT_TRUE(markedSeeker.StreamFrom(last, &firstRow).empty());
    EXPECT_FALSE(markedSeeker.StreamFrom(2, &firstRow).empty());
}

}  // namespace
}  // namespace vantor
