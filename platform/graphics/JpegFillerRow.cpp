// The row is planned before it is written: first the DC steps (greedy, each the largest the
// table can code towards the value still missing), then its length, then the shortest set of
// single AC values whose lengths make up the missing bits modulo 8 (a search over the eight
// remainders).
#include "platform/graphics/JpegFillerRow.h"

#include <algorithm>
#include <cstdlib>

namespace vantor {
namespace {

constexpr int EndOfBlockSymbol = 0x00;

// Writes bits most significant first, a 0x00 after every 0xFF byte as JPEG data has it.
class TBitWriter {
  public:
    explicit TBitWriter(std::vector<uint8_t>& out) : out_(out) {}
    void Put(uint32_t value, int length) {
        for (int i = length - 1; i >= 0; --i) {
            acc_ = acc_ << 1 | (value >> i & 1);
            if (++count_ == 8) {
                out_.push_back(uint8_t(acc_));
                if (acc_ == 0xFF) out_.push_back(0x00);
                acc_ = 0;
                count_ = 0;
            }
        }
    }
    int Pending() const { return count_; }
    uint8_t PendingBits() const { return uint8_t(acc_ << (8 - count_)); }

  private:
    std::vector<uint8_t>& out_;
    uint32_t acc_ = 0;
    int count_ = 0;
};

struct TDcStep {
    int Category = 0;
    uint32_t Bits = 0;
};

// The DC steps of every block, in order, that bring each component from 0 to its value.
bool PlanDc(const TJpegFillerRow::TShape& shape, const std::array<int, 4>& dcValues,
            std::vector<TDcStep>& steps) {
    std::array<int, 4> now{};
    steps.clear();
    steps.reserve(shape.McuBlocks.size() * size_t(shape.Mcus));
    for (int64_t m = 0; m < shape.Mcus; ++m)
        for (uint8_t c : shape.McuBlocks) {
            const TJpegHuffmanTable& dc = *shape.Dc[c];
            const int missing = dcValues[c] - now[c];
            TDcStep step;
            if (missing != 0) {
                const int a = std::abs(missing);
                int category = 0;
                for (int k = 15; k >= 1 && !category; --k)
                    if (dc.Length[size_t(k)] && 1 << (k - 1) <= a) category = k;
                if (!category) return false;
                const int d = std::min(a, (1 << category) - 1);
                step.Category = category;
                step.Bits = uint32_t(missing > 0 ? d : (1 << category) - 1 - d);
                now[c] += missing > 0 ? d : -d;
            }
            if (!dc.Length[size_t(step.Category)]) return false;
            steps.push_back(step);
        }
    for (size_t c = 0; c < 4; ++c)
        if (now[c] != dcValues[c]) return false;
    return true;
}

struct TPadding {
    uint8_t Component = 0;
    uint8_t Symbol = 0;  // a single AC value of Symbol bits, run 0
};

// The fewest single AC values whose lengths add up to `missing` modulo 8.
bool PlanPadding(const TJpegFillerRow::TShape& shape, int missing, std::vector<TPadding>& pads) {
    pads.clear();
    if (missing == 0) return true;
    std::array<int, 8> from;
    std::array<TPadding, 8> by{};
    from.fill(-1);
    from[0] = 0;
    std::vector<int> queue{0};
    for (size_t i = 0; i < queue.size() && from[size_t(missing)] < 0; ++i) {
        const int r = queue[i];
        for (uint8_t c : shape.McuBlocks)
            for (int s = 1; s <= 10; ++s) {
                const int length = shape.Ac[c]->Length[size_t(s)];
                if (!length) continue;
                const int next = (r + length + s) % 8;
                if (from[size_t(next)] >= 0) continue;
                from[size_t(next)] = r;
                by[size_t(next)] = {c, uint8_t(s)};
                queue.push_back(next);
            }
    }
    if (from[size_t(missing)] < 0) return false;
    for (int r = missing; r != 0; r = from[size_t(r)]) pads.push_back(by[size_t(r)]);
    return true;
}

}  // namespace

bool TJpegFillerRow::Write(const TShape& shape, const std::array<int, 4>& dcValues, int endBit,
                           std::vector<uint8_t>& out, uint8_t* pending) {
    std::vector<TDcStep> steps;
    if (shape.Mcus <= 0 || !PlanDc(shape, dcValues, steps)) return false;
    int64_t length = 0;
    for (size_t i = 0; i < steps.size(); ++i) {
        const uint8_t c = shape.McuBlocks[i % shape.McuBlocks.size()];
        const int eob = shape.Ac[c]->Length[EndOfBlockSymbol];
        if (!eob) return false;
        length += shape.Dc[c]->Length[size_t(steps[i].Category)] + steps[i].Category + eob;
    }
    std::vector<TPadding> pads;
    if (!PlanPadding(shape, int(((endBit - length) % 8 + 8) % 8), pads)) return false;

    TBitWriter writer(out);
    std::array<bool, 4> padded{};
    for (size_t i = 0; i < steps.size(); ++i) {
        const uint8_t c = shape.McuBlocks[i % shape.McuBlocks.size()];
        const TJpegHuffmanTable& dc = *shape.Dc[c];
        const TJpegHuffmanTable& ac = *shape.Ac[c];
        writer.Put(dc.Code[size_t(steps[i].Category)], dc.Length[size_t(steps[i].Category)]);
        writer.Put(steps[i].Bits, steps[i].Category);
        if (!padded[c]) {
            padded[c] = true;  // at most seven values, far from the block's 63
            for (const TPadding& pad : pads)
                if (pad.Component == c) {
                    writer.Put(ac.Code[pad.Symbol], ac.Length[pad.Symbol]);
                    writer.Put(0, pad.Symbol);
                }
        }
        writer.Put(ac.Code[EndOfBlockSymbol], ac.Length[EndOfBlockSymbol]);
    }
    if (writer.Pending() != endBit) return false;
    *pending = writer.PendingBits();
    return true;
}

}  // namespace vantor
