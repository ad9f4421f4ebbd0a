// libjpeg's calls sit in three small functions (Open, Prepare, ReadRows), each with its own
// setjmp right beside them; they hold only plain C locals, so the longjmp of the error handler
// never skips a destructor. Everything that owns memory (the bitmap, the scratch row, the
// decompressor's cleanup) lives in Decode, outside any setjmp frame.
#include "platform/graphics/JpegDecoder.h"

#include "platform/graphics/DataBound.h"
#include "platform/graphics/GraphicError.h"
#include "platform/graphics/JpegErrorManager.h"
#include "platform/graphics/JpegRowSeeker.h"
#include "platform/graphics/Resampler.h"

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include <jpeglib.h>

namespace vantor {
namespace {

// A progressive file may hold any number of scans, each pass costing a full-image walk; real
// encoders write about ten. Past this many the file is treated as hostile.
constexpr int MaxScans = 500;
constexpr uint8_t FillGrey = 0x80;

// Warnings (corrupt data, premature end of file) are counted and never printed.
void OnMessage(j_common_ptr cinfo, int level) {
    if (level < 0) cinfo->err->num_warnings++;
}

void OnOutput(j_common_ptr) {}

// libjpeg's progress hook, with the load's options beside it: a progressive file is read
// whole inside jpeg_start_decompress, and this is where a cancel reaches that.
struct TProgress : jpeg_progress_mgr {
    const TDecodeOptions* Options = nullptr;
};

void OnProgress(j_common_ptr cinfo) {
    auto* d = reinterpret_cast<j_decompress_ptr>(cinfo);
    const auto* progress = static_cast<const TProgress*>(cinfo->progress);
    const bool cancelled = progress->Options && progress->Options->Cancelled();
    if (d->input_scan_number > MaxScans || cancelled) {
        TJpegErrorManager* err = TJpegErrorManager::Of(cinfo);
        std::snprintf(err->Message, sizeof err->Message,
                      cancelled ? "cancelled" : "too many scans");
        std::longjmp(err->Jump, 1);
    }
}

bool Create(jpeg_decompress_struct* cinfo, TJpegErrorManager* err) {
    if (setjmp(err->Jump)) return false;
    jpeg_create_decompress(cinfo);
    return true;
}

// Binds the memory source and reads the header.
bool Open(jpeg_decompress_struct* cinfo, TJpegErrorManager* err, const uint8_t* data, size_t size) {
    if (setjmp(err->Jump)) return false;
    jpeg_mem_src(cinfo, data, static_cast<unsigned long>(size));
    jpeg_read_header(cinfo, TRUE);
    return true;
}

// Picks the output colour space and the scale (eighths of the full size), then computes the
// output size.
bool Prepare(jpeg_decompress_struct* cinfo, TJpegErrorManager* err, int eighths) {
    if (setjmp(err->Jump)) return false;
    const bool cmyk = cinfo->jpeg_color_space == JCS_CMYK || cinfo->jpeg_color_space == JCS_YCCK;
    cinfo->out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGR;
    cinfo->scale_num = static_cast<unsigned>(eighths);
    cinfo->scale_denom = 8;
    jpeg_calc_output_dimensions(cinfo);
    return true;
}

bool Start(jpeg_decompress_struct* cinfo, TJpegErrorManager* err) {
    if (setjmp(err->Jump)) return false;
    jpeg_start_decompress(cinfo);
    return true;
}

// Reads every row into bits (pitch apart). CMYK rows go through scratch (4 bytes a pixel) and
// are converted. *done counts the rows written, also when an error or a cancel cuts the decode
// short.
bool ReadRows(jpeg_decompress_struct* cinfo, TJpegErrorManager* err, uint8_t* bits, ptrdiff_t pitch,
              uint8_t* scratch, const TDecodeOptions* options, int* done) {
    if (setjmp(err->Jump)) return false;
    const bool inverted = cinfo->saw_Adobe_marker;
    while (cinfo->output_scanline < cinfo->output_height) {
        if (options->Cancelled()) return false;
        uint8_t* dst = bits + ptrdiff_t(cinfo->output_scanline) * pitch;
        JSAMPROW row = scratch ? scratch : dst;
        if (jpeg_read_scanlines(cinfo, &row, 1) != 1) return false;
        if (scratch) {
            for (JDIMENSION x = 0; x < cinfo->output_width; ++x) {
                const uint8_t* p = scratch + 4 * x;
                int c = p[0], m = p[1], y = p[2], k = p[3];
                if (!inverted) c = 255 - c, m = 255 - m, y = 255 - y, k = 255 - k;
                dst[3 * x + 0] = uint8_t(y * k / 255);
                dst[3 * x + 1] = uint8_t(m * k / 255);
                dst[3 * x + 2] = uint8_t(c * k / 255);
            }
        }
        *done = int(cinfo->output_scanline);
    }
    return true;
}

// Source rows a band asks libjpeg for at a time (it gives what it has ready, often a row pair),
// and how many more rows the band's ring holds for that. The deeper ring is what measured
// faster (at full scale, an eighth off a band's time); asking for more rows costs nothing.
constexpr int BandBatch = 16;

// Skips to the band's first source row and feeds it every row it needs. The stream's first row
// is the picture's row `offset`.
bool ReadBand(jpeg_decompress_struct* cinfo, TJpegErrorManager* err, TResampler::TBand* band,
              int offset, const TDecodeOptions* options) {
    if (setjmp(err->Jump)) return false;
    // Skipped a stretch at a time, so that a cancel is seen during the skip as well.
    constexpr JDIMENSION SkipStep = 256;
    const JDIMENSION first = JDIMENSION(band->FirstSourceRow() - offset);
    while (cinfo->output_scanline < first) {
        if (options->Cancelled()) return false;
        const JDIMENSION step = std::min(SkipStep, first - cinfo->output_scanline);
        if (jpeg_skip_scanlines(cinfo, step) != step) return false;
    }
    const JDIMENSION end = JDIMENSION(band->EndSourceRow() - offset);
    while (cinfo->output_scanline < end) {
        if (options->Cancelled()) return false;
        JSAMPROW rows[BandBatch];
        for (int i = 0; i < BandBatch; ++i) rows[i] = band->NextRow(i);
        const JDIMENSION want = std::min<JDIMENSION>(BandBatch, end - cinfo->output_scanline);
        const JDIMENSION got = jpeg_read_scanlines(cinfo, rows, want);
        if (got == 0) return false;
        for (JDIMENSION i = 0; i < got; ++i) band->RowDone();
    }
    return true;
}

// Owns the decompressor for the length of one decode.
class Decompressor {
  public:
    explicit Decompressor(const TDecodeOptions& options) {
        err.Attach(cinfo);
        err.Pub.emit_message = OnMessage;
        err.Pub.output_message = OnOutput;
        if (!Create(&cinfo, &err)) Fail("init");
        created_ = true;
        progress.progress_monitor = OnProgress;
        progress.Options = &options;
        cinfo.progress = &progress;
    }
    ~Decompressor() {
        if (created_) jpeg_destroy_decompress(&cinfo);
    }
    Decompressor(const Decompressor&) = delete;
    Decompressor& operator=(const Decompressor&) = delete;

