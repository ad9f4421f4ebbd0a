// TResampler: high-quality scaling for fitting photographs to the screen. Shrinking averages
// every source pixel a destination pixel covers, weighted by the covered fraction (a box
// filter over exact areas), so fine detail does not alias into moire; enlarging interpolates
// bilinearly between pixel centres, so edges stay smooth instead of blocky. The pixel-exact
// copy that transitions use (rows and columns dropped or repeated) is TCanvas::StretchBlt;
// this one is only for preparing a picture.
#pragma once

#include "platform/graphics/Bitmap.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace vantor {

class TResampler {
  public:
    // src scaled to width x height, in src's pixel format; each axis is handled on its own,
    // so one may shrink while the other grows. A size of 0 gives an empty bitmap.
    static TBitmap Resize(const TBitmap& src, int width, int height);

    // One run of destination rows [firstRow, endRow) of the same resize, fed with the source
    // rows it needs in order, one at a time (FirstSourceRow up to EndSourceRow, three bytes a
    // pixel), and writing each destination row into out as soon as its source rows are in. It
    // keeps only a few source rows, so a decoder can stream into it without the whole source
    // picture ever being held; bands over disjoint destination rows may run on different threads.
    // rowsAhead is how many source rows may be written into the band before the first of them
    // is done: a decoder that hands over rows in batches is faster.
    class TBand {
      public:
        TBand(int srcWidth, int srcHeight, TBitmap& out, int firstRow, int endRow,
              int rowsAhead = 2);
        ~TBand();
        TBand(const TBand&) = delete;
        TBand& operator=(const TBand&) = delete;

        int FirstSourceRow() const { return first_; }
        int EndSourceRow() const { return end_; }
        // Where the next source row goes (ahead 1: the one after it, up to rowsAhead - 1);
        // RowDone once it is written there. All of them may be written before any is done.
        uint8_t* NextRow(int ahead = 0);
        void RowDone();
        // Takes a row held elsewhere instead; it must stay in place while the band may still
        // need it (until as many rows as a destination row spans have followed).
        void PutRow(const uint8_t* bgr);

      private:
        struct Tables;
        void Accept(const uint8_t* row);
        TBitmap& out_;
        int srcWidth_;
        int endRow_;
        int nextRow_;                       // the next destination row to write
        int first_ = 0, end_ = 0;           // source rows needed
        int received_ = 0;                  // source rows in so far, counted from 0
        int slots_ = 1;                     // source rows the ring holds
        std::vector<uint8_t> ring_;         // slots_ rows of our own
        std::vector<const uint8_t*> rows_;  // the last slots_ rows, by row % slots_
        std::vector<const uint8_t*> taps_;
        std::vector<int16_t> filtered_;
        std::unique_ptr<Tables> tables_;
    };
};

}  // namespace vantor
