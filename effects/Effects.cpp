// The records are copied from the style table on first use, so that the array never depends on
// the order in which static objects of other files are initialised.
#include "effects/Effects.h"

namespace vantor {

const std::array<TEffect, EffectCount>& Effects() {
    static const std::array<TEffect, EffectCount> effects = [] {
        std::array<TEffect, EffectCount> table{};
        for (const TStyleRow& row : StyleRows())
            table[size_t(row.Number - 1)] = {row.Name, row.Proc};
        return table;
    }();
    return effects;
}

const char* EffectName(int style) {
    const TStyleRow* row = FindStyle(style);
    return row ? row->Name : "";
}

}  // namespace vantor
