// The style table: one row per transition style with its number, its catalogue name, its family
// and what the family needs to draw it (a step function, a region builder, the family's
// parameters or a catalogue procedure). Everything that depends on a style's number (the route
// a frame takes, the family predicates, the catalogue's names and procedures, whether a frame's
// changes are described or sent whole, the tests' sweeps) reads it from here, so a style is
// added by adding its row and its function. The rows live in StyleTable.cpp, where their order
// and completeness are checked at compile time.
#pragma once

#include "effects/BarStyles.h"
#include "effects/CatalogueProcs.h"
#include "effects/FrameGeometry.h"
#include "effects/RectangleStyles.h"
#include "effects/ShredStyles.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Region.h"

#include <iterator>
#include <optional>
#include <span>
#include <vector>

namespace vantor {

// The number of rows; the settings' effect sets and the random choice of a style are built on
// it, so a new row raises it too (the table checks that they agree).
constexpr int StyleCount = 150;

enum class TStyleFamily : int {
    Rectangle,  // scaled copies of rectangles, then the frame's common tail
    Bar,        // bars and criss-cross bars (a region)
    Curve,      // curved and circular reveals (a region)
    Diagonal,   // triangles (a region)
    Shred,      // uneven shreds (a region drawn at random)
    Speckle,    // speckles and random squares (a region drawn at random)
    Direct,     // fade and pivots, drawn straight into the frame
    Catalogue,  // an effect procedure of the catalogue
};

// How the frame composer serves a family.
enum class TStyleRoute : int { Rectangle, Region, Direct, Catalogue };

// The route's name in reports ("rectangle", "region", "direct", "catalogue").
constexpr const char* RouteName(TStyleRoute route) {
    constexpr const char* names[] = {"rectangle", "region", "direct", "catalogue"};
    return names[size_t(route)];
}

struct TFamilyTraits {
    TStyleRoute Route;
    // The family's frames cannot be described as changed areas: every frame is sent whole.
    bool WholeFrames;
    // The family draws from the shared generator, so a frame depends on its state.
    bool Random;
};

// The traits of each family, in the order of TStyleFamily.
// clang-format off
inline constexpr TFamilyTraits kFamilyTraits[] = {
    //  route                   whole frames  random
    {TStyleRoute::Rectangle,    false,        false},  // Rectangle
    {TStyleRoute::Region,       false,        false},  // Bar
    {TStyleRoute::Region,       false,        false},  // Curve
    {TStyleRoute::Region,       false,        false},  // Diagonal
    {TStyleRoute::Region,       false,        true},   // Shred
    {TStyleRoute::Region,       false,        true},   // Speckle
    {TStyleRoute::Direct,       true,         false},  // Direct
    {TStyleRoute::Catalogue,    true,         false},  // Catalogue
};
// clang-format on
static_assert(std::size(kFamilyTraits) == size_t(TStyleFamily::Catalogue) + 1);

constexpr TFamilyTraits FamilyTraits(TStyleFamily family) {
    return kFamilyTraits[size_t(family)];
}

using TShapeFn = TRegion (*)(const FrameGeometry& g);  // curves, diagonals
// Speckles; nullopt when the frame builds no region at all.
using TSpeckleFn = std::optional<TRegion> (*)(const FrameGeometry& g);
// Direct styles: screen holds the old picture on entry, newBitmap is the new one (same size).
using TDirectFn = void (*)(const FrameGeometry& g, TBitmap& screen, const TBitmap& newBitmap);

// One style. Only the member of the row's family is set.
struct TStyleRow {
    int Number = 0;
    const char* Name = "";
    TStyleFamily Family = TStyleFamily::Rectangle;
    TRectangleStep Rectangle = nullptr;
    TBarArgs Bars{};
    TShapeFn Shape = nullptr;
    TShredArgs Shred{};
    TSpeckleFn Speckle = nullptr;
    TDirectFn Direct = nullptr;
    TEffectProc Proc = nullptr;

    constexpr TFamilyTraits Traits() const { return FamilyTraits(Family); }
    constexpr TStyleRoute Route() const { return Traits().Route; }
};

// All rows, style 1 first; row n - 1 is style n.
std::span<const TStyleRow> StyleRows();

// The row of style n, or nullptr when there is no such style.
const TStyleRow* FindStyle(int style);

// The numbers of the styles whose row satisfies pred, in order.
template <class Pred>
std::vector<int> StylesWhere(Pred pred) {
    std::vector<int> styles;
    for (const TStyleRow& row : StyleRows())
        if (pred(row)) styles.push_back(row.Number);
    return styles;
}

}  // namespace vantor
