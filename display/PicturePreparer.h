// TPicturePreparer: turns a picture file into the picture a transition brings in. In order:
// load (LoadGraphicFile), fit to the control (FitPicture), note the picture's own extent
// (ContentRect), place it on a control-sized background (PlacePicture), bake the caption in
// (CaptionPicture), keep a copy of the first picture (RememberPicture) and frame it up to the
// previous picture's size (PadPicture). Every step that changes the picture builds a new
// bitmap filled with the control's Color and hands it to Picture, so Picture ends as a plain
// bitmap. Fitting keeps the exact sizes the show has always used, but scales with the
// area-averaging resampler rather than dropping rows and columns, so a photo shrunk to the
// screen does not alias; a JPEG that will be shrunk is decoded at the coarsest DCT scale that
// still covers the fitted size, which saves most of the decoding work.
#pragma once

#include "platform/graphics/DecodedImage.h"
#include "platform/graphics/GraphicsTypes.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace vantor {

class TCanvas;
class TCustomVantorscreen;

class TPicturePreparer {
public:
    explicit TPicturePreparer(TCustomVantorscreen& control) : c_(control) {}

    // Load and prepare; never raises. On a failure the remaining steps are skipped and Picture
    // keeps what it held. Returns whether every step ran.
    bool LoadPictureFile(const std::string& fileName);
    // The same for a picture in memory; fileName names its format by the extension.
    bool LoadPictureData(const std::string& fileName, const uint8_t* data, size_t size);

    // The fitted size of a fullW x fullH picture by mode (0 optimise, 1 natural, 2 stretch) on
    // a w x h control; the picture's own size when that mode leaves it unscaled.
    static TPoint FittedSize(int mode, int fullW, int fullH, int w, int h);

    void FitPicture(int mode, TPoint fullSize);
    void PlacePicture();
    void CaptionPicture();
    void DrawCaption(TCanvas& canvas);
    // Where DrawCaption puts the top-left corner of a caption extent.X wide and extent.Y high.
    TPoint CaptionOrigin(TPoint extent) const;
    void RememberPicture();
    void PadPicture();

private:
    TDecodeOptions DecodeOptionsFor() const;
    // Runs the preparation steps after load, which fills Picture and the picture's own size.
    template <class Load>
    bool Prepare(Load&& load);

    TCustomVantorscreen& c_;
};

}  // namespace vantor
