// The Effects catalogue: one record per transition style 1..150 with the style's name and, for
// the catalogue styles 128..150, its effect procedure. The names are data (typos included, and
// styles 33 and 34 share the names of 18 and 25); the settings refer to styles by number.
#pragma once

#include "effects/CatalogueProcs.h"

#include <array>

namespace vantor {

struct TEffect {
    const char* Name;
    TEffectProc Proc;  // nullptr where the built-in composition serves the style
};

constexpr int EffectCount = 150;

// The catalogue; the record of style n is Effects()[n - 1]. Built on first use, never changed.
const std::array<TEffect, EffectCount>& Effects();

// The name of style n, or "" outside 1..150.
const char* EffectName(int style);

}  // namespace vantor
