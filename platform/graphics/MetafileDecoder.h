// TMetafileDecoder: Windows metafiles, drawn rather than decoded. A placeable or plain WMF is
// turned into SVG by libwmf, an EMF by libemf2svg, and Qt SVG draws either.
// Each is drawn at its own size (from its header's bounds, at 96 dpi) onto a transparent
// picture whose mask keeps what the records painted, so flattening puts the undrawn parts on the
// control's colour. A metafile's size costs nothing until it is drawn, so when the caller wants
// less (MinimumSize) it is drawn straight at the smaller size, and a metafile declaring a huge
// page is drawn at most at MaxDrawnPixels, its proportions kept.
#pragma once

#include "platform/graphics/DecodedImage.h"

#include <cstddef>
#include <cstdint>

namespace vantor {

class TMetafileDecoder {
  public:
    enum class TKind : uint8_t { Wmf, Emf };

    static constexpr int64_t MaxDrawnPixels = int64_t(1) << 23;

    static TDecodedImage Decode(const uint8_t* data, size_t size, TKind kind,
                                const TDecodeOptions& options = {});
};

}  // namespace vantor
