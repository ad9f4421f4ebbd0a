// The walk refills its bit buffer eight bytes at a time where no 0xFF byte is among them (the
// branchless refill of fast Huffman decoders) and byte by byte, with the stuffing rules,
// elsewhere. Each table read covers up to two AC codes with their value bits, and only the end
// of a block branches, so the walk costs under two thirds of libjpeg's skipping (more often than
// not a photo's codes are too short and too random for a branch predictor). It follows libjpeg's
// own reading rules (a coefficient index past 63 ends the block, a marker ends the data), so it
// stops at the bit libjpeg would be at; at any doubt (a marker, a code that does not exist, the
// data running out) it gives up.
#include "platform/graphics/JpegRowSeeker.h"

#include "platform/graphics/JpegFillerRow.h"
#include "platform/graphics/JpegHuffmanTable.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace vantor {

struct TJpegRowSeeker::TLayout {
    int Height = 0;
    size_t HeightAt = 0;   // where the frame header's height is
    size_t ScanStart = 0;  // the first byte of coded data
    int McuRowHeight = 0, McuRows = 0;
    int64_t RestartInterval = 0;  // MCUs, 0: no restart markers
    std::array<TJpegHuffmanTable, 4> Dc, Ac;
    TJpegFillerRow::TShape Row;  // a row of MCUs: its blocks and their tables (in Dc and Ac)

    // The headers up to the coded data, for a stream whose first row of MCUs stands for the
    // picture's row firstRow; room for `more` bytes after them.
    std::vector<uint8_t> Headers(const uint8_t* data, int firstRow, size_t more) const {
        std::vector<uint8_t> out;
        out.reserve(ScanStart + more);
        out.assign(data, data + ScanStart);
        const int height = Height - firstRow * McuRowHeight;
        out[HeightAt] = uint8_t(height >> 8);
        out[HeightAt + 1] = uint8_t(height);
        return out;
    }
};

namespace {

int Read16(const uint8_t* p) {
    return p[0] << 8 | p[1];
}

bool HasByteFF(uint64_t w) {
    const uint64_t v = ~w;
    return ((v - 0x0101010101010101ull) & ~v & 0x8080808080808080ull) != 0;
}

// Bits of the coded data, most significant first, with the 0xFF 0x00 stuffing taken out.
class TBitWalker {
  public:
    TBitWalker(const uint8_t* begin, const uint8_t* end) : begin_(begin), p_(begin), end_(end) {}

    // Walks one row of MCUs, adding its DC differences to pred. False when the data does not
    // hold it.
    bool Walk(const TJpegFillerRow::TShape& row, std::array<int, 4>& pred);

    // The bit the walk is at, as the file position of the byte holding it and the bit within
    // that byte (0: its most significant).
    const uint8_t* Byte(int* bit) const {
        const int64_t loaded = (p_ - begin_) - stuffed_;
        const int64_t at = loaded * 8 - bits_;
        *bit = int(at & 7);
        // Back from the end of what was read, one data byte at a time: a stuffed 0xFF is two.
        const uint8_t* q = p_;
        for (int64_t back = loaded - (at >> 3); back > 0; --back)
            q -= q - begin_ >= 2 && q[-1] == 0x00 && q[-2] == 0xFF ? 2 : 1;
        return q;
    }

  private:
    struct TState {
        uint64_t Buf;
        int Bits;
        const uint8_t* P;
    };
    // Byte by byte, with the stuffing rules, to at least 57 bits or the end of the data. The
    // state goes in and out by value, so the walk's copy of it can stay in registers.
    __attribute__((noinline)) TState FillByBytes(TState s) {
        if (s.Bits < 0) return s;
        s.Buf &= s.Bits > 0 ? ~0ull << (64 - s.Bits) : 0;
        while (s.Bits <= 56 && s.P < end_) {
            const uint8_t b = *s.P;
            if (b == 0xFF) {
                if (end_ - s.P < 2 || s.P[1] != 0x00) break;  // a marker: the data ends here
                s.P += 2;
                ++stuffed_;
            } else {
                ++s.P;
            }
            s.Buf |= uint64_t(b) << (56 - s.Bits);
            s.Bits += 8;
        }
        return s;
    }

