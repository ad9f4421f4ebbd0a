// Feeds arbitrary bytes to the JPEG row seeker, and every stream it builds from them to the JPEG
// decoder, as a band of a resampled decode would (see PictureDecodeFuzz.h).
#include "platform/graphics/JpegRowSeeker.h"
#include "tests/fuzz/PictureDecodeFuzz.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const vantor::TJpegRowSeeker seeker(data, size);
    if (!seeker.Usable()) return 0;
    const int rows = seeker.McuRows();
    for (int row : {2, rows / 2, rows - 1}) {
        int firstRow = 0;
        const std::vector<uint8_t> tail = seeker.StreamFrom(row, &firstRow);
        if (!tail.empty())
            vantor::fuzz::DecodeOne(vantor::TGraphicFormat::gfJpeg, tail.data(), tail.size());
    }
    return 0;
}
