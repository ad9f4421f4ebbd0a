// TPicture: a container that holds at most one graphic and tells its owner when the content
// changes. Here a graphic is always decoded: a 24-bit TBitmap, plus an optional per-pixel
// coverage mask for formats with transparency (GIF's transparent index, an icon's mask or alpha),
// which drawing honours so that flattening onto a colour gives the transparent parts that colour.
#pragma once

#include "platform/graphics/Bitmap.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vantor {

class TCanvas;

class TPicture {
public:
    TPicture() = default;
    TPicture(const TPicture& other);             // copies the graphic, not the change handler
    TPicture& operator=(const TPicture& other);  // Assign

    bool HasGraphic() const { return graphic_ != nullptr && !graphic_->Empty(); }
    int Width() const { return graphic_ ? graphic_->Width() : 0; }
    int Height() const { return graphic_ ? graphic_->Height() : 0; }

    // The graphic's bitmap form; an empty bitmap when there is none.
    const TBitmap& Bitmap() const;
    // 0..255 coverage per pixel, Width() * Height() bytes row by row; empty when fully opaque.
    const std::vector<uint8_t>& Mask() const { return mask_; }

    // Each of these replaces the content and fires OnChange.
    void Assign(const TPicture& other);
    void SetBitmap(TBitmap bitmap, std::vector<uint8_t> mask = {});
    void Clear();

    // Draws the graphic unscaled at (x, y) / scaled onto r (rows and columns dropped or
    // repeated), blending masked pixels over what the canvas holds.
    void DrawOn(TCanvas& canvas, int x, int y) const;
    void StretchDrawOn(TCanvas& canvas, const TRect& r) const;

    // Fired after every change of the content.
    std::function<void()> OnChange;

private:
    void Changed();

    std::shared_ptr<TBitmap> graphic_;
    std::vector<uint8_t> mask_;
};

}  // namespace vantor