    const uint8_t* begin_;
    const uint8_t* p_;
    const uint8_t* end_;
    uint64_t buf_ = 0;
    int bits_ = 0;
    int64_t stuffed_ = 0;  // stuffing bytes passed
};

// The state lives in locals here, few enough for the compiler to keep them in registers.
bool TBitWalker::Walk(const TJpegFillerRow::TShape& row, std::array<int, 4>& pred) {
    using T = TJpegHuffmanTable;
    constexpr int Shift = 64 - T::LookupBits;
    uint64_t buf = buf_;
    int bits = bits_;
    const uint8_t* p = p_;
    const uint8_t* const fastEnd = end_ - std::min<ptrdiff_t>(8, end_ - begin_);
    // At least 56 bits ready afterwards, unless the data ends or a marker comes first.
    auto fill = [&]() __attribute__((always_inline)) {
        if (p < fastEnd && bits >= 0) {
            uint64_t w;
            std::memcpy(&w, p, 8);
            if (!HasByteFF(w)) {
                // The bits below the new ones are the bytes after them, read again later.
                buf |= __builtin_bswap64(w) >> bits;
                p += (63 - bits) >> 3;
                bits |= 56;
                return;
            }
        }
        const TState s = FillByBytes({buf, bits, p});
        buf = s.Buf;
        bits = s.Bits;
        p = s.P;
    };
    auto skip = [&](int n) __attribute__((always_inline)) {
        buf <<= n;
        bits -= n;
    };
    // A code longer than the lookup, by the canonical limits; -1: no such code.
    auto slow = [&](const T& t) __attribute__((always_inline)) {
        int length = 0;
        const int symbol = t.Symbol(uint32_t(buf >> 48), 16, &length);
        skip(length);
        return symbol;
    };
    // Only the end of a block and damage branch; the rest is arithmetic and conditional moves,
    // as the codes of a photo follow no pattern a branch predictor could learn.
    for (int64_t m = 0; m < row.Mcus; ++m)
        for (uint8_t c : row.McuBlocks) {
            const T& acTable = *row.Ac[c];
            fill();
            const T::TCode d = row.Dc[c]->Codes[buf >> Shift];
            int category = d.Symbol;
            if (d.Length)
                skip(d.Length);
            else if ((category = slow(*row.Dc[c])) < 0)
                return false;
            // The value bits as a difference (JPEG's sign rule); none for category 0.
            const int v = int((buf >> 1) >> (63 - category));
            const int negative = -int(v < (1 << category) >> 1);
            pred[c] += v - (negative & ((1 << category) - 1));
            skip(category);
            // Beyond what 8-bit samples give: the data is damaged.
            if (pred[c] > 1 << 15 || pred[c] < -(1 << 15)) return false;
            // Two steps to a fill (a step takes at most 27 bits of the 56), and a third when
            // the bits left allow, as they mostly do.
            auto step = [&](int& k) __attribute__((always_inline)) {
                const T::TAcStep e = acTable.Steps[buf >> Shift];
                if (!e.Length) {
                    const int rs = slow(acTable);
                    const int r = rs >> 4, s = rs & 15;
                    skip(s);
                    k += rs < 0 ? T::EndAdvance : s ? r + 1 : r == 15 ? 16 : T::EndAdvance;
                    if (rs < 0) bits = -1;  // no such code: damaged
                } else if (k + e.Advance < 64) {
                    skip(e.PairLength);
                    k += e.PairAdvance;
                } else {
                    skip(e.Length);  // the block ends with the first code
                    k += e.Advance;
                }
                return k < 64;
            };
            // The DC code left at least 29 of the 56 bits: the first step needs no fill.
            int k = 1;
            if (step(k))
                for (;;) {
                    fill();
                    if (!step(k) || !step(k)) break;
                    if (bits >= 27 && !step(k)) break;
                }
            if (bits < 0) return false;
        }
    buf_ = buf;
    bits_ = bits;
    p_ = p;
    return true;
}

}  // namespace

