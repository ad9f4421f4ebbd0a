// TPicturePreparer: turns a picture file into the picture a transition brings in. In order:
// load (LoadGraphicFile), fit to the control (FitPicture), note the picture's own extent
// (ContentRect), place it on a control-sized background (PlacePicture), bake the caption in
// (CaptionPicture), keep a copy of the first picture (RememberPicture) and frame it up to the
// previous picture's size (PadPicture). Every step that changes the picture builds a new
// bitmap filled with the control's Color and hands it to Picture, so Picture ends as a plain
// bitmap. Fitting keeps the exact sizes the show has always used, but scales with the
// area-averaging resampler rather than dropping rows and columns, so a photo shrunk to the
// screen does not alias; a JPEG that will be shrunk is decoded at the coarsest halving DCT scale
// that still covers the fitted size and resampled row by row while it is decoded (in two bands
// on two threads for a large picture), which saves most of the decoding work and never holds
// the larger picture.
//
// Loading, flattening and fitting depend only on the file and on a few values of the control
// (TPreparationRequest), so they may run on any thread (DecodeAndFit): the show decodes on a
// worker and keeps answering input meanwhile. Placing, the caption, remembering and padding
// draw from the shared random generator and read the control's state; they stay on the UI
// thread (Finish), so the runner's random draws keep their order.
#pragma once

#include "platform/graphics/DecodedImage.h"
#include "platform/graphics/GraphicsTypes.h"
#include "platform/graphics/Picture.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vantor {

class TCanvas;
class TCustomVantorscreen;

// What the thread-safe part of a preparation needs from the control, taken on the UI thread.
struct TPreparationRequest {
    std::string FileName;
    int FitMode = 0;
    int Width = 0;  // the control's size
    int Height = 0;
    TColor Color = 0;
    bool UseExifOrientation = true;  // turn camera pictures upright
    // The file's bytes when they are already in memory (an unscrambled picture); FileName then
    // only names the format by its extension.
    std::shared_ptr<const std::vector<uint8_t>> Data;
    // Set from another thread to give the preparation up (EDecodeCancelled).
    const std::atomic<bool>* Cancel = nullptr;
};

class TPicturePreparer {
  public:
    explicit TPicturePreparer(TCustomVantorscreen& control) : c_(control) {}

    // Load and prepare; never raises. On a failure the remaining steps are skipped and Picture
    // keeps what it held. Returns whether every step ran.
    bool LoadPictureFile(const std::string& fileName);
    // The same for a request (a picture in memory, say: its Data); never raises.
    bool Prepare(const TPreparationRequest& request);

    // The request for loading fileName into this control.
    TPreparationRequest Request(const std::string& fileName) const;
    // Any thread: the file loaded, flattened and fitted. Raises on any failure.
    static TPicture DecodeAndFit(const TPreparationRequest& request);
    // UI thread: the fitted picture becomes Picture and the remaining steps run. Never raises;
    // on a failure the remaining steps are skipped. Returns whether every step ran.
    bool Finish(const TPicture& fitted);

    // The fitted size of a fullW x fullH picture by mode (0 optimise, 1 natural, 2 stretch) on
    // a w x h control; the picture's own size when that mode leaves it unscaled.
    static TPoint FittedSize(int mode, int fullW, int fullH, int w, int h);

    void FitPicture(int mode, TPoint fullSize);
    // FitPicture on any picture, for a w x h control of the given colour.
    static void FitPictureTo(TPicture& pic, int mode, TPoint fullSize, int w, int h, TColor color);
    void PlacePicture();
    void CaptionPicture();
    void DrawCaption(TCanvas& canvas);
    // Where DrawCaption puts the top-left corner of a caption extent.X wide and extent.Y high.
    TPoint CaptionOrigin(TPoint extent) const;
    void RememberPicture();
    void PadPicture();

  private:
    static TDecodeOptions DecodeOptionsFor(const TPreparationRequest& request);

    TCustomVantorscreen& c_;
};

}  // namespace vantor
