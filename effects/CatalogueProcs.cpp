// The table of catalogue procedures, indexed by style number 128..150. The push styles live in
// PushStyles, the slatted ones in BlindStyles and the polygon and grid patterns in
// PatternStyles.
#include "effects/CatalogueProcs.h"

#include "effects/BlindStyles.h"
#include "effects/PatternStyles.h"
#include "effects/PushStyles.h"

namespace vantor {

namespace {

constexpr int kFirst = 128;
constexpr TEffectProc kProcs[] = {
    PushRight,            // 128
    PushLeft,             // 129
    PushSqueezeRight,     // 130
    PushSqueezeLeft,      // 131
    PushDown,             // 132
    PushUp,               // 133
    PushSqueezeDown,      // 134
    PushSqueezeUp,        // 135
    BlindVertically,      // 136
    BlindHorizontally,    // 137
    UnevenBlindLeft,      // 138
    UnevenBlindRight,     // 139
    UnevenBlindTop,       // 140
    UnevenBlindBottom,    // 141
    RectangularShred,     // 142
    SweepClockwise,       // 143
    SweepAnticlockwise,   // 144
    StripesLeft,          // 145
    StripesRight,         // 146
    StripesTop,           // 147
    StripesBottom,        // 148
    RotationalRectangle,  // 149
    RotationalStar,       // 150
};
static_assert(sizeof(kProcs) / sizeof(kProcs[0]) == 150 - kFirst + 1);

}  // namespace

TEffectProc CatalogueProc(int style) {
    if (style < kFirst || style > 150) return nullptr;
    return kProcs[style - kFirst];
}

}  // namespace vantor