TJpegRowSeeker::TJpegRowSeeker(const uint8_t* data, size_t size) : data_(data), size_(size) {
    auto layout = std::make_unique<TLayout>();
    TLayout& l = *layout;
    if (size < 4 || data[0] != 0xFF || data[1] != 0xD8) return;
    struct {
        int id, h, v;
    } frame[4]{};
    int components = 0, width = 0, maxH = 1, maxV = 1;
    size_t p = 2;
    for (;;) {
        if (p + 4 > size || data[p] != 0xFF) return;
        while (p + 4 <= size && data[p + 1] == 0xFF) ++p;  // fill bytes
        if (p + 4 > size) return;
        const int marker = data[p + 1];
        const size_t length = size_t(Read16(data + p + 2));
        const uint8_t* seg = data + p + 4;
        if (length < 2 || p + 2 + length > size) return;
        const size_t segLength = length - 2;
        if (marker == 0xC0 || marker == 0xC1) {
            if (components || segLength < 6 || seg[0] != 8) return;
            l.Height = Read16(seg + 1);
            width = Read16(seg + 3);
            components = seg[5];
            if (l.Height == 0 || width == 0 || components < 1 || components > 4 ||
                segLength < 6 + 3 * size_t(components))
                return;
            l.HeightAt = p + 5;
            for (int i = 0; i < components; ++i) {
                const uint8_t* c = seg + 6 + 3 * i;
                frame[i] = {c[0], c[1] >> 4, c[1] & 15};
                if (frame[i].h < 1 || frame[i].h > 4 || frame[i].v < 1 || frame[i].v > 4) return;
                maxH = std::max(maxH, frame[i].h);
                maxV = std::max(maxV, frame[i].v);
            }
        } else if ((marker >= 0xC2 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8) ||
                   marker == 0xD9) {
            return;  // progressive, lossless, arithmetic-coded, or no scan at all
        } else if (marker == 0xC4) {
            size_t q = 0;
            while (q < segLength) {
                const int cls = seg[q] >> 4, id = seg[q] & 15;
                if (cls > 1 || id > 3) return;
                TJpegHuffmanTable& t = cls == 0 ? l.Dc[size_t(id)] : l.Ac[size_t(id)];
                const size_t used = t.Define(seg + q + 1, segLength - q - 1, cls == 0);
                if (used == 0) return;
                q += 1 + used;
            }
        } else if (marker == 0xDD) {
            if (segLength < 2) return;
            l.RestartInterval = Read16(seg);
        } else if (marker == 0xDA) {
            if (!components || segLength < 1) return;
            const int n = seg[0];
            if (n != components || segLength < 4 + 2 * size_t(n)) return;
            const uint8_t* tail = seg + 1 + 2 * n;
            if (tail[0] != 0 || tail[1] != 63 || tail[2] != 0) return;
            for (int i = 0; i < n; ++i) {
                const int id = seg[1 + 2 * i];
                const int dc = seg[2 + 2 * i] >> 4, ac = seg[2 + 2 * i] & 15;
                if (dc > 3 || ac > 3 || !l.Dc[size_t(dc)].Defined || !l.Ac[size_t(ac)].Defined ||
                    !l.Dc[size_t(dc)].Dc || l.Ac[size_t(ac)].Dc)
                    return;
                if (frame[i].id != id) return;  // in frame order, as libjpeg reads them
                l.Row.Dc[size_t(i)] = &l.Dc[size_t(dc)];
                l.Row.Ac[size_t(i)] = &l.Ac[size_t(ac)];
            }
            l.ScanStart = p + 2 + length;
            break;
        }
        p += 2 + length;
    }
    if (components == 1) {
        // One component: its blocks one by one, a row of MCUs being v rows of them.
        const int v = frame[0].v, h = frame[0].h;
        const int64_t columns = ((int64_t(width) * h + maxH - 1) / maxH + 7) / 8;
        l.Row.Mcus = columns * v;
        l.Row.McuBlocks = {0};
    } else {
        l.Row.Mcus = (width + 8 * maxH - 1) / (8 * maxH);
        for (int i = 0; i < components; ++i)
            for (int b = 0; b < frame[i].h * frame[i].v; ++b) l.Row.McuBlocks.push_back(uint8_t(i));
        if (l.Row.McuBlocks.size() > 10) return;  // libjpeg refuses such MCUs
    }
    l.McuRowHeight = 8 * maxV;
    l.McuRows = (l.Height + l.McuRowHeight - 1) / l.McuRowHeight;
    layout_ = std::move(layout);
}

