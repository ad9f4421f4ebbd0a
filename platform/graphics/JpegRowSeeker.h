// TJpegRowSeeker: lets a second decoder start a baseline JPEG part-way down without decoding
// the rows above it. A JPEG without restart markers can only be entered at its start: every
// block is coded right after the one before, its DC value relative to the previous block's.
// libjpeg skips rows by decoding them and dropping the coefficients, which is most of a decode
// at reduced scale. The seeker walks the Huffman-coded data itself, keeping only the lengths of
// the codes and the DC values, to the bit where a row of MCUs begins, in less than two thirds of
// libjpeg's time. From there it writes a new stream libjpeg can decode: the same headers with a
// smaller height, one filler row of blocks that brings the DC values to those in force and the
// bits into step with the bytes, then the original data from that bit on. The filler row and the
// original row before the wanted one are decoded and thrown away: the row before carries the
// chroma rows the first wanted row is upsampled with, so from the wanted row on every pixel is
// what the whole stream decodes to. A file with restart markers needs no walk: the copy starts
// after a marker, where the DC values start again from 0 on a whole byte.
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
    // for anything but one Huffman-coded scan of 8-bit samples holding every component.
    TJpegRowSeeker(const uint8_t* data, size_t size);
    ~TJpegRowSeeker();
    TJpegRowSeeker(const TJpegRowSeeker&) = delete;
    TJpegRowSeeker& operator=(const TJpegRowSeeker&) = delete;

    bool Usable() const { return layout_ != nullptr; }
    // Full-scale picture rows per row of MCUs (8 times the largest vertical sampling factor).
    int McuRowHeight() const;
    // How many rows of MCUs the picture has.
    int McuRows() const;

    // Whether the file is entered at restart markers (at next to no cost) rather than walked.
    bool AtMarkers() const;

    // Rows of MCUs the walk's stream decodes before the picture's MCU row `row`: the filler row
    // and the row before `row`.
    static constexpr int LeadMcuRows = 2;
    // A JPEG stream that decodes, from the picture's MCU row `row` on (2 <= row < McuRows()),
    // to the rows of the whole stream; *firstRow is the picture's MCU row its own first row of
    // MCUs stands for (row - LeadMcuRows after a walk; the rows before `row` are to be thrown
    // away). Empty when the data cannot be walked that far (damaged or cut short before it),
    // the filler cannot be coded with the file's tables, or no restart marker in the right
    // place comes before the row; the caller then skips the usual way. Also empty once *cancel
    // is raised, which the walk looks at every row of MCUs. Safe to call from several threads
    // at once.
    std::vector<uint8_t> StreamFrom(int row, int* firstRow,
                                    const std::atomic<bool>* cancel = nullptr) const;

  private:
    struct TLayout;
    std::vector<uint8_t> StreamAfterMarker(int row, int* firstRow) const;
    const uint8_t* data_;
    size_t size_;
    std::unique_ptr<TLayout> layout_;
};

}  // namespace vantor