    [[noreturn]] void Fail(const char* stage) const {
        if (progress.Options && progress.Options->Cancelled()) throw EDecodeCancelled();
        throw EGraphicError(std::string("JPEG ") + stage + ": " +
                            (err.Message[0] ? err.Message : "corrupt data"));
    }

    jpeg_decompress_struct cinfo{};
    TJpegErrorManager err{};
    TProgress progress{};

  private:
    bool created_ = false;
};

// One band of a resampled decode on a decompressor of its own, entering the stream through
// the seeker where it can (else libjpeg skips the rows above). False on any error or warning,
// so a damaged file can take the plain path with its grey fill instead.
bool DecodeBand(const uint8_t* data, size_t size, int eighths, const TDecodeOptions& options,
                const TJpegRowSeeker* seeker, TResampler::TBand& band) {
    try {
        std::vector<uint8_t> tail;
        int offset = 0;  // the picture's rows before the stream's first
        if (seeker && seeker->Usable()) {
            const int mcuRow = seeker->McuRowHeight() * eighths / 8;
            const int row = band.FirstSourceRow() / mcuRow;
            int firstRow = 0;
            if (row >= TJpegRowSeeker::LeadMcuRows)
                tail = seeker->StreamFrom(row, &firstRow, options.Cancel);
            if (!tail.empty()) {
                data = tail.data();
                size = tail.size();
                offset = firstRow * mcuRow;
            }
        }
        Decompressor d(options);
        jpeg_decompress_struct* cinfo = &d.cinfo;
        if (!Open(cinfo, &d.err, data, size) || !Prepare(cinfo, &d.err, eighths) ||
            !Start(cinfo, &d.err))
            return false;
        // The stream must end where the picture does, or the rows would not line up.
        if (int(cinfo->output_height) + offset < band.EndSourceRow()) return false;
        if (!ReadBand(cinfo, &d.err, &band, offset, &options)) return false;
        return d.err.Pub.num_warnings == 0;
    } catch (...) {
        return false;
    }
}

// Bands beyond four save little: each one's decoder walks the coded data of all rows above its
// own first.
constexpr int MaxBands = 4;

// Where the bands meet, as destination rows: cuts[i] is band i's first row, cuts[bands] the
// height. A band's decoder has to walk the coded data of everything above its first row before
// it can start (a JPEG stream without restart markers cannot be entered in the middle), so lower
// bands get fewer rows. With s the cost of walking past a row as a share of decoding it, band
// i's time is s * start + (end - start); all bands end together when the starts follow
// (1 - q^i) / (1 - q^bands) with q = 1 - s. The shares are this machine's, measured on a
// camera-like photo at each scale (the smaller the scale, the more of a decode is the entropy
// decoding), for the row seeker's walk and, where it cannot be used, for libjpeg's skipping.
// How a band below the first gets to its rows:
enum class TEntry { Skip, Walk, Marker };

std::vector<int> BandCuts(int height, int bands, int eighths, TEntry entry) {
    // By scale: 1/8, 1/4, 1/2, 1. A file with restart markers is entered at next to no cost.
    static constexpr double Seek[] = {0.65, 0.5, 0.42, 0.24}, Skip[] = {0.88, 0.69, 0.59, 0.39};
    const int scale = eighths >= 8 ? 3 : eighths >= 4 ? 2 : eighths >= 2 ? 1 : 0;
    const double s = entry == TEntry::Marker ? 0.1 : (entry == TEntry::Walk ? Seek : Skip)[scale];
    const double q = 1 - s;
    std::vector<int> cuts(size_t(bands) + 1, height);
    cuts[0] = 0;
    for (int i = 1; i < bands; ++i) {
        const double start = (1 - std::pow(q, i)) / (1 - std::pow(q, bands));
        cuts[size_t(i)] =
            std::clamp(int(height * start), cuts[size_t(i) - 1] + 1, height - (bands - i));
    }
    return cuts;
}

// Decodes at the scale set on cinfo while resampling into out: in bands on threads of their own
// when the machine has the cores and the picture is worth it, this thread taking the first.
bool DecodeResampled(const uint8_t* data, size_t size, const jpeg_decompress_struct& cinfo,
                     int eighths, const TDecodeOptions& options, TBitmap& out) {
    const int srcW = int(cinfo.output_width), srcH = int(cinfo.output_height);
    int bands = options.DecodeThreads > 0
                    ? options.DecodeThreads
                    : std::min(int(std::thread::hardware_concurrency()), MaxBands);
    if (int64_t(srcW) * srcH < 1 << 20) bands = 1;
    bands = std::clamp(bands, 1, std::max(1, out.Height() / 32));
    // Only bands below the first enter the stream part-way.
    std::optional<TJpegRowSeeker> seeker;
    if (bands > 1) seeker.emplace(data, size);
    const TEntry entry = !seeker || !seeker->Usable() ? TEntry::Skip
                         : seeker->AtMarkers()        ? TEntry::Marker
                                                      : TEntry::Walk;
    const std::vector<int> cuts = BandCuts(out.Height(), bands, eighths, entry);
    std::vector<std::unique_ptr<TResampler::TBand>> parts;
    for (int i = 0; i < bands; ++i)
        parts.push_back(std::make_unique<TResampler::TBand>(srcW, srcH, out, cuts[size_t(i)],
                                                            cuts[size_t(i) + 1], BandBatch));
    std::vector<char> done(size_t(bands), 0);
    std::vector<std::thread> workers;
    bool started = true;
    for (int i = 1; i < bands && started; ++i) {
        try {
            workers.emplace_back([&, i] {
                done[size_t(i)] =
                    DecodeBand(data, size, eighths, options, &*seeker, *parts[size_t(i)]);
            });
        } catch (const std::system_error&) {
            started = false;  // no thread to be had: the plain decode
        }
    }
    if (started) done[0] = DecodeBand(data, size, eighths, options, nullptr, *parts[0]);
    for (std::thread& worker : workers) worker.join();
    return started && std::all_of(done.begin(), done.end(), [](char d) { return d != 0; });
}

}  // namespace

int TJpegDecoder::ScaleEighths(int fullWidth, int fullHeight, TPoint minimum) {
    for (int m = 1; m < 8; m *= 2) {
        // libjpeg rounds scaled sizes up.
        const int64_t w = (int64_t(fullWidth) * m + 7) / 8;
        const int64_t h = (int64_t(fullHeight) * m + 7) / 8;
        if (w >= minimum.X && h >= minimum.Y) return m;
    }
    return 8;
}

TDecodedImage TJpegDecoder::Decode(const uint8_t* data, size_t size,
                                   const TDecodeOptions& options) {
    Decompressor d(options);
    jpeg_decompress_struct* cinfo = &d.cinfo;
    if (!Open(cinfo, &d.err, data, size)) d.Fail("header");

    TDecodedImage image;
    image.FullWidth = int(cinfo->image_width);
    image.FullHeight = int(cinfo->image_height);
    if (int64_t(cinfo->image_width) * cinfo->image_height > options.PixelLimit())
        throw EGraphicError("JPEG picture too large: " + std::to_string(cinfo->image_width) +
                            " x " + std::to_string(cinfo->image_height));
    // libjpeg would fill every block past the end of the data with grey: a header declaring
    // far more blocks than the file has bits is refused instead.
    TDataBound::Check("JPEG", cinfo->image_width, cinfo->image_height, int64_t(size),
                      TDataBound::JpegPixelsPerByte);

    int eighths = 8;
    if (options.MinimumSize)
        eighths = ScaleEighths(image.FullWidth, image.FullHeight,
                               options.MinimumSize(image.FullWidth, image.FullHeight));
    // Should libjpeg size a scaled picture differently than assumed, step up to larger scales.
    for (;;) {
        if (!Prepare(cinfo, &d.err, eighths)) d.Fail("setup");
        if (eighths == 8 || !options.MinimumSize) break;
        const TPoint want = options.MinimumSize(image.FullWidth, image.FullHeight);
        if (int(cinfo->output_width) >= want.X && int(cinfo->output_height) >= want.Y) break;
        eighths *= 2;
    }

    if (options.ResampleToMinimum && options.MinimumSize && cinfo->out_color_space != JCS_CMYK &&
        !jpeg_has_multiple_scans(cinfo)) {
        const TPoint want = options.MinimumSize(image.FullWidth, image.FullHeight);
        if (want.X > 0 && want.Y > 0 &&
            (want.X != int(cinfo->output_width) || want.Y != int(cinfo->output_height))) {
            image.Bitmap = TBitmap(want.X, want.Y);
            if (DecodeResampled(data, size, *cinfo, eighths, options, image.Bitmap)) return image;
            if (options.Cancelled()) throw EDecodeCancelled();
            // The plain decode below then shows what survived of a damaged file.
        }
    }

    image.Bitmap = TBitmap(int(cinfo->output_width), int(cinfo->output_height));
    std::vector<uint8_t> scratch;
    if (cinfo->out_color_space == JCS_CMYK) scratch.resize(size_t(cinfo->output_width) * 4);

    if (!Start(cinfo, &d.err)) d.Fail("start");
    int done = 0;
    TBitmap& bmp = image.Bitmap;
    if (!ReadRows(cinfo, &d.err, bmp.Bits(), bmp.Pitch(),
                  scratch.empty() ? nullptr : scratch.data(), &options, &done)) {
        if (done == 0 || options.Cancelled()) d.Fail("data");
        for (int y = done; y < bmp.Height(); ++y)
            std::memset(bmp.ScanLine(y), FillGrey, size_t(bmp.Width()) * 3);
    }
    if (options.ResampleToMinimum && options.MinimumSize) {
        const TPoint want = options.MinimumSize(image.FullWidth, image.FullHeight);
        if (want.X > 0 && want.Y > 0 && (want.X != bmp.Width() || want.Y != bmp.Height())) {
            if (options.Cancelled()) throw EDecodeCancelled();
            image.Bitmap = TResampler::Resize(bmp, want.X, want.Y);
        }
    }
    return image;
}

}  // namespace vantor