TJpegRowSeeker::~TJpegRowSeeker() = default;

int TJpegRowSeeker::McuRowHeight() const {
    return layout_ ? layout_->McuRowHeight : 0;
}
bool TJpegRowSeeker::AtMarkers() const {
    return layout_ && layout_->RestartInterval > 0;
}

int TJpegRowSeeker::McuRows() const {
    return layout_ ? layout_->McuRows : 0;
}

// The copy starts with the interval of a row at or before the one before `row` (whose chroma the
// first wanted row is upsampled with), an interval whose number is a multiple of 8, so that the
// copy's first marker is the RST0 libjpeg expects first.
std::vector<uint8_t> TJpegRowSeeker::StreamAfterMarker(int row, int* firstRow) const {
    const TLayout& l = *layout_;
    int entry = row - 1;
    const int64_t interval = l.RestartInterval;
    while (entry >= 1 &&
           (entry * l.Row.Mcus % interval != 0 || entry * l.Row.Mcus / interval % 8 != 0))
        --entry;
    if (entry < 1) return {};
    // The markers, counted, up to the one that ends the interval before the entry's.
    const int64_t markers = entry * l.Row.Mcus / interval;
    const uint8_t* q = data_ + l.ScanStart;
    const uint8_t* const end = data_ + size_;
    for (int64_t seen = 0; seen < markers;) {
        q = static_cast<const uint8_t*>(std::memchr(q, 0xFF, size_t(end - q)));
        if (!q || end - q < 2) return {};
        const int next = q[1];
        if (next == 0x00 || next == 0xFF) {  // stuffing, or fill before a marker
            q += next == 0x00 ? 2 : 1;
            continue;
        }
        if (next != 0xD0 + seen % 8) return {};  // another marker, or one out of turn: damaged
        ++seen;
        q += 2;
    }
    std::vector<uint8_t> out = l.Headers(data_, entry, size_t(end - q));
    out.insert(out.end(), q, end);
    *firstRow = entry;
    return out;
}

std::vector<uint8_t> TJpegRowSeeker::StreamFrom(int row, int* firstRow,
                                                const std::atomic<bool>* cancel) const {
    if (!layout_ || row < LeadMcuRows || row >= layout_->McuRows) return {};
    const TLayout& l = *layout_;
    if (l.RestartInterval > 0) return StreamAfterMarker(row, firstRow);
    // Walk to the row before the wanted one: it is decoded again, for the rows it lends.
    TBitWalker walker(data_ + l.ScanStart, data_ + size_);
    std::array<int, 4> pred{};
    for (int r = 0; r < row - 1; ++r)
        if ((cancel && cancel->load(std::memory_order_relaxed)) || !walker.Walk(l.Row, pred))
            return {};
    int bit = 0;
    const uint8_t* entry = walker.Byte(&bit);

    std::vector<uint8_t> out = l.Headers(data_, row - LeadMcuRows,
                                         size_t(data_ + size_ - entry) + size_t(l.Row.Mcus) * 16);
    uint8_t pending = 0;
    if (!TJpegFillerRow::Write(l.Row, pred, bit, out, &pending)) return {};
    const uint8_t* rest = entry;
    if (bit > 0) {
        // The filler's last bits and the entry byte's remaining ones share a byte.
        const uint8_t shared = uint8_t(pending | (*entry & (0xFF >> bit)));
        out.push_back(shared);
        if (shared == 0xFF) out.push_back(0x00);
        rest += *entry == 0xFF ? 2 : 1;
    }
    out.insert(out.end(), rest, data_ + size_);
    *firstRow = row - LeadMcuRows;
    return out;
}

}  // namespace vantor
