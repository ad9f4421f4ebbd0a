// The Effects catalogue: one record per transition style with the style's name and, for the
// catalogue styles, its effect procedure. The records come from the style table; the names are
// data (typos included, and two styles share the names of others), and the settings refer to
// styles by number.
#pragma once

#include "effects/CatalogueProcs.h"
#include "effects/StyleTable.h"

#include <array>

namespace vantor {

struct TEffect {
    const char* Name;
    TEffectProc Proc;  // nullptr where the built-in composition serves the style
};

constexpr int EffectCount = StyleCount;

// The catalogue; the record of style n is Effects()[n - 1]. Built on first use, never changed.
const std::array<TEffect, EffectCount>& Effects();

// The name of style n, or "" where there is no style n.
const char* EffectName(int style);

}  // namespace vantor
