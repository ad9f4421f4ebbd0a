// TJpegRowSeeker: lets a second decoder start a baseline JPEG part-way down without decoding
// the rows above it. A JPEG without restart markers can only be entered at its start: every
// block is coded right after the one before, its DC value relative to the previous block's.
// libjpeg skips rows by decoding them and dropping the coefficients, which is most of a decode
// at reduced scale. The seeker walks the Huffman-coded data itself, keeping only the lengths of
// the codes and the DC values, to the bit where a row of MCUs begins, in about two thirds of
// libjpeg's time. From there it writes a new stream libjpeg can decode: the same headers with a
// smaller height, one filler row of blocks that brings the DC values to those in force and the
// bits into step with the bytes, then the original data from that bit on. The filler row and the
// original row before the wanted one are decoded and thrown away: the row before carries the
// chroma rows the first wanted row is upsampled with, so from the wanted row on every pixel is
// what the whole stream decodes to.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace vantor {

class TJpegRowSeeker {
  public:
    // Reads the headers of the JPEG in data (which must outlive the seeker). Usable() is false
    // for anything but one Huffman-coded scan of 8-bit samples holding every component, without
    // restart markers.
    TJpegRowSeeker(const uint8_t* data, size_t size);
    ~TJpegRowSeeker();
    TJpegRowSeeker(const TJpegRowSeeker&) = delete;
    TJpegRowSeeker& operator=(const TJpegRowSeeker&) = delete;

    bool Usable() const { return layout_ != nullptr; }
    // Full-scale picture rows per row of MCUs (8 times the largest vertical sampling factor).
    int McuRowHeight() const;
    // How many rows of MCUs the picture has.
    int McuRows() const;

    // Rows the stream from StreamFrom(row) decodes before the picture's MCU row `row`: two
    // rows of MCUs.
    static constexpr int LeadMcuRows = 2;
    // A JPEG stream whose first LeadMcuRows rows of MCUs are to be thrown away and whose next
    // is the picture's MCU row `row` (2 <= row < McuRows()), followed by the rest of the
    // picture. Empty when the data cannot be walked that far (damaged or cut short before it)
    // or the filler cannot be coded with the file's tables; the caller then skips the usual way.
    // Also empty once *cancel is raised, which the walk looks at every row of MCUs. Safe to call
    // from several threads at once.
    std::vector<uint8_t> StreamFrom(int row, const std::atomic<bool>* cancel = nullptr) const;

  private:
    struct TLayout;
    const uint8_t* data_;
    size_t size_;
    std::unique_ptr<TLayout> layout_;
};

}  // namespace vantor
